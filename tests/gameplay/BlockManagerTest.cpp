/*
 * Drives BlockManager bodies in a bare engine and checks how they cut a ball's fill mesh at a
 * level, move according to their kind and shatter other bodies on contact. The base fixture
 * installs the platform into an engine with a fixed 0.02 s step and builds a ball whose fill child
 * holds the mesh. InitFillMesh has to run before SetFillLevel has an effect. The movement tests
 * call Step on the body itself and use engine.Step where Start is wanted too. The breaker tests
 * add flow and play objects, because the outcome depends on the flow's playPhase.
 */
#include "gameplay/BlockManager.h"

#include <gtest/gtest.h>

#include "content/art/BallMeshes.h"
#include "gameplay/PlayerController.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshFilter.h"
#include "platform/runtime/PlatformRuntime.h"
#include "flow/MainController.h"

namespace QentGame {
namespace {

using Qent::Vector3;

// Returns finished options so that the fixture can build its engine in a member initializer, where
// no field could be set first.
Qent::EngineOptions FixedStep(float dt) {
    Qent::EngineOptions options;
    options.fixedDt = dt;
    return options;
}

class BlockManagerTest : public ::testing::Test {
protected:
    // A ball body with a fill child that carries the given mesh.
    BlockManager* MakeBall(std::shared_ptr<Qent::Mesh> mesh) {
        Qent::GameObject* go = Qent::GameObject::Create("ball");
        Qent::GameObject* fill = Qent::GameObject::Create("fill", go->transform());
        fill->AddComponent<Qent::MeshFilter>()->sharedMesh = mesh;
        auto* body = go->AddComponent<BlockManager>();
        // The body sits on the parent and the mesh on the child; this reference links the two and
        // has to be set before InitFillMesh.
        body->fillObject = Qent::Ref<Qent::GameObject>(fill);
        return body;
    }
    Qent::Engine engine{FixedStep(0.02f)};
    // Members are initialised before the constructor body runs, so the engine exists by the time
    // the platform is installed into it.
    BlockManagerTest() { Qent::PlatformRuntime::Install(engine); }
};

TEST_F(BlockManagerTest, FillLevelCutsTheMeshAtItsHeight) {
    auto source = BallMeshes::Build(0);
    BlockManager* body = MakeBall(source);
    body->InitFillMesh();
    ASSERT_TRUE(body->fillMesh);
    EXPECT_NE(body->fillMesh, source);  // the body cuts its own copy, not the shared mesh
    struct Case {
        float level;
        float storedLevel;
        float topHeight;
    };
    // The uncut mesh reaches from y = -2 to 2, and the cut lies at (level - 0.5) * 4: level 0.5
    // gives 0, level 0 gives -2, and -0.25 gives -3, below the mesh. A level above 1 is stored as
    // 1, but a negative one is kept as it is.
    for (const Case& c : {Case{1.5f, 1.0f, 2.0f}, Case{1.0f, 1.0f, 2.0f}, Case{0.5f, 0.5f, 0.0f},
                          Case{0.0f, 0.0f, -2.0f}, Case{-0.25f, -0.25f, -3.0f}}) {
        body->SetFillLevel(c.level);
        EXPECT_FLOAT_EQ(body->fillLevel, c.storedLevel) << c.level;
        // Both start values lie outside any height the mesh can have, so the first vertex replaces
        // them.
        float top = -100.0f, bottom = 100.0f;
        for (const Vector3& v : body->fillMesh->vertices()) {
            top = std::max(top, v.y);
            bottom = std::min(bottom, v.y);
        }
        EXPECT_FLOAT_EQ(top, c.topHeight) << c.level;
        // From level 0 down the cut is at or under the lowest vertex, so all vertices end up on
        // one plane and top equals bottom.
        if (c.level <= 0.0f) {
            EXPECT_FLOAT_EQ(bottom, c.topHeight) << "every vertex flattened at " << c.level;
        }
    }
    // The cut never touches x and z, and the remembered shape stays whole.
    EXPECT_EQ(body->fillMesh->vertexCount(), static_cast<int>(body->baseVertices.size()));
    EXPECT_FLOAT_EQ(body->fillMesh->vertices()[5].x, body->baseVertices[5].x);
    // baseVertices must still hold the full shape after five cuts, or a level that rises again
    // could not get its lost heights back.
    EXPECT_EQ(source->vertices(), body->baseVertices);
}

TEST_F(BlockManagerTest, ACutMovedByBandsShowsExactlyWhatAWholeRecutShows) {
    // Every shape, levels up and down in small and big steps, past both ends and back.
    const float levels[] = {0.0f, 0.013f, 0.02f, 0.31f, 0.3f, 0.5f, 0.5f, 0.9f, 1.0f, 1.4f,
                            0.7f, 0.05f, -0.3f, 0.01f, 0.015625f, 0.25f, 0.2499f, 1.0f};
    // kLastMesh is an index and not a count, hence the <=.
    for (int shape = 0; shape <= BallMeshes::kLastMesh; ++shape) {
        auto source = BallMeshes::Build(shape);
        BlockManager* body = MakeBall(source);
        body->InitFillMesh();
        ASSERT_TRUE(body->fillMesh);
        for (float level : levels) {
            body->SetFillLevel(level);
            // The reference is cut from the untouched source at each level, so it carries nothing
            // over, while the body's mesh goes on from its previous level. An error left behind by
            // an earlier step therefore shows up as a difference.
            auto whole = source->Clone();
            std::vector<Vector3> cut = source->vertices();
            // Level 1.4 is limited to 1 and gives 2, the top of the mesh; level -0.3 is not
            // limited and gives -3.2.
            const float cap = (std::min(level, 1.0f) - 0.5f) * 4.0f;
            for (Vector3& v : cut) v.y = std::min(v.y, cap);
            whole->SetVertices(cut);
            whole->RecalculateNormals();
            ASSERT_EQ(body->fillMesh->vertices(), whole->vertices()) << "shape " << shape << " level " << level;
            const auto& got = body->fillMesh->normals();
            const auto& want = whole->normals();
            ASSERT_EQ(got.size(), want.size());
            for (size_t i = 0; i < got.size(); ++i) {
                // Exact equality again: normals updated for a part of the mesh must match a full
                // recalculation to the last bit, with no drift over the 18 levels.
                ASSERT_EQ(got[i].x, want[i].x) << "shape " << shape << " level " << level << " vertex " << i;
                ASSERT_EQ(got[i].y, want[i].y) << "shape " << shape << " level " << level << " vertex " << i;
                ASSERT_EQ(got[i].z, want[i].z) << "shape " << shape << " level " << level << " vertex " << i;
            }
            EXPECT_EQ(body->fillMesh->bounds().min(), whole->bounds().min()) << level;
            EXPECT_EQ(body->fillMesh->bounds().max(), whole->bounds().max()) << level;
        }
        Qent::Destroy(body->gameObject());
    }
}

TEST_F(BlockManagerTest, FillLevelBeforeInitChangesNothing) {
    BlockManager* body = MakeBall(BallMeshes::Build(1));
    body->SetFillLevel(0.25f);
    // The level is not even remembered: fillLevel stays at 1 instead of taking 0.25, so it never
    // names a cut that was not made.
    EXPECT_FLOAT_EQ(body->fillLevel, 1.0f);
    EXPECT_FALSE(body->fillMesh);
}

TEST_F(BlockManagerTest, DrifterWrapsPastItsEnd) {
    Qent::GameObject* go = Qent::GameObject::Create("drifter");
    auto* body = go->AddComponent<BlockManager>();
    body->kind = BlockManager::kDrifter;
    body->driftEnd = Vector3(5, 0, 0);
    body->driftWrap = Vector3(-5, 0, 0);
    go->transform()->SetLocalPosition(Vector3(4.99f, 1, 2));
    body->speed = 1.0f;
    // Called directly, before any frame, while speed is still 1. The move goes from 4.99 to 5.01,
    // which is 0.01 past driftEnd, and the overshoot is carried over: -5 + 0.01 = -4.99.
    body->Step(0.02f);
    EXPECT_NEAR(go->transform()->localPosition().x, -4.99f, 1e-5f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 1.0f);
    engine.Step();  // Start slows a drifter down
    EXPECT_FLOAT_EQ(body->speed, 0.1f);
}

TEST_F(BlockManagerTest, SpinnerTurnsFortyFiveDegreesASecond) {
    Qent::GameObject* go = Qent::GameObject::Create("spinner");
    auto* body = go->AddComponent<BlockManager>();
    body->kind = BlockManager::kSpinner;
    body->Step(1.0f);
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 45.0f, 1e-3f);
}

class BreakerTest : public BlockManagerTest {
protected:
    void SetUp() override {
        flow = Qent::GameObject::Create("flow")->AddComponent<MainController>();
        Qent::GameObject::Create("play")->AddComponent<PlayerController>();
    }
    BlockManager* Body(const char* name, int kind, Vector3 at) {
        Qent::GameObject* go = Qent::GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<Qent::BoxCollider>();
        auto* body = go->AddComponent<BlockManager>();
        body->kind = kind;
        return body;
    }
    MainController* flow = nullptr;
};

TEST_F(BreakerTest, BreakerShattersAnotherBodyOnlyDuringPlay) {
    struct Case {
        RoundPhase playPhase;
        int otherState;
        bool shattered;
    };
    for (const Case& c : {Case{kRoundPlaying, 0, true}, Case{kRoundIdle, 0, false}, Case{kRoundOver, 0, false},
                          Case{kRoundPlaying, -1, false}}) {
        flow->playPhase = c.playPhase;
        // Both bodies stand on the same spot, so their boxes overlap from the first physics step
        // without any movement.
        BlockManager* breaker = Body("breaker", BlockManager::kBreaker, Vector3(100, 0, 0));
        BlockManager* other = Body("other", BlockManager::kSpinner, Vector3(100, 0, 0));
        other->state = c.otherState;
        // Handles only: a shattered body is freed at the end of the frame it breaks in.
        const Qent::Ref<BlockManager> otherRef = other;
        const Qent::Ref<BlockManager> breakerRef = breaker;
        engine.Step();
        // The handle is tested first because the body may already be freed, and then there is no
        // gameObject left to ask.
        const bool gone = !otherRef || Qent::IsDestroyed(otherRef->gameObject());
        EXPECT_EQ(gone, c.shattered) << "phase " << c.playPhase << " state " << c.otherState;
        if (breakerRef) Qent::Destroy(breakerRef->gameObject());
        if (!gone) Qent::Destroy(otherRef->gameObject());
        // Another frame clears away the destroyed bodies before the next case puts two new ones in
        // the same place.
        engine.Step();
    }
}

TEST_F(BreakerTest, TwoBreakersIgnoreEachOther) {
    // During play a breaker does shatter what it touches, so only in this phase does survival
    // prove anything.
    flow->playPhase = kRoundPlaying;
    BlockManager* a = Body("a", BlockManager::kBreaker, Vector3());
    BlockManager* b = Body("b", BlockManager::kBreaker, Vector3());
    engine.Step();
    EXPECT_FALSE(Qent::IsDestroyed(a->gameObject()));
    EXPECT_FALSE(Qent::IsDestroyed(b->gameObject()));
    EXPECT_TRUE(Qent::Physics::GetIgnoreCollision(a->GetComponent<Qent::Collider>(),
                                                  b->GetComponent<Qent::Collider>()));
}

}  // namespace
}  // namespace QentGame
