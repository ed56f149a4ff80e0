/*
 * Builds the board from coloured boxes, an empty play root, the stick with its pour effect and
 * sound, three pour indicators and two counters, then hands the parts to the play controller.
 * Positions are local to the board, so the parent's position and scale carry the whole table
 * along. The layout settings both place the visible pieces and get copied into the controller,
 * which keeps the drawn pedestal and shelf in line with the positions the round uses. It has to
 * run before code that reads the controller's references, such as the AR layer falling back to the
 * play root.
 */
#include "content/scenes/MainSceneBoard.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "content/art/PlayArt.h"
#include "content/templates/PlayTemplates.h"
#include "gameplay/PlayerController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "shell/BriskPrefabFont.h"

namespace QentGame {

using Qent::Color;
using Qent::GameObject;
using Qent::Vector3;
using S = MainSceneBoardSettings;

namespace {

// How far the stick reaches behind its pivot, and how much thicker it is than in the stick scene.
constexpr float kStickTail = 0.6f;
constexpr float kStickGirth = 1.8f;

// The new object sits at its parent's origin. Callers that need it elsewhere move it through the
// returned pointer, so mesh corners are given relative to the piece and not to the board.
GameObject* Solid(const char* name, Qent::Transform* parent, std::shared_ptr<Qent::Mesh> mesh,
                  const Color& color) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<Qent::MeshFilter>()->sharedMesh = std::move(mesh);
    go->AddComponent<Qent::MeshRenderer>()->SetSharedMaterial(PlayArt::Lit(color));
    return go;
}

BriskPrefabFont* Counter(const char* name, Qent::Transform* parent, const Vector3& at, float height) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    // The board is seen from its +z side: turned round, the text reads left to right.
    go->transform()->SetLocalEulerAngles(Vector3(0, 180, 0));
    auto* font = go->AddComponent<BriskPrefabFont>();
    font->chars = PlayTemplates::Glyphs();
    font->spacing = 0.08f;
    font->scale = Vector3(height, height, height);
    font->maxSize = Vector3(6.0f, 0.0f, 0.0f);
    font->material = PlayArt::Lit(Color(0.98f, 0.98f, 0.95f));
    return font;
}

// A soft gurgle that loops while a pour is held: noise through a slow wobbling low-pass.
std::shared_ptr<Qent::AudioClip> PourClip() {
    // Built on the first call and shared afterwards. The fixed seed gives the same samples on
    // every run.
    static const std::shared_ptr<Qent::AudioClip> clip = [] {
        constexpr int kRate = 44100;
        constexpr int kLength = kRate / 2;
        std::vector<float> samples(kLength);
        uint32_t state = 0x9e3779b9u;
        float low = 0.0f;
        for (int i = 0; i < kLength; ++i) {
            // Unsigned arithmetic wraps at 32 bits, which the generator relies on; a signed type
            // would overflow with undefined behaviour.
            state = state * 1664525u + 1013904223u;
            // The top 24 bits run from 0 to 16777215, so dividing by 8388608 and subtracting 1
            // gives noise from -1 up to just under 1.
            const float noise = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
            const float t = static_cast<float>(i) / kRate;
            // The filter share swings between 0.01 and 0.07 seven times a second; a smaller share
            // lets less of the hiss through.
            const float cut = 0.04f + 0.03f * std::sin(2.0f * 3.14159265f * 7.0f * t);
            low += (noise - low) * cut;
            // The filtered value is a blend of earlier noise and cannot leave the -1 to 1 range,
            // so samples stay within 0.6 of zero.
            samples[i] = low * 0.6f;
        }
        return Qent::AudioClip::FromSamples("Pour", std::move(samples), 1, kRate);
    }();
    return clip;
}

}  // namespace

Qent::Transform* BuildMainSceneBoard(PlayerController& play, Qent::Transform* parent) {
    GameObject* board = GameObject::Create("Board", parent);
    Qent::Transform* root = board->transform();
    Solid("Table", root,
          PlayArt::Box(Vector3(-S::kBoardHalfWidth, -0.4f, -S::kBoardHalfDepth),
                       Vector3(S::kBoardHalfWidth, 0.0f, S::kBoardHalfDepth)),
          Color(0.22f, 0.26f, 0.34f));
    Solid("Pedestal", root, PlayArt::Box(Vector3(-1.2f, 0.0f, -1.2f), Vector3(1.2f, 0.25f, 1.2f)),
          Color(0.35f, 0.38f, 0.45f))
        ->transform()
        ->SetLocalPosition(Vector3(S::ballPosition.x, 0.0f, S::ballPosition.z));
    // The shelf extends towards -x from its origin, with a 1.5 margin at both ends. With
    // shelfParams.y at 2 the box is 9 wide and its object sits 6 left of the origin, so it covers
    // origin.x - 7.5 to origin.x + 1.5.
    Solid("Shelf", root,
          PlayArt::Box(Vector3(-1.5f, 0.0f, -1.0f), Vector3(1.5f + 3.0f * S::shelfParams.y, 0.2f, 1.0f)),
          Color(0.35f, 0.38f, 0.45f))
        ->transform()
        ->SetLocalPosition(Vector3(S::shelfOrigin.x - 3.0f * S::shelfParams.y, 0.0f, S::shelfOrigin.z));

    GameObject* playRoot = GameObject::Create("playRoot", root);

    GameObject* stick = GameObject::Create("Stick", root);
    stick->transform()->SetLocalPosition(S::stickPivot);
    // A stick scene model stands one unit tall on y around its middle: turned to lie along the stick
    // and stretched from a little behind the pivot to the tip.
    GameObject* model = GameObject::Create("StickModel", stick->transform());
    // With a stick length of 5 the centre lies at 2.2 and the model is 5.6 long, so it spans -0.6
    // to 5 and ends exactly at the tip. Position and scale must change together to keep that.
    model->transform()->SetLocalPosition(Vector3(0, 0, (S::kStickLength - kStickTail) / 2.0f));
    model->transform()->SetLocalEulerAngles(Vector3(90, 0, 0));
    // Scale applies before the turn, so length goes on y even though the stick lies along z.
    model->transform()->SetLocalScale(Vector3(kStickGirth, S::kStickLength + kStickTail, kStickGirth));
    GameObject* tip = GameObject::Create("Tip", stick->transform());
    tip->transform()->SetLocalPosition(Vector3(0, 0, S::kStickLength));
    auto* pourEffect = tip->AddComponent<Qent::ParticleSystem>();
    // Effect and sound both stay off at load, since no pour is under way yet.
    pourEffect->playOnAwake = false;
    pourEffect->rateOverTime = 30.0f;
    pourEffect->startLifetime = {0.3f, 0.5f};
    pourEffect->startSpeed = {1.5f, 2.5f};
    pourEffect->startSize = {0.12f, 0.2f};
    pourEffect->startColor = Color(0.4f, 0.8f, 1.0f);
    // Same colour with zero alpha, so drops fade out instead of vanishing.
    pourEffect->endColor = Color(0.4f, 0.8f, 1.0f, 0.0f);
    auto* pourSound = tip->AddComponent<Qent::AudioSource>();
    pourSound->playOnAwake = false;
    pourSound->clip = PourClip();

    for (int i = 0; i < 3; ++i) {
        GameObject* light =
            Solid("PourIndicator", root, PlayArt::Box(Vector3(-0.3f, 0, -0.3f), Vector3(0.3f, 0.5f, 0.3f)),
                  Color(0.3f, 0.85f, 0.45f));
        // The lights stand at -1.5, 0 and +1.5 from the pivot on x. The index is also the slot in
        // the controller's array, so slot 0 is the one at lowest x.
        light->transform()->SetLocalPosition(
            Vector3(S::stickPivot.x - 1.5f + 1.5f * i, 0.0f, S::stickPivot.z + 2.0f));
        play.pourIndicators[i] = Qent::Ref<GameObject>(light);
    }

    play.playRoot = Qent::Ref<GameObject>(playRoot);
    play.stick = Qent::Ref<Qent::Transform>(stick->transform());
    play.stickTip = Qent::Ref<Qent::Transform>(tip->transform());
    play.stickModelHolder = Qent::Ref<Qent::Transform>(model->transform());
    play.pourEffect = Qent::Ref<Qent::ParticleSystem>(pourEffect);
    play.pourSound = Qent::Ref<Qent::AudioSource>(pourSound);
    play.countFont = Qent::Ref<BriskPrefabFont>(Counter("BallCount", root, Vector3(6.0f, 6.5f, -6.0f), 1.4f));
    play.percentFont = Qent::Ref<BriskPrefabFont>(
        Counter("FillPercent", root, S::ballPosition + Vector3(0.0f, 6.8f, -3.0f), 1.1f));

    play.markerAreaMin = S::markerAreaMin;
    play.markerAreaMax = S::markerAreaMax;
    play.ballPosition = S::ballPosition;
    play.pathEnd = S::pathEnd;
    play.liftPosition = S::liftPosition;
    play.shelfOrigin = S::shelfOrigin;
    play.shelfParams = S::shelfParams;
    play.streamSpeed = S::kStreamSpeed;
    play.fillPerLength = S::kFillPerLength;
    play.ballMeshCount = S::kBallMeshCount;
    play.seedSuffix = "";
    play.ballTemplate = PlayTemplates::Ball();
    play.markerTemplate = PlayTemplates::Marker();
    play.streamTemplate = PlayTemplates::Stream();
    play.scoreEffect = PlayTemplates::ScoreEffect();
    play.overflowEffect = PlayTemplates::OverflowEffect();
    play.winEffect = PlayTemplates::WinEffect();
    play.breakEffect = PlayTemplates::BreakEffect();
    return root;
}

}  // namespace QentGame
