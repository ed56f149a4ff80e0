/*
 * Builds in code the objects a round puts on the board: each template pairs a name with a function
 * that fills a root object with meshes and components. The getters keep their result in a
 * function-local static, so repeated calls hand out the same templates, and the meshes and
 * materials of the ball, marker and stream come from one shared set behind Art(). Register() calls
 * the getters and files the results under the paths in the header, so it has to run before those
 * paths are looked up. The glyph templates are not registered; callers take them from Glyphs().
 */
#include "content/templates/PlayTemplates.h"

#include <string>

#include "content/art/BallMeshes.h"
#include "content/art/PlayArt.h"
#include "gameplay/BallLayout.h"
#include "gameplay/BlockManager.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "shell/BriskPrefabFontChar.h"

namespace QentGame {

using Qent::Color;
using Qent::GameObject;
using Qent::Vector3;

namespace {

// Art shared by every instance: meshes and materials are made once per run.
struct SharedArt {
    std::shared_ptr<Qent::Mesh> sphere = BallMeshes::Build(0);
    std::shared_ptr<Qent::Mesh> bar = PlayArt::StreamBar();
    std::shared_ptr<Qent::Material> liquid = PlayArt::Lit(Color(0.18f, 0.62f, 0.98f));
    std::shared_ptr<Qent::Material> glass = PlayArt::Glass(Color(0.85f, 0.95f, 1.0f, 0.28f));
    std::shared_ptr<Qent::Material> marker = PlayArt::Lit(Color(1.0f, 0.78f, 0.22f));
    std::shared_ptr<Qent::Material> stream = PlayArt::Lit(Color(0.25f, 0.72f, 1.0f));
};

// Built on the first call rather than at program start, so the mesh and material builders do not
// run during static initialisation. The components get shared pointers to this set, so a change to
// one of these materials reaches everything that uses it.
const SharedArt& Art() {
    static const SharedArt art;
    return art;
}

GameObject* MeshChild(GameObject& parent, const char* name, std::shared_ptr<Qent::Mesh> mesh,
                      std::shared_ptr<Qent::Material> material) {
    GameObject* child = GameObject::Create(name, parent.transform());
    child->AddComponent<Qent::MeshFilter>()->sharedMesh = std::move(mesh);
    child->AddComponent<Qent::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return child;
}

// A one-off burst that plays when made.
Qent::TemplatePtr Burst(const char* name, Color start, Color end, int count, float speed, float size,
                        float life) {
    // The settings are captured by copy because the function outlives this call. Speed, lifetime
    // and size each run from 60% of the given value up to it: ScoreEffect passes speed 4, life 1
    // and size 0.35, which gives speeds of 2.4 to 4, lifetimes of 0.6 to 1 and sizes of 0.21 to
    // 0.35.
    return Qent::MakeTemplate(name, [=](GameObject& root) {
        auto* ps = root.AddComponent<Qent::ParticleSystem>();
        ps->loop = false;
        ps->playOnAwake = true;
        ps->duration = life;
        ps->shape = Qent::ParticleShape::Sphere;
        ps->shapeRadius = 0.3f;
        ps->startSpeed = {speed * 0.6f, speed};
        ps->startLifetime = {life * 0.6f, life};
        ps->startSize = {size * 0.6f, size};
        ps->startColor = start;
        ps->endColor = end;
        ps->endSizeFactor = 0.2f;
        ps->bursts = {Qent::ParticleBurst{0.0f, count}};
    });
}

}  // namespace

Qent::TemplatePtr PlayTemplates::Ball() {
    static const Qent::TemplatePtr tpl = Qent::MakeTemplate("PlayBall", [](GameObject& root) {
        auto* collider = root.AddComponent<Qent::BoxCollider>();
        collider->size = Vector3(kBallColliderSize, kBallColliderSize, kBallColliderSize);
        auto* body = root.AddComponent<BlockManager>();
        GameObject* fill = MeshChild(root, "Fill", Art().sphere, Art().liquid);
        // The liquid uses the same sphere as the glass, so it is shrunk a little to keep the two
        // surfaces apart; at equal size they would flicker through each other. The radius of 2
        // becomes 1.92 sideways and 1.97 upwards.
        fill->transform()->SetLocalScale(Vector3(0.96f, 0.985f, 0.96f));
        GameObject* shell = MeshChild(root, "Shell", Art().sphere, Art().glass);
        body->fillObject = Qent::Ref<GameObject>(fill);
        body->shellObject = Qent::Ref<GameObject>(shell);
        // A new ball shows empty until the first stream reaches it.
        body->fillLevel = 0.0f;
    });
    return tpl;
}

Qent::TemplatePtr PlayTemplates::Marker() {
    static const Qent::TemplatePtr tpl = Qent::MakeTemplate("PlayMarker", [](GameObject& root) {
        // The sphere mesh is 4 units across; markers are about 0.7.
        GameObject* knob = MeshChild(root, "Knob", Art().sphere, Art().marker);
        // The scale sits on the child, so the marker's root can be scaled on its own without
        // losing this size.
        knob->transform()->SetLocalScale(Vector3(0.17f, 0.17f, 0.17f));
    });
    return tpl;
}

Qent::TemplatePtr PlayTemplates::Stream() {
    static const Qent::TemplatePtr tpl = Qent::MakeTemplate("PlayStream", [](GameObject& root) {
        root.AddComponent<Qent::MeshFilter>()->sharedMesh = Art().bar;
        root.AddComponent<Qent::MeshRenderer>()->SetSharedMaterial(Art().stream);
        // Mesh and scale are on the root here, so code that stretches a piece along z must keep
        // 0.32 in x and y or the thickness changes.
        root.transform()->SetLocalScale(Vector3(0.32f, 0.32f, 1.0f));
    });
    return tpl;
}

Qent::TemplatePtr PlayTemplates::ScoreEffect() {
    static const Qent::TemplatePtr tpl =
        Burst("ScoreEffect", Color(1.0f, 0.9f, 0.3f), Color(1.0f, 0.5f, 0.1f, 0.0f), 40, 4.0f, 0.35f, 1.0f);
    return tpl;
}

Qent::TemplatePtr PlayTemplates::OverflowEffect() {
    static const Qent::TemplatePtr tpl =
        Burst("OverflowEffect", Color(0.3f, 0.7f, 1.0f), Color(0.3f, 0.7f, 1.0f, 0.0f), 80, 7.0f, 0.5f, 1.6f);
    return tpl;
}

Qent::TemplatePtr PlayTemplates::WinEffect() {
    static const Qent::TemplatePtr tpl =
        Burst("WinEffect", Color(1.0f, 0.95f, 0.5f), Color(1.0f, 0.3f, 0.8f, 0.0f), 120, 6.0f, 0.4f, 2.0f);
    return tpl;
}

Qent::TemplatePtr PlayTemplates::BreakEffect() {
    static const Qent::TemplatePtr tpl =
        Burst("BreakEffect", Color(0.8f, 0.8f, 0.8f), Color(0.4f, 0.4f, 0.4f, 0.0f), 30, 3.0f, 0.3f, 0.8f);
    return tpl;
}

std::vector<GlyphTemplate> PlayTemplates::Glyphs() {
    static const std::vector<GlyphTemplate> glyphs = [] {
        std::vector<GlyphTemplate> out;
        // A std::string, because a range-for over the bare literal would also visit its closing
        // zero character. The result follows this order: indexes 0 to 9 are the digits, then "/",
        // "%", "." and space, 14 in all.
        for (char c : std::string("0123456789/%. ")) {
            auto mesh = PlayArt::Glyph(c);
            auto tpl = Qent::MakeTemplate(std::string("Glyph ") + c, [c, mesh](GameObject& root) {
                auto* glyph = root.AddComponent<BriskPrefabFontChar>();
                glyph->character = static_cast<char16_t>(c);
                root.AddComponent<Qent::MeshFilter>()->sharedMesh = mesh;
                // No material is set here, unlike in MeshChild(); mainRenderer keeps the renderer
                // within reach for that.
                glyph->mainRenderer = Qent::Ref<Qent::MeshRenderer>(root.AddComponent<Qent::MeshRenderer>());
            });
            out.push_back(GlyphTemplate{tpl, static_cast<char16_t>(c),
                                        Vector3(PlayArt::GlyphWidth(c), 1.0f, PlayArt::kGlyphDepth)});
        }
        return out;
    }();
    return glyphs;
}

void PlayTemplates::Register() {
    using Qent::Resources;
    for (int mesh = 0; mesh <= BallMeshes::kLastMesh; ++mesh) {
        Resources::Add<Qent::Mesh>(BallLayout::BallMeshPath(mesh), BallMeshes::Build(mesh));
    }
    Resources::Add<Qent::Sprite>(kHintIconOwned, PlayArt::SpeedIcon(true));
    Resources::Add<Qent::Sprite>(kHintIconNone, PlayArt::SpeedIcon(false));
    const std::pair<const char*, Qent::TemplatePtr> templates[] = {
        {kBallPath, Ball()},
        {kMarkerPath, Marker()},
        {kStreamPath, Stream()},
        {kScoreEffectPath, ScoreEffect()},
        {kOverflowEffectPath, OverflowEffect()},
        {kWinEffectPath, WinEffect()},
        {kBreakEffectPath, BreakEffect()},
    };
    for (const auto& [path, tpl] : templates) Resources::Add<const Qent::ObjectTemplate>(path, tpl);
}

}  // namespace QentGame
