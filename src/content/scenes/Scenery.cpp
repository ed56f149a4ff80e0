/*
 * Builds the decorative 3D parts of the scenes from code: a star field, a flying creature, a
 * moving sea and a scrolling sheet of sticker figures. Meshes, colours and motions are computed
 * here, while components from the gameplay and shell code move and manage the results. The sticker
 * sheet has its own layer, camera and light, and everything meant to appear on it must be on that
 * layer. Sticker models are registered under the paths AppleStickerController gives, separately
 * from building the sheet.
 */
#include "content/scenes/Scenery.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/art/BallMeshes.h"
#include "content/art/PlayArt.h"
#include "gameplay/AppleStickerController.h"
#include "gameplay/BgStarManager.h"
#include "gameplay/GameHomeWander.h"
#include "gameplay/SphereCreater.h"
#include "gameplay/WaveGen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/RectTransform.h"
#include "shell/BriskPanelMaker.h"

namespace QentGame {

using namespace Qent;

namespace {

constexpr float kPi = 3.14159265f;

// The scenery's own number stream: drawing from the engine's generator would change what the game's
// random choices come out as.
struct Scatter {
    // The seed and the whole state in one: equal seeds give equal sequences.
    uint32_t state;
    // The state wraps modulo 2^32, which is well defined for unsigned numbers. The low 8 bits, the
    // least random ones of such a generator, are dropped; the 24 that remain fit a float exactly,
    // so the result runs from 0 to 16777215/16777216 and never reaches 1.
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

// Mesh and material are shared pointers, so several parts may use the same ones; changing a shared
// mesh would then show on all of them. A null parent leaves the part without one.
GameObject* Part(Transform* parent, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

// --- star field ---

constexpr int kStars = 360;
constexpr float kStarDistance = 90.0f;

// Small octahedra scattered over a far sphere: a point of light from any side.
std::shared_ptr<Mesh> StarMesh() {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    // The fixed seed gives the same sky in every run. Each star takes three numbers in the order
    // height, angle, size, so an extra draw in the loop would rearrange all the stars after it.
    Scatter scatter{20261230u};
    const Vector3 corners[6] = {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 1, 0),
                                Vector3(0, -1, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)};
    // Corner numbers of the eight faces, all wound the same way round as seen from outside, so the
    // recalculated normals point outwards.
    const int faces[8][3] = {{0, 2, 4}, {4, 2, 1}, {1, 2, 5}, {5, 2, 0},
                             {4, 3, 0}, {1, 3, 4}, {5, 3, 1}, {0, 3, 5}};
    for (int s = 0; s < kStars; ++s) {
        // A uniform height with a uniform angle spreads points evenly over a sphere, where two
        // uniform angles would crowd them at the poles. For u = 0.6 the ring radius is 0.8, so the
        // star lies 54 up and 72 out from the axis. The max keeps the square root's argument from
        // going negative.
        const float u = scatter.Next() * 2.0f - 1.0f;
        const float a = scatter.Next() * 2.0f * kPi;
        const float r = std::sqrt(std::max(0.0f, 1.0f - u * u));
        const Vector3 centre = Vector3(r * std::cos(a), u, r * std::sin(a)) * kStarDistance;
        const float size = 0.18f + 0.32f * scatter.Next();
        // Each star adds six vertices, so its face numbers are shifted by those already there: the
        // third star starts at 12. In all there are 2160 vertices and 2880 triangles.
        const int base = static_cast<int>(vertices.size());
        for (const Vector3& c : corners) vertices.push_back(centre + c * size);
        for (const auto& f : faces) triangles.insert(triangles.end(), {base + f[0], base + f[1], base + f[2]});
    }
    auto mesh = Mesh::Create();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

// --- the home-screen flyer ---

const Color kFlyerBody(0.92f, 0.22f, 0.78f, 1.0f);  // a magenta no background colour comes near
const Color kFlyerWing(0.98f, 0.55f, 0.90f, 1.0f);
const Color kFlyerBeak(1.0f, 0.62f, 0.18f, 1.0f);
constexpr float kFlyerRadius = 0.45f;

// --- sea ---

constexpr int kSeaCells = 48;

// A flat grid of 49 x 49 vertices, centred in x but running from 0 to `depth` in z, so the
// object's position marks the middle of the near edge. The uv runs once from 0 to 1 across the
// whole sheet; repeats come from the material's texture scale.
std::shared_ptr<Mesh> SeaMesh(float width, float depth) {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    for (int j = 0; j <= kSeaCells; ++j) {
        for (int i = 0; i <= kSeaCells; ++i) {
            const float u = static_cast<float>(i) / kSeaCells, v = static_cast<float>(j) / kSeaCells;
            vertices.emplace_back((u - 0.5f) * width, 0.0f, v * depth);
            uv.emplace_back(u, v);
        }
    }
    const int row = kSeaCells + 1;
    for (int j = 0; j < kSeaCells; ++j) {
        for (int i = 0; i < kSeaCells; ++i) {
            // The four corners of a cell, with c and d one row further in z. For j = 1, i = 2 they
            // are 51, 52, 100 and 101. Both triangles are wound so that their normals point up;
            // swapping two corners would turn the surface over.
            const int a = j * row + i, b = a + 1, c = a + row, d = c + 1;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    }
    auto mesh = Mesh::Create();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

// Soft bands of two sea greens, repeating across the texture so it can scroll for ever.
std::shared_ptr<Texture2D> SeaTexture() {
    constexpr int kSize = 64;
    auto texture = Texture2D::Create(kSize, kSize);
    const Color deep(0.16f, 0.55f, 0.50f, 1.0f), light(0.42f, 0.80f, 0.70f, 1.0f);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Both sines complete whole periods over the 64 pixels, so opposite edges meet without
            // a seam. The inner sine bends the bands by up to 0.8 radians, about 8 rows.
            const float t = 0.5f + 0.5f * std::sin(2.0f * kPi * (static_cast<float>(y) / kSize) +
                                                   0.8f * std::sin(2.0f * kPi * static_cast<float>(x) / kSize));
            // t stays within 0 to 1, and squaring it favours the deep colour: the midpoint 0.5
            // gives only a quarter of the light one.
            texture->SetPixel(x, y, Color::Lerp(deep, light, t * t));
        }
    }
    texture->Apply();
    return texture;
}

// --- stickers ---

constexpr int kStickerModels = 96;  // the sheet shows up to model (cells x 3 + 2)
constexpr float kStickerScale = 0.01f;  // sheet units to world units
constexpr float kSheetViewHeight = 570.0f;
constexpr float kSheetWidth = 1024.0f;
const Vector3 kSheetPlace(500.0f, 0.0f, 0.0f);  // far from the store's own view
// The sticker camera draws this layer alone, so a sticker part left on another layer does not
// appear on the sheet.
constexpr int kStickerLayer = 9;
constexpr int kStickerRings = 25;
constexpr int kStickerSegments = 24;

// One hop per cycle: h is 0 at both ends and 1 in the middle, where the figure is 0.35 up and
// unsquashed. On the ground it is 1.08 wide and 0.92 high. The position is added to the rest pose,
// but the scale replaces it, so a rest scale other than 1 would be lost.
std::shared_ptr<AnimatorController> Hop() {
    auto c = AnimatorController::Create("StickerHop");
    c->AddState("Hop", [](AnimatorPose& pose, const MotionContext& m) {
        BonePose& root = pose.At("");
        const float h = std::fabs(std::sin(kPi * m.normalizedTime));
        root.localPosition = pose.Rest("").localPosition + Vector3(0.0f, 0.35f * h, 0.0f);
        root.localScale = Vector3(1.0f + 0.08f * (1.0f - h), 1.0f - 0.08f * (1.0f - h), 1.0f);
    }, 0.7f);
    return c;
}

// The angle is worked out from the rest pose each time instead of being added up, so no error
// builds up, and a full turn ends where it began.
std::shared_ptr<AnimatorController> Spin() {
    auto c = AnimatorController::Create("StickerSpin");
    c->AddState("Spin", [](AnimatorPose& pose, const MotionContext& m) {
        pose.At("").localRotation =
            pose.Rest("").localRotation * Quaternion::AngleAxis(360.0f * m.normalizedTime, Vector3::up);
    }, 2.4f);
    return c;
}

// Leans 18 degrees one way at a quarter of the cycle and 18 the other way at three quarters,
// passing through the rest pose at the start, middle and end, so the loop has no jump.
std::shared_ptr<AnimatorController> Sway() {
    auto c = AnimatorController::Create("StickerSway");
    c->AddState("Sway", [](AnimatorPose& pose, const MotionContext& m) {
        pose.At("").localRotation = pose.Rest("").localRotation *
                                    Quaternion::AngleAxis(18.0f * std::sin(2.0f * kPi * m.normalizedTime),
                                                          Vector3::forward);
    }, 1.3f);
    return c;
}

// A round little creature in the model's colour and shape, with ears, eyes and a stick to hold.
TemplatePtr StickerModel(int m) {
    // Keeps the fraction of m times 0.618034, which sets neighbouring models far apart in hue: 0
    // for model 0, about 0.618 for model 1 and 0.236 for model 2. The stick takes the opposite
    // hue, wrapped back below 1, so model 1 gets about 0.118.
    const float hue = static_cast<float>(m) * 0.618034f - std::floor(static_cast<float>(m) * 0.618034f);
    const Color body = Color::HSVToRGB(hue, 0.55f, 0.95f);
    const Color ear = Color::HSVToRGB(hue, 0.35f, 1.0f);
    const Color stick = Color::HSVToRGB(hue + 0.5f - std::floor(hue + 0.5f), 0.7f, 0.9f);
    // Used as an index into the table of six shapes below, so kLastMesh and that table must be
    // changed together.
    const int shape = m % (BallMeshes::kLastMesh + 1);
    // The builder captures the colours and shape by value and does not depend on this function's
    // locals. The shape table inside is static and belongs to the one lambda, so all models share
    // the same six meshes.
    return MakeTemplate(AppleStickerController::ModelPath(m), [=](GameObject& root) {
        root.layer = kStickerLayer;
        // A sticker is a few dozen pixels tall: a lighter copy of the ball shapes is as round there.
        static const std::shared_ptr<Mesh> shapes[] = {
            BallMeshes::Build(0, kStickerRings, kStickerSegments), BallMeshes::Build(1, kStickerRings, kStickerSegments),
            BallMeshes::Build(2, kStickerRings, kStickerSegments), BallMeshes::Build(3, kStickerRings, kStickerSegments),
            BallMeshes::Build(4, kStickerRings, kStickerSegments), BallMeshes::Build(5, kStickerRings, kStickerSegments)};
        GameObject* b = Part(root.transform(), "Body", shapes[shape], PlayArt::Lit(body));
        b->transform()->SetLocalScale(Vector3(0.3f, 0.27f, 0.3f));
        const auto earMesh = PlayArt::Box(Vector3(-0.1f, 0.0f, -0.06f), Vector3(0.1f, 0.22f, 0.06f));
        const auto eyeMesh = PlayArt::Box(Vector3(-0.05f, -0.05f, -0.03f), Vector3(0.05f, 0.05f, 0.03f));
        const auto dark = PlayArt::Lit(Color(0.08f, 0.08f, 0.1f, 1.0f));
        // Ears and eyes are mirrored pairs. The eyes sit at negative z, the side on which the
        // sticker camera stands.
        for (float side : {-1.0f, 1.0f}) {
            Part(root.transform(), "Ear", earMesh, PlayArt::Lit(ear))
                ->transform()->SetLocalPosition(Vector3(0.3f * side, 0.45f, 0.0f));
            Part(root.transform(), "Eye", eyeMesh, dark)
                ->transform()->SetLocalPosition(Vector3(0.18f * side, 0.15f, -0.58f));
        }
        Part(root.transform(), "Stick", PlayArt::Box(Vector3(-0.05f, -0.5f, -0.05f), Vector3(0.05f, 0.4f, 0.05f)),
             PlayArt::Lit(stick))
            ->transform()->SetLocalPosition(Vector3(0.62f, 0.0f, -0.1f));
        // Creating a part does not set its layer, so this must come after the last part is added.
        // It reaches direct children only; a part nested deeper would need its layer set
        // separately.
        for (Transform* child : root.transform()->children()) child->gameObject()->layer = kStickerLayer;
        // The animator gets no controller here; the motions are handed to the sheet as its list of
        // sticker animations.
        auto* animator = root.AddComponent<Animator>();
        animator->applyRootMotion = false;
    });
}

// The large scale offsets that of the sheet: inside it, 110 x 0.01 makes a model 1.1 times its own
// size in the world.
TemplatePtr StickerHolder() {
    static const TemplatePtr tpl = MakeTemplate("StickerHolder", [](GameObject& root) {
        root.layer = kStickerLayer;
        root.transform()->SetLocalScale(Vector3(110, 110, 110));
        root.transform()->SetLocalRotation(Quaternion::Euler(8, 20, 0));  // turned a little to show depth
    });
    return tpl;
}

}  // namespace

// Returns the field that is alive after the call, which may be an earlier scene's and not the one
// just created, or null if there is none. Callers should use this result and not look the object
// up by name.
GameObject* AddStarField() {
    // Mesh and material are computed once per run, so later scenes do not repeat the work even
    // though each call creates an object.
    static const auto mesh = StarMesh();
    static const auto material = Material::Create("Unlit/Color", Color(1.0f, 0.97f, 0.85f, 1.0f));
    GameObject* stars = Part(nullptr, "StarField", mesh, material);
    // Must come before the instance is read below, since adding the component is what settles
    // which field stays.
    stars->AddComponent<BgStarManager>();
    // The copy removes itself at once when an earlier scene's field lives on.
    const BgStarManager* kept = BgStarManager::Instance.Get();
    return kept ? kept->gameObject() : nullptr;
}

// Returns the looks, not the flyer that carries the wanderer: switching the returned object off
// hides the creature without stopping its flight.
GameObject* AddHomeWanderer() {
    // The box lies over the board, between the title and the table, in the camera's view.
    GameObject* box = GameObject::Create("WanderBox");
    box->transform()->SetPosition(Vector3(0.0f, 7.0f, -8.0f));
    GameObject* flyer = GameObject::Create("HomeFlyer", box->transform());
    // The looks apart from the wanderer, so that they can hide while it flies on.
    GameObject* looks = GameObject::Create("Looks", flyer->transform());
    auto* wander = flyer->AddComponent<GameHomeWander>();
    wander->boundsMin = Vector3(-3.6f, -1.2f, -2.0f);
    wander->boundsMax = Vector3(3.6f, 1.2f, 2.0f);
    wander->directionRange = Vector3(1.0f, 0.35f, 1.0f);
    wander->wanderSpeed = 1.8f;
    wander->interval = 2.5f;

    static const auto sphere = BallMeshes::Build(0);
    GameObject* body = Part(looks->transform(), "Body", sphere, PlayArt::Lit(kFlyerBody));
    // The body is a quarter longer in z than across, 0.281 against 0.225 in scale, which gives the
    // creature a front and a back. The beak below points along positive z.
    body->transform()->SetLocalScale(Vector3(kFlyerRadius / 2.0f, kFlyerRadius / 2.0f, kFlyerRadius / 1.6f));
    auto* settings = body->AddComponent<SphereCreater>();
    settings->radius = kFlyerRadius;
    settings->meshName = "BallMesh/BallMesh_0";
    // The box starts at z = 0, so the beak's back end lies at 0.495 and its tip at 0.795.
    Part(looks->transform(), "Beak", PlayArt::Box(Vector3(-0.09f, -0.07f, 0.0f), Vector3(0.09f, 0.07f, 0.3f)),
         PlayArt::Lit(kFlyerBeak))
        ->transform()
        ->SetLocalPosition(Vector3(0.0f, 0.05f, kFlyerRadius * 1.1f));
    // One flat box, 1.9 wide, passes through the body and makes both wings.
    Part(looks->transform(), "Wings",
         PlayArt::Box(Vector3(-0.95f, -0.03f, -0.2f), Vector3(0.95f, 0.03f, 0.2f)), PlayArt::Lit(kFlyerWing))
        ->transform()
        ->SetLocalPosition(Vector3(0.0f, 0.12f, -0.05f));
    return looks;
}

void AddSea() {
    // The mesh is built anew on each call, so no two seas share vertices. With the position below,
    // the sheet at rest covers x from -22 to 22 and z from -6 to 40, at a height of -3.8.
    GameObject* sea = Part(nullptr, "Sea", SeaMesh(44.0f, 46.0f), PlayArt::Lit(Color::white));
    sea->transform()->SetPosition(Vector3(0.0f, -3.8f, -6.0f));
    auto* waves = sea->AddComponent<WaveGen>();
    waves->waveHeight = 0.22f;
    waves->waveSpeed = 1.4f;
    waves->noiseHeight = 0.35f;
    waves->scrollTexture = true;
    waves->scrollSpeed = Vector2(0.03f, 0.06f);
    waves->textureProperty = Material::kMainTex;
    // A whole unit of texture offset is one full repeat, so wrapping at 1 shows no jump. This
    // relies on the seamless edges of SeaTexture.
    waves->wrapPeriod = Vector2(1.0f, 1.0f);
    auto* renderer = sea->GetComponent<MeshRenderer>();
    auto material = renderer->material();
    material->SetMainTexture(SeaTexture());
    // Six repeats each way make a tile about 7.3 wide and 7.7 deep in world units.
    material->SetTextureScale(Material::kMainTex, Vector2(6.0f, 6.0f));
}

// Sets up the scrolling list first, then the controller that fills it, and last the camera and
// light that show it. The view height is used for the rectangle, the list and the camera, so all
// three take it from one constant.
void AddStickerSheet() {
    // The sheet is laid out in its own units far from the store's view; a camera of its own shows it
    // in the band between the store's buttons, which also keeps rows scrolled past out of sight.
    GameObject* viewport = GameObject::CreateUI("StickerSheet");
    auto* rect = static_cast<RectTransform*>(viewport->transform());
    rect->SetSize(Vector2(kSheetWidth, kSheetViewHeight));
    viewport->transform()->SetPosition(kSheetPlace);
    // At this scale the 1024 x 570 sheet measures 10.24 x 5.7 world units.
    viewport->transform()->SetLocalScale(Vector3(kStickerScale, kStickerScale, kStickerScale));
    GameObject* content = GameObject::CreateUI("Content", viewport->transform());
    // Anchors and pivot are at the viewport's bottom-left corner, and the content starts with no
    // height of its own.
    auto* contentRect = static_cast<RectTransform*>(content->transform());
    contentRect->SetAnchors(Vector2(0, 0), Vector2(0, 0));
    contentRect->SetPivot(Vector2(0, 0));
    contentRect->SetSize(Vector2(kSheetWidth, 0));
    contentRect->SetAnchoredPosition(Vector2(0, 0));

    auto* list = viewport->AddComponent<BriskPanelMaker>();
    list->viewport = Ref<GameObject>(viewport);
    list->content = Ref<GameObject>(content);
    list->cellTemplate = MakeUITemplate("StickerCell", [](GameObject& root) {
        auto* r = static_cast<RectTransform*>(root.transform());
        r->SetAnchors(Vector2(0, 0), Vector2(0, 0));
        r->SetPivot(Vector2(0.5f, 0.0f));
    });
    list->viewportHeight = kSheetViewHeight;
    list->direction = -1;
    list->firstIndex = 0;
    list->itemsPerRow = AppleStickerController::kLines;  // a cell is three lines of one model each
    list->cellWidth = kSheetWidth;
    // A cell is taller than the 570 units in view, so a single cell never shows whole.
    list->cellHeight = 1000.0f;
    list->inputEnabled = true;

    auto* sheet = viewport->AddComponent<AppleStickerController>();
    sheet->stickerPanel = Ref<BriskPanelMaker>(list);
    sheet->holderTemplate = StickerHolder();
    sheet->stickerAnimations = {Hop(), Spin(), Sway()};

    GameObject* cameraObject = GameObject::Create("StickerCamera");
    cameraObject->transform()->SetPosition(kSheetPlace + Vector3(0.0f, 0.0f, -50.0f));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    // An orthographic size is half the visible height: 570 x 0.01 / 2 = 2.85, which fits the
    // viewport exactly from top to bottom.
    camera->orthographicSize = kSheetViewHeight * kStickerScale / 2.0f;
    // Clearing only the depth keeps the picture already drawn, so the store stays visible behind
    // the stickers. The camera must draw after the store's own, which is what the depth of 1 is
    // for.
    camera->clearFlags = CameraClearFlags::Depth;
    camera->depth = 1.0f;
    camera->cullingMask = 1 << kStickerLayer;
    // In fractions of the screen: full width, from 0.12 to 0.43 of the height.
    camera->rect = Rect(0.0f, 0.12f, 1.0f, 0.31f);
    GameObject* light = GameObject::Create("StickerLight");
    light->transform()->SetEulerAngles(Vector3(35, 25, 0));
    light->AddComponent<Light>()->type = LightType::Directional;
}

// Registers models 0 to 95 under their paths. A path that already has a template is skipped, so
// calling this again for another scene builds nothing new and replaces nothing.
void RegisterStickerModels() {
    for (int m = 0; m < kStickerModels; ++m) {
        const std::string path = AppleStickerController::ModelPath(m);
        if (!Resources::Load<const ObjectTemplate>(path)) Resources::Add<const ObjectTemplate>(path, StickerModel(m));
    }
}

}  // namespace QentGame
