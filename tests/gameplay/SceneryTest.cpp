// The scenery: the star field that lives on across scene loads one per name, the waves of the sea
// and the scroll of its texture, and the sticker sheet of the store with its cells and models.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SelectionFixture.h"
#include "gameplay/AppleStickerController.h"
#include "gameplay/BgStarManager.h"
#include "gameplay/WaveGen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "shell/BriskPanelMaker.h"
#include "shell/GlobalHelper.h"

namespace QentGame::Testing {
namespace {

using namespace Qent;

// Checks three pieces of scenery against values worked out in the tests: background objects that
// outlive scene loads, a sea mesh with a scrolling texture, and a scrolling sheet of sticker
// models. The star and sticker tests use loaded scenes, while the wave tests build a small sea by
// hand. The components do their work as frames run, so a test changes a field, lets frames pass
// and then reads the result. Named gathers the star objects of one name, inactive ones included.
std::vector<GameObject*> Named(const char* name) {
    std::vector<GameObject*> out;
    for (BgStarManager* m : FindObjectsOfType<BgStarManager>(true))
        if (m->gameObject()->name == name) out.push_back(m->gameObject());
    return out;
}

class StarFieldTest : public SelectionTest {};

TEST_F(StarFieldTest, OneObjectOfANameLivesOnAcrossSceneLoadsAndALaterCopyRemovesItself) {
    // The intro brought the first star field.
    ASSERT_EQ(Named("StarField").size(), 1u);
    // Held as a Ref, like the second object below, so the test can ask after a scene load whether
    // the object still exists.
    const Ref<GameObject> first(Named("StarField")[0]);
    EXPECT_EQ(BgStarManager::Instance->gameObject(), first.Get());
    // A background of another name made in a later scene lives on beside it.
    Open("StickScene");
    // Made at run time inside one scene, so it has to survive both loads below without a copy in
    // either scene to replace it.
    GameObject* nebula = GameObject::Create("Nebula");
    nebula->AddComponent<BgStarManager>();
    const Ref<GameObject> second(nebula);
    for (const char* scene : {"StoreScene", "MainScene"}) {
        Open(scene);
        const auto stars = Named("StarField");
        ASSERT_EQ(stars.size(), 1u) << scene;
        EXPECT_EQ(stars[0], first.Get()) << "the first star field stays, the scene's own copy went";
        ASSERT_TRUE(second) << scene;
        EXPECT_EQ(Named("Nebula").size(), 1u);
        // Being made later does not give the nebula the Instance; the first object keeps it as
        // long as it lives.
        EXPECT_EQ(BgStarManager::Instance->gameObject(), first.Get());
    }
    // One entry for each name, not for each copy: the star field copies of the later scenes add
    // nothing.
    EXPECT_EQ(GlobalHelper::run.persistentObjects.size(), 2u);
    // Should the first go, the next one that runs takes its place.
    Destroy(first.Get());
    // The takeover happens while the remaining object runs, not inside Destroy, so frames must
    // pass first.
    Frames(2);
    ASSERT_TRUE(BgStarManager::Instance);
    EXPECT_EQ(BgStarManager::Instance->gameObject(), second.Get());
}

// Builds the smallest sea WaveGen can work on: a tagged main camera for the scroll to follow, and
// an object with mesh filter and renderer in place before the component is added.
class WaveGenTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        camera = cam->transform();
        GameObject* go = GameObject::Create("Sea");
        auto mesh = Mesh::Create();
        // The coordinate sums are 0, 1.5, 1 and 1.25, so every vertex is at another point of the
        // sine, and two start above zero, which shows that the original height is added and not
        // replaced.
        mesh->SetVertices({Vector3(0, 0, 0), Vector3(1, 0.5f, 0), Vector3(0, 0, 1), Vector3(-2, 0.25f, 3)});
        mesh->SetTriangles({0, 2, 1, 1, 2, 3});
        // Keeps the shared mesh at hand, to prove later that the waves left it alone.
        source = mesh;
        go->AddComponent<MeshFilter>()->sharedMesh = mesh;
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create());
        waves = go->AddComponent<WaveGen>();
        waves->textureProperty = Material::kMainTex;
    }

    Vector2 Offset() const { return waves->waveMaterial->GetTextureOffset(Material::kMainTex); }

    std::shared_ptr<Mesh> source;
    Transform* camera = nullptr;
    WaveGen* waves = nullptr;
};

TEST_F(WaveGenTest, VertexHeightsFollowTheWaveAtEveryMoment) {
    waves->waveHeight = 0.3f;
    waves->waveSpeed = 2.0f;
    waves->noiseHeight = 0.5f;
    waves->noiseOffset = 0.7f;
    // The second moment comes 37 frames after the first. Heights have to be worked out from
    // baseVertices each time; adding to the last frame's heights would drift away from the formula
    // by then.
    for (int moment = 0; moment < 2; ++moment) {
        Frames(moment == 0 ? 1 : 37);
        // Read after the frames have run, so it is the time the last wave update used.
        const float t = Time::time();
        ASSERT_TRUE(waves->waveMesh);
        EXPECT_NE(waves->waveMesh, source) << "the object's own copy moves, not the shared mesh";
        const auto& now = waves->waveMesh->vertices();
        ASSERT_EQ(now.size(), waves->baseVertices.size());
        for (size_t i = 0; i < now.size(); ++i) {
            const Vector3 v = waves->baseVertices[i];
            // For vertex (1, 0.5, 0) this is 0.5 + sin(2t + 1.5) * 0.3 plus half the noise at
            // (1.7, 0.5 + sin(0.1t)). Only y moves; x and z stay at their base values.
            const float expected = v.y + std::sin(t * 2.0f + v.x + v.y + v.z) * 0.3f +
                                   Mathf::PerlinNoise(v.x + 0.7f, v.y + std::sin(t * 0.1f)) * 0.5f;
            EXPECT_FLOAT_EQ(now[i].y, expected) << "vertex " << i << " at " << t;
            EXPECT_FLOAT_EQ(now[i].x, v.x);
            EXPECT_FLOAT_EQ(now[i].z, v.z);
        }
        EXPECT_EQ(waves->waveMesh->normals().size(), now.size());
    }
    EXPECT_EQ(waves->baseVertices, source->vertices());
}

TEST_F(WaveGenTest, TheTextureScrollsAgainstTheCameraAndWraps) {
    waves->waveHeight = 0.0f;  // no waves: the mesh stays as it is, the texture still scrolls
    waves->scrollTexture = true;
    waves->scrollSpeed = Vector2(0.6f, -0.3f);
    waves->followCamera = true;
    waves->followFactor = 2.0f;
    waves->transform()->SetLocalScale(Vector3(2, 1, 4));
    Frames(1);
    // Taken after one frame, so that the component already knows where the camera stood before the
    // move.
    const Vector2 start = Offset();
    // Used for the following frame too, which relies on Frames advancing by equal steps.
    const float dt = Time::deltaTime();
    // Moving 0.5 in x over scale 2 gives 0.25, times the follow factor 2 gives 0.5; moving 1 in z
    // over scale 4 gives the same 0.5. The 3 units upwards must have no effect.
    camera->SetPosition(camera->position() + Vector3(0.5f, 3.0f, 1.0f));
    Frames(1);
    // x follows world x over scale 2, y world z over scale 4, both against the movement.
    EXPECT_NEAR(Offset().x, start.x - 0.25f * 2.0f + 0.6f * dt, 1e-5f);
    EXPECT_NEAR(Offset().y, start.y - 0.25f * 2.0f - 0.3f * dt, 1e-5f);
    EXPECT_EQ(waves->waveMesh->vertices(), source->vertices());
    // With zero height the wave step is skipped altogether, so no base copy of the vertices is
    // taken.
    EXPECT_TRUE(waves->baseVertices.empty());

    // Following and scrolling are switched off so that wrapping is all that changes the offset.
    waves->followCamera = false;
    waves->scrollSpeed = Vector2(0, 0);
    waves->wrapPeriod = Vector2(1, 1);
    struct Case {
        Vector2 offset, wrapped;
    };
    // Wrapping brings each value into the range from 0 to the period: 1.25 becomes 0.25, -0.25
    // goes up to 0.75, and 3.5 loses three whole periods at once.
    for (const Case& c : {Case{Vector2(1.25f, -0.25f), Vector2(0.25f, 0.75f)},
                          Case{Vector2(3.5f, 0.5f), Vector2(0.5f, 0.5f)}}) {
        waves->waveMaterial->SetTextureOffset(Material::kMainTex, c.offset);
        Frames(1);
        EXPECT_NEAR(Offset().x, c.wrapped.x, 1e-6f);
        EXPECT_NEAR(Offset().y, c.wrapped.y, 1e-6f);
    }
}

TEST_F(WaveGenTest, AResetGivesTheFirstShapeBackAndHoldsStill) {
    Frames(5);
    ASSERT_NE(waves->waveMesh->vertices(), source->vertices());
    // Reset both restores the vertices and clears animate; without the second, the next frame
    // would bend the mesh again.
    waves->Reset();
    EXPECT_FALSE(waves->animate);
    EXPECT_EQ(waves->waveMesh->vertices(), source->vertices());
    Frames(5);
    EXPECT_EQ(waves->waveMesh->vertices(), source->vertices());
}

class StickerSheetTest : public SelectionTest {
protected:
    // A failed ASSERT here leaves only this helper, not the calling test.
    void OpenStore() {
        Open("StoreScene");
        sheet = FindObjectOfType<AppleStickerController>();
        ASSERT_NE(sheet, nullptr);
        list = sheet->stickerPanel.Get();
        ASSERT_NE(list, nullptr);
    }

    // Live cells by index.
    std::vector<int> LiveCells() const {
        // Cells carry their index as name. The list may still hold entries for destroyed cells, so
        // these are passed over.
        std::vector<int> out;
        for (const auto& cell : list->cells)
            if (cell && !IsDestroyed(cell.Get())) out.push_back(std::stoi(cell->name));
        return out;
    }

    GameObject* Cell(int c) const {
        for (const auto& cell : list->cells)
            if (cell && !IsDestroyed(cell.Get()) && cell->name == std::to_string(c)) return cell.Get();
        return nullptr;
    }

    // Each line of a cell shows one model three times, each column with its own animation.
    void ExpectFilled(int c) {
        GameObject* cell = Cell(c);
        ASSERT_NE(cell, nullptr) << "cell " << c;
        ASSERT_EQ(cell->transform()->childCount(), 9) << "cell " << c;
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                Transform* holder = cell->transform()->GetChild(j * 3 + i);
                EXPECT_FLOAT_EQ(holder->localPosition().x, -300.0f + 300.0f * static_cast<float>(i));
                // Lines start 150 below the cell height and lie 333 apart, so the three sit at
                // 150, 483 and 816 below it.
                EXPECT_FLOAT_EQ(holder->localPosition().y, list->cellHeight - 150.0f - 333.0f * static_cast<float>(j));
                ASSERT_EQ(holder->childCount(), 1) << "cell " << c << " line " << j;
                GameObject* model = holder->GetChild(0)->gameObject();
                EXPECT_EQ(model->name, AppleStickerController::ModelPath(c * 3 + j));
                auto* animator = model->GetComponent<Animator>();
                ASSERT_NE(animator, nullptr);
                EXPECT_EQ(animator->runtimeAnimatorController, sheet->stickerAnimations[static_cast<size_t>(i)]);
            }
        }
    }

    AppleStickerController* sheet = nullptr;
    BriskPanelMaker* list = nullptr;
};

TEST_F(StickerSheetTest, TheSheetKeepsAWindowOfFilledCellsAsItScrolls) {
    OpenStore();
    EXPECT_EQ(list->lastIndex, 93);
    // 31 full cells hold 93 models, and the last model needs a cell of its own.
    EXPECT_EQ(list->rowCount, 32);  // 94 models, three to a cell
    EXPECT_EQ(AppleStickerController::ModelPath(7), "Stick/Hamsto07");
    EXPECT_EQ(LiveCells(), (std::vector<int>{0, 1, 2}));
    for (int c : {0, 1, 2}) ExpectFilled(c);

    // Down the sheet: the window follows, the cells left behind go.
    list->ScrollBy(10.0f * list->cellHeight);
    Frames(4);
    EXPECT_EQ(LiveCells(), (std::vector<int>{8, 9, 10, 11, 12}));
    for (int c : {8, 9, 10, 11, 12}) ExpectFilled(c);

    // To the end: the last cell asks for models up to 95, which the game has.
    list->ScrollBy(40.0f * list->cellHeight);
    Frames(4);
    EXPECT_EQ(LiveCells(), (std::vector<int>{29, 30, 31}));
    ExpectFilled(31);
}

}  // namespace
}  // namespace QentGame::Testing
