// The per-frame step of PlayerController: touches become pours, streams travel along the path,
// what reaches the ball's mouth fills it, and the ball is judged when its streams have run out.
#include "gameplay/BlockManager.h"
#include "gameplay/LevelRules.h"
#include "gameplay/PlayerController.h"
#include "gameplay/PlayerGameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/EventSystem.h"
#include "shell/GlobalGameHelper.h"
#include "shell/FlowPort.h"
#include "shell/SoundManager.h"

namespace QentGame {

using Qent::Vector3;

namespace {

// Length of one half-beat of the full ball's pulse: ApplyOutcome flips the direction each time
// fullTime reaches it.
constexpr float kFullPulseSeconds = 0.15f;

// A missing SoundManager counts as sound on, so the pour loop still plays without one.
bool SoundAllOff() {
    const SoundManager* sound = SoundManager::Instance.Get();
    return sound && sound->soundState == SoundManager::kSoundAllOff;
}

}  // namespace

// Pours advance only in MainScene during the playing phase and while there is a ball; otherwise
// streams, fill and spin stand still.
void PlayerController::Update() {
    if (!Instance) Instance = Qent::Ref<PlayerController>(this);
    FlowPort* flow = FlowPort::Instance.Get();
    if (!flow || Qent::SceneManager::GetActiveSceneName() != "MainScene" || flow->playPhase != kRoundPlaying) return;
    if (flow->playPhase == kRoundPlaying && pourState != kPourNoBall) StepPours(Qent::Time::deltaTime());
}

// The order matters: touches change the pour table first, Step then moves the streams, and
// ApplyFill books the inflow before ApplyOutcome judges it. That way the last bit of a stream
// counts in the verdict of the same step.
void PlayerController::StepPours(float dt) {
    const PlayerGameManager* slider = gameManager.Get();
    // Without a slider manager the board accepts taps, as if the panel were closed.
    const int boardInput = slider ? slider->boardInput : 1;
    // A press on a panel, popup or button (the hint, the board-size slider's) belongs to the
    // interface, never to the board.
    if (GlobalGameHelper::run.inputCooldown < 1 && boardInput > 0 && Qent::Input::GetMouseButtonDown(0) &&
        pourState == kPourReady && Qent::EventSystem::pressed() == nullptr && !Qent::EventSystem::IsPointerOverGameObject()) {
        // Pours 0 to 2 are the three rows of the table. A press after the third only marks the
        // pours as spent, which also keeps pourIndex inside the table.
        if (pourIndex > 2) {
            pourState = kPourSpent;
        } else {
            pourState = kPourPressing;
            if (pourEffect) pourEffect->Play();
            // A new stream starts with no length at the start of the path: tail and head are both
            // 0.
            pours[pourIndex] = {kPourHeld, 0.0f, 0.0f};
            if (pourIndicators[pourIndex]) pourIndicators[pourIndex]->SetActive(false);
            if (Qent::AudioSource* source = pourSound.Get()) {
                source->loop = true;
                source->mute = SoundAllOff();
                if (!source->mute) source->Play();
            }
        }
    }

    if (Qent::Input::GetMouseButtonUp(0) && pourState == kPourPressing) {
        // From here on PourFlow::Step moves both ends, so the stream keeps the length it had at
        // release.
        if (pourIndex <= 2) pours[pourIndex][kPourPhase] = kPourTravelling;
        // The current play of the loop runs out on its own.
        if (pourSound) pourSound->loop = false;
        pourState = kPourReady;
        ++pourIndex;
        if (pourEffect) pourEffect->Stop();
    } else if (pourState == kPourPressing) {
        // While held, only the head moves and the tail stays at the source. Step leaves held rows
        // in place, so this is their one advance per frame; on the release frame this branch is
        // skipped and Step does the moving.
        pours[pourIndex][kPourHead] += dt * streamSpeed;
    }

    const FlowResult flowStep = PourFlow::Step(pours, spans_, dt * streamSpeed, pieceSpans_);
    ApplyPieceSpans();
    ApplyFill(flowStep.inflow, dt);
    ApplyOutcome(flowStep, dt);
}

void PlayerController::ApplyPieceSpans() {
    const size_t segmentCount = pathSegments.size();
    // Spans are stored pour by pour, one per segment, so three full rows are needed before they
    // can be indexed below.
    if (pieceSpans_.size() < segmentCount * 3) return;
    for (size_t j = 0; j < 3; ++j) {
        for (size_t s = 0; s < segmentCount; ++s) {
            const PathSegment& segment = pathSegments[s];
            Qent::GameObject* piece = segment.pieces[j].Get();
            if (!piece) continue;
            const PieceSpan& span = pieceSpans_[j * segmentCount + s];
            if (!span.visible) {
                if (piece->activeSelf()) piece->SetActive(false);
                continue;
            }
            // Share of the segment that lies before the visible part. With from 2, length 4 and a
            // at 3, t is 0.25 and the piece starts a quarter of the way along. A segment of no
            // length uses its start.
            const float t = segment.length > 0.0f ? (span.a - segment.from) / segment.length : 0.0f;
            Qent::Transform* pt = piece->transform();
            pt->SetLocalPosition(segment.start + (segment.end - segment.start) * t);
            if (!piece->activeSelf()) piece->SetActive(true);
            const Qent::GameObject* first = segment.pieces[0].Get();
            // Thickness comes from the first pour's piece, so the three streams look alike; only
            // z, the length along the path, changes with the span.
            const Vector3 base = first ? first->transform()->localScale() : pt->localScale();
            pt->SetLocalScale(Vector3(base.x, base.y, span.b - span.a));
        }
    }
}

// Turns stream length into fill and picks the ball's spin for this frame: 15 degrees per second at
// rest, 90 while liquid enters, 360 while it enters a full ball. The rate falls back to 15 on the
// first frame without inflow.
void PlayerController::ApplyFill(float inflow, float dt) {
    spinRate_ = 15.0f;
    if (inflow > 0.0f) {
        fillAmount += inflow * fillPerLength;
        pouredLength_ += inflow;
        const float levelShown = LevelRules::FillLevel(fillAmount, capacity, ballWidth, ballHeight);
        if (ballBody) ballBody->SetFillLevel(levelShown);
        fillPercent = LevelRules::FillPercent(fillAmount, capacity);
        ShowFillPercent();
        // The help has done its job once the ball is more than half full; clearing the flag keeps
        // HidePanel from being called on later frames.
        if (helpActive && fillPercent > 50.0f) {
            helpActive = false;
            if (FlowPort* flow = FlowPort::Instance.Get()) flow->HidePanel(Panel::kHelp);
        }
        spinRate_ = fillPercent >= 100.0f ? 360.0f : 90.0f;
    }
    if (ball && ballBody) {
        ball->transform()->Rotate(
            Vector3(0.0f, spinRate_ * dt * static_cast<float>(ballBody->spinDirection), 0.0f),
            Qent::Space::Self);
    }
}

// A full ball pulses and waits for its streams; a ball that is not full is judged whenever the
// streams on the path have run out.
void PlayerController::ApplyOutcome(const FlowResult& flowStep, float dt) {
    if (fillPercent >= 100.0f) {
        if (BlockManager* body = ballBody.Get()) {
            // Zero means the pulse has not begun, so the sound plays once. Afterwards the value
            // only switches between 1 and -1.
            if (body->fullPulse == 0) {
                body->fullPulse = 1;
                body->fullTime = 0.0f;
                if (SoundManager* sound = SoundManager::Instance.Get()) {
                    sound->PlaySound(sound->fullSound, false, true, 1.0f);
                }
            }
            body->fullTime += dt;
            if (body->fullTime >= kFullPulseSeconds) {
                // Keeping the remainder instead of resetting to 0 holds the beat steady at uneven
                // frame rates.
                body->fullTime -= kFullPulseSeconds;
                body->fullPulse = -body->fullPulse;
            }
            if (ball) {
                // The size moves up to a fifth away from ballScale. At fullTime 0.075 the factor
                // is 1.1 with a pulse of 1 and 0.9 with -1.
                ball->transform()->SetLocalScale(ballScale + ballScale * 0.2f * body->fullTime /
                                                                 kFullPulseSeconds *
                                                                 static_cast<float>(body->fullPulse));
            }
        }
        // A stream that leaves the path in this step still counts as active, so the round ends one
        // step after the last one is gone.
        if (flowStep.active == 0) StartEndRound();
        return;
    }
    // Unused pours count as live, so this is reached only when all three have been poured and have
    // run out.
    if (flowStep.live == 0) {
        // Otherwise pours remain, and the check runs in the step where the last streams on the
        // path finish together, unless the player is already pressing again.
        JudgeFill(FillCheck::kFinal);
    } else if (flowStep.active > 0 && flowStep.finished == flowStep.active && pourState != kPourPressing) {
        JudgeFill(FillCheck::kSettled);
    }
}

// Cuts the sound off at once, unlike a normal release, which lets the current play run out.
void PlayerController::StopPourFeedback() {
    if (Qent::AudioSource* source = pourSound.Get()) {
        source->loop = false;
        source->Stop();
    }
    if (pourEffect) pourEffect->Stop();
}

}  // namespace QentGame
