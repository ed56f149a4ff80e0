#include "content/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ar/XARController.h"
#include "content/Content.h"
#include "gameplay/LevelRules.h"
#include "gameplay/PlayerController.h"
#include "gameplay/PlayerGameManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/GlobalGameHelper.h"
#include "flow/MainController.h"

namespace QentGame {

using Qent::Vector2;

namespace {

// Frames the intro gets to wake the managers before the bot moves on.
constexpr int kIntroFrames = 30;
// A scoring window that holds fewer frame counts than this is reached by a long pour that falls this many
// frames short of the target, then a short last pour planned from the fill it left: the float sums of a
// long pour drift from the plan (by far less than a frame), while the short one starts from the real fill.
constexpr int kNarrowWindowFrames = 3;
constexpr int kShortFallFrames = 2;

Vector2 ScreenCentre() {
    return Vector2(static_cast<float>(Qent::Screen::width()) * 0.5f,
                   static_cast<float>(Qent::Screen::height()) * 0.5f);
}

// Why the bot gives a ball away: whoever runs it learns that no timing scores it at this frame time.
void ReportUnscorable(const BallNumbers& ball, float dt) {
    std::printf(
        "autoplay: a ball no timing can score at %.0f frames a second: one frame pours %.3f%% of it, and it "
        "scores from %.2f%% to below 100%%; it is overfilled\n",
        dt > 0.0f ? 1.0f / dt : 0.0f, LevelRules::FillPercent(ball.perFrame, ball.capacity),
        ball.targetPercent);
    std::fflush(stdout);
}

}  // namespace

int AutoplayBot::HoldFrames(float fillPercentWanted, float fillAmount, float capacity, float fillPerLength,
                            float streamSpeed, float dt) {
    const float perFrame = streamSpeed * dt * fillPerLength;
    if (!(perFrame > 0.0f) || !(capacity > 0.0f)) return 0;
    const float amountWanted = fillPercentWanted / 100.0f * capacity - fillAmount;
    if (amountWanted <= 0.0f) return 0;
    return static_cast<int>(std::lround(amountWanted / perFrame));
}

void BotFinger::Tap(const Vector2& screen) {
    Qent::InputFeed::PointerDown(screen.x, screen.y);
    Qent::InputFeed::PointerUp(screen.x, screen.y);
}

bool BotFinger::TapButton(const char* name) {
    Qent::GameObject* go = Qent::GameObject::Find(name);
    if (!go || !go->activeInHierarchy()) return false;
    auto* rect = dynamic_cast<Qent::RectTransform*>(go->transform());
    Qent::Canvas* canvas = go->GetComponentInParent<Qent::Canvas>();
    if (!rect || !canvas) return false;
    Qent::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    Tap(canvas->WorldToScreen((corners[0] + corners[2]) * 0.5f));
    return true;
}

bool BotFinger::AnswerPopupLater() {
    return TapButton("LaterButton");
}

void AutoplayBot::Update() {
    const int frame = Qent::Time::frameCount();
    if (frame < idleUntil_) return;
    const std::string scene = Qent::SceneManager::GetActiveSceneName();
    if (scene != "MainScene") {
        // The intro moves on by its own buttons when it has them; otherwise the bot goes to play.
        if (++introFrames_ < kIntroFrames) return;
        if (!BotFinger::TapButton("PlayButton") && !BotFinger::TapButton("StartButton"))
            Qent::SceneManager::LoadScene("MainScene");
        introFrames_ = 0;
        idleUntil_ = frame + kIntroFrames;
        return;
    }
    if (PlayerController* play = PlayerController::Instance.Get()) PlayMainScene(*play);
}

void AutoplayBot::PlayMainScene(PlayerController& play) {
    const int frame = Qent::Time::frameCount();
    MainController* flow = MainController::Instance.Get();
    if (!flow) return;

    // A hold in progress ends on its frame, whatever else shows.
    if (hand_.Step(play, -1.0f)) return;

    if (flow->playPhase != kRoundPlaying) {
        // Round over: the underfill overlay waits for a tap, the result offers the next round.
        if (play.missionOverlay && play.missionOverlay->activeInHierarchy()) {
            BotFinger::Tap(ScreenCentre());
            idleUntil_ = frame + 5;
            return;
        }
        if (flow->state == kStateResult && !resultSeen_) {
            resultSeen_ = true;
            if (play.roundWon) {
                ++roundsWon;
            } else {
                ++roundsLost;
            }
            status =
                "result after " + std::to_string(roundsWon) + " won, " + std::to_string(roundsLost) + " lost";
            // The bot's report is what --autoplay was asked for: it prints whatever the log level.
            std::printf("autoplay: %s\n", status.c_str());
            std::fflush(stdout);
            if (roundsWon >= roundsToWin || roundsLost > 3) {
                if (quitWhenDone && Qent::Engine::Current()) Qent::Engine::Current()->Quit();
                idleUntil_ = frame + 1000000;
                return;
            }
        }
        if (PlaceInAR(*flow)) return;
        if (flow->startEnabled > 0) {
            if (BotFinger::AnswerPopupLater()) {
                idleUntil_ = frame + 30;
                return;
            }
            resultSeen_ = false;
            if (!BotFinger::TapButton("NextButton")) BotFinger::TapButton("PlayButton");
            idleUntil_ = frame + 5;
        }
        return;
    }

    if (play.missionOverlay && play.missionOverlay->activeInHierarchy()) {
        BotFinger::Tap(ScreenCentre());
        idleUntil_ = frame + 5;
        return;
    }
    hand_.Step(play, PourHand::ScoringFill(play, aimFraction));
}

float PourHand::ScoringFill(const PlayerController& play, float aimFraction) {
    const float target = play.targetPercent;
    return target + (100.0f - target) * aimFraction;
}

void PourHand::Release() {
    if (pressFrame_ < 0) return;
    const Vector2 at = ScreenCentre();
    Qent::InputFeed::PointerUp(at.x, at.y);
    pressFrame_ = -1;
    idleUntil_ = Qent::Time::frameCount() + 2;
}

PourPlan PourHand::PlanScoring(const BallNumbers& ball, float aimPercent, int poursLeft) {
    if (!(ball.perFrame > 0.0f) || !(ball.capacity > 0.0f) || poursLeft < 1) return {};
    const auto percentAfter = [&](int frames) {
        return LevelRules::FillPercent(ball.fillAmount + static_cast<float>(frames) * ball.perFrame,
                                       ball.capacity);
    };
    const auto scores = [&](int frames) {
        return LevelRules::Scores(percentAfter(frames), ball.targetPercent);
    };
    // A ball at 100 already is lost; more stream would only keep its round from ending.
    if (percentAfter(0) >= 100.0f) return {0, false};
    // The least hold that reaches the target (a pour holds one frame at least), found from an estimate a
    // frame early.
    const float missing = ball.targetPercent / 100.0f * ball.capacity - ball.fillAmount;
    int first = std::max(1, static_cast<int>(missing / ball.perFrame) - 1);
    while (percentAfter(first) < ball.targetPercent) ++first;
    int last = first - 1;
    while (scores(last + 1)) ++last;
    if (last - first + 1 < kNarrowWindowFrames && poursLeft > 1 && first > kShortFallFrames)
        return {first - kShortFallFrames, true};
    // No count scores: the least that reaches the target reaches 100 too, so it is the least overfill.
    if (last < first) return {first, false};
    const float aimed = (aimPercent / 100.0f * ball.capacity - ball.fillAmount) / ball.perFrame;
    return {std::clamp(static_cast<int>(std::lround(aimed)), first, last), true};
}

bool PourHand::Step(PlayerController& play, float fillPercentWanted) {
    const int frame = Qent::Time::frameCount();
    if (pressFrame_ >= 0) {
        if (frame >= releaseFrame_) {
            const Vector2 at = ScreenCentre();
            Qent::InputFeed::PointerUp(at.x, at.y);
            pressFrame_ = -1;
            idleUntil_ = frame + 2;
        }
        return pressFrame_ >= 0 || frame < idleUntil_;
    }
    if (frame < idleUntil_ || fillPercentWanted < 0) return false;
    const PlayerGameManager* slider = play.gameManager.Get();
    const bool boardTakesTaps = !slider || slider->boardInput > 0;
    if (play.pourState != kPourReady || play.pourIndex > 2 || GlobalGameHelper::run.inputCooldown > 0 || !boardTakesTaps)
        return false;
    // Wait until earlier streams have poured in, so the fill the hold starts from is final.
    for (int i = 0; i < play.pourIndex; ++i) {
        if (play.pours[i][kPourPhase] == kPourTravelling) return false;
    }
    const float dt = Qent::Time::deltaTime();
    int frames = 0;
    if (fillPercentWanted >= 100.0f) {
        frames = AutoplayBot::HoldFrames(fillPercentWanted, play.fillAmount, play.capacity,
                                         play.fillPerLength, play.streamSpeed, dt);
    } else {
        const BallNumbers ball{play.fillAmount, play.capacity, play.streamSpeed * dt * play.fillPerLength,
                               play.targetPercent};
        const PourPlan plan =
            PlanScoring(ball, fillPercentWanted, LevelRules::kPoursPerBall - play.pourIndex);
        if (!plan.scores && plan.frames > 0) ReportUnscorable(ball, dt);
        frames = plan.frames;
    }
    if (frames <= 0) return false;
    const Vector2 at = ScreenCentre();
    Qent::InputFeed::PointerDown(at.x, at.y);
    pressFrame_ = frame;
    releaseFrame_ = frame + frames;
    return true;
}

bool AutoplayBot::PlaceInAR(const MainController& flow) {
    const XARController* ar = XARController::Instance.Get();
    if (ar == nullptr || !ar->inAR) return false;
    // A board placed once carries every round after it; until then the ready panel is out of sight.
    if (flow.state != kStateReady || !ar->arStarted) return false;
    const bool placed =
        ar->arMode == 1 ? ar->boardPlaced : ar->currentTarget && ar->currentTarget != ar->previousTarget;
    if (placed) return false;
    const int frame = Qent::Time::frameCount();
    if (ar->arMode == 1) {
        // A tap on the desk under the middle of the view anchors the board there.
        BotFinger::Tap(ScreenCentre());
        idleUntil_ = frame + 10;
    } else {
        // The picture must be seen well enough before the place button builds a target from it.
        if (ar->frameQualityLevel > 0) BotFinger::TapButton("Place");
        idleUntil_ = frame + 30;
    }
    return true;
}

bool InstallAutoplay() {
    Qent::GameObject* go = Qent::GameObject::Create("AutoplayBot");
    Qent::DontDestroyOnLoad(go);
    go->AddComponent<AutoplayBot>();
    Qent::Log("autoplay: the bot plays");
    return true;
}

}  // namespace QentGame
