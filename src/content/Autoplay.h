#pragma once
// The autoplay bot: plays the real scenes with synthetic pointer input only. It presses play,
// dismisses the mission card, and holds each pour exactly as long as the ball needs, worked out
// from the level play's public numbers (stream speed, fill per length, capacity, target percent).
// In the AR view it first places the board.
#include <string>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace QentGame {

class MainController;
class PlayerController;

// The bots' finger on the interface: taps where a player would, so the scene's own event system decides
// what is hit. Shared by the single-player bot and the match bot.
struct BotFinger {
    static void Tap(const Qent::Vector2& screen);
    // Taps the middle of a shown button of that name; false when none shows.
    static bool TapButton(const char* name);
    // A pop-up over the game (the rating request) is answered "later", so it never stands between a bot
    // and the board. True when there was one to answer.
    static bool AnswerPopupLater();
};

// A ball as the hand sees it before a pour.
struct BallNumbers {
    float fillAmount = 0.0f;
    float capacity = 0.0f;
    float perFrame = 0.0f;       // amount one held frame pours: stream speed x frame time x fill per length
    float targetPercent = 0.0f;  // the ball scores from here up to, not including, 100
};

struct PourPlan {
    int frames = 0;      // frames to hold now; 0 for no pour
    bool scores = true;  // false: no number of held frames leaves this ball in its scoring window
};

// The bot's hand on the board: presses, holds each pour as long as the ball needs to reach the fill it is
// asked for, and releases. Shared by the single-player bot and the match bot.
class PourHand {
public:
    // One frame of play: ends a hold that is due, else starts the next pour towards `fillPercentWanted`
    // when the board takes one (a scoring fill below 100, or an overfill at 100 or more). True while a
    // press is held.
    bool Step(PlayerController& play, float fillPercentWanted);
    bool Holding() const { return pressFrame_ >= 0; }
    // The fill the bot aims at on a ball it means to score: `aimFraction` of the way from the target to 100.
    static float ScoringFill(const PlayerController& play, float aimFraction);
    // The next pour of a ball the bot means to score, as near `aimPercent` as whole frames allow. Every
    // pour is a whole number of frames, so a window narrower than a frame's worth may hold no total at
    // all: then the plan says so and overfills the ball by the least pour, which ends the round at once
    // instead of leaving the ball waiting. A window only a few frames wide is reached in two pours: a
    // long one that stops two frames short of the target and, once it is in and the real fill is known,
    // a short last one; a ball with no scoring total is found so from that real fill too.
    static PourPlan PlanScoring(const BallNumbers& ball, float aimPercent, int poursLeft);
    // Lets go of a held press at once (the round ended under it).
    void Release();

private:
    int pressFrame_ = -1;    // frame in which the press was sent
    int releaseFrame_ = -1;  // frame in which to send the release
    int idleUntil_ = 0;      // next frame in which the hand acts
};

class AutoplayBot : public Qent::Component {
public:
    // Fill the bot aims at inside the scoring window: this far from the target towards 100.
    float aimFraction = 0.5f;
    // Rounds the bot plays before it stops (each win moves to the next level).
    int roundsToWin = 1;
    // Quits the program once the last round's result shows.
    bool quitWhenDone = true;

    int roundsWon = 0;
    int roundsLost = 0;
    std::string status;

    void Update() override;

    // Frames to hold one pour so that `fillPercentWanted` is reached from `fillAmount`; the stream
    // grows by streamSpeed x dt on every held frame, and all of it ends up in the ball.
    static int HoldFrames(float fillPercentWanted, float fillAmount, float capacity, float fillPerLength,
                          float streamSpeed, float dt);

private:
    void PlayMainScene(PlayerController& play);
    // In the AR view before a board carries a round: places it (a tap on the desk, or the place button
    // once the picture is in view). False when there is nothing to place.
    bool PlaceInAR(const MainController& flow);

    PourHand hand_;
    int idleUntil_ = 0;  // next frame in which the bot acts
    int introFrames_ = 0;
    bool resultSeen_ = false;
};

}  // namespace QentGame
