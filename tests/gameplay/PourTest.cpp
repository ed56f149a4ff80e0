// Touches becoming pours, streams flowing into the ball, and when a ball is judged.
#include <cmath>

#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "gameplay/LevelRules.h"
#include "gameplay/PlayerGameManager.h"
#include "platform/audio/AudioSource.h"

namespace QentGame::Testing {
namespace {

using Qent::Vector3;

// All cases run in one scene, one after the other, so each has to undo what the previous one left
// behind. A refused press must neither enter the pressing state nor claim the first pour slot.
TEST_F(PlayTest, PressesOutsideAReadyBallStartNoPour) {
    struct Case {
        const char* when;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"during the build",
         [this] {
             // The label is what separates this case from the next: both just start a round, but
             // there it is still empty and the mission card comes up.
             play->shownLevelLabel = "00-01";
             play->StartRound();
         }},
        {"while the mission card shows", [this] { play->StartRound(); }},
        {"during the input cooldown",
         [this] {
             StartAndBuild();
             // Set after StartAndBuild, which clears the cooldown itself. 60 frames easily outlast
             // the single frame of the press.
             GlobalGameHelper::run.inputCooldown = 60;
         }},
        {"while the scale slider is open",
         [this] {
             StartAndBuild();
             play->gameManager->boardInput = -1;
         }},
    };
    for (const Case& c : cases) {
        flow->playPhase = kRoundIdle;
        flow->startEnabled = 1;
        play->shownLevelLabel.clear();
        play->gameManager->boardInput = 1;
        c.arrange();
        Press();
        Frames(1);
        EXPECT_NE(play->pourState, kPourPressing) << c.when;
        EXPECT_EQ(play->pours[0][kPourPhase], kPourUnused) << c.when;
        Release();
        Frames(1);
        GlobalGameHelper::run.inputCooldown = 0;
    }
}

// Each press uses up one slot and hides its indicator. The holds are kept to two frames so that
// the ball is not judged before the fourth press, which finds pourIndex at 3, one past the last
// slot.
TEST_F(PlayTest, AFourthPressStartsNothing) {
    StartAndBuild();
    for (int i = 0; i < 3; ++i) {
        Press();
        Frames(2);
        Release();
        Frames(1);
        EXPECT_FALSE(play->pourIndicators[i]->activeSelf()) << i;
    }
    EXPECT_EQ(play->pourIndex, 3);
    Press();
    Frames(1);
    EXPECT_EQ(play->pourState, kPourSpent);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(play->pourIndicators[i]->activeSelf()) << i;
    Release();
    Frames(1);
    EXPECT_EQ(play->pourState, kPourSpent);  // stays until the ball is judged
}

TEST_F(PlayTest, AStreamReleasedEarlyPoursItsWholeLengthOnceItArrives) {
    StartAndBuild();
    const float pathLength = play->pathSegments.back().to;
    const int held = 12;  // far shorter than the path
    Press();
    Frames(held);
    Release();
    Frames(1);
    // The distance from tail to head is fixed at release: 12 frames at 60 a second are 0.2 s, so
    // the stream is a fifth of streamSpeed long. The extra frame after the release moves both ends
    // and leaves the length alone.
    const float length = play->pours[0][kPourHead] - play->pours[0][kPourTail];
    EXPECT_NEAR(length, held * play->streamSpeed / 60.0f, 1e-3f);
    EXPECT_LT(play->pours[0][kPourHead], pathLength);
    EXPECT_FLOAT_EQ(play->fillAmount, 0.0f);
    RunUntil([&] { return play->pours[0][kPourPhase] == kPourFinished; });
    EXPECT_NEAR(play->pouredLength(), length, 1e-3f);
    EXPECT_NEAR(play->fillAmount, length * play->fillPerLength, 1e-3f);
    EXPECT_EQ(flow->playPhase, kRoundPlaying);  // below target with pours left: not lost
    EXPECT_EQ(play->pourState, kPourReady);
}

// Passing 100 percent does not end the round by itself while the pointer is down, because the held
// stream still counts as in flight. The loss comes once the released stream has run out.
TEST_F(PlayTest, AnEndlessHoldOverfillsPulsesAndEndsOnRelease) {
    StartAndBuild();
    Press();
    ASSERT_TRUE(RunUntil([&] { return play->fillPercent >= 100.0f; }, 2000));
    Frames(5);
    EXPECT_GT(play->fillPercent, 100.0f);
    EXPECT_EQ(flow->playPhase, kRoundPlaying);  // still in flight while held
    EXPECT_EQ(play->ballBody->fullPulse != 0, true);
    EXPECT_NE(play->ball->transform()->localScale(), play->ballScale);
    // fillPercent may go above 100, but the level shown in the ball stops at 1.
    EXPECT_FLOAT_EQ(play->ballBody->fillLevel, 1.0f);
    EXPECT_FALSE(std::isnan(play->ballBody->fillLevel));
    // 360 degrees a second while overfull.
    const Qent::Quaternion before = play->ball->transform()->localRotation();
    Frames(1);
    EXPECT_NEAR(Qent::Quaternion::Angle(before, play->ball->transform()->localRotation()), 6.0f, 0.05f);
    Release();
    ASSERT_TRUE(RunUntil([&] { return flow->playPhase != kRoundPlaying; }, 600));
    EXPECT_EQ(Score(), 0);
    EXPECT_FALSE(play->ball->activeSelf());
}

// Pour waits for each stream to finish, so the ball is weighed after every pour with nothing left
// in flight. Being short of the target costs the round when no pour remains.
TEST_F(PlayTest, AnUnderfilledBallIsLostOnlyAfterItsThirdPour) {
    StartAndBuild();
    for (int i = 0; i < 3; ++i) {
        Pour(3);
        if (i < 2) {
            EXPECT_EQ(flow->playPhase, kRoundPlaying) << "after pour " << i;
        }
    }
    EXPECT_EQ(flow->playPhase, kRoundOver);
    EXPECT_EQ(Score(), 0);
}

TEST_F(PlayTest, AHeldPourThatReachesTheTargetScoresWhenItsStreamIsIn) {
    StartAndBuild();
    // The frame count depends on the capacity and speed of the current ball, so the ball must be
    // built first. It is rounded to whole frames, hence a range for the final fill instead of
    // exactly 95.
    Pour(FramesFor(95.0f));
    EXPECT_EQ(Score(), 1);
    EXPECT_GE(play->ballBody->finalFill, 90.0f);
    EXPECT_LT(play->ballBody->finalFill, 100.0f);
}

TEST_F(PlayTest, TwoStreamsFinishingInOneFrameGiveOneJudgement) {
    StartAndBuild();
    const float end = play->pathSegments.back().to;
    // The ball is already at 93 percent and both streams lie within 0.02 of the end, so they run
    // out in the same frame. Judging once per stream would give a score of 2.
    play->fillAmount = 0.93f * play->capacity;
    play->pours[0] = {kPourTravelling, end - 0.01f, end};
    play->pours[1] = {kPourTravelling, end - 0.02f, end};
    play->pourIndex = 2;
    Frames(1);
    EXPECT_EQ(Score(), 1);
    EXPECT_EQ(play->pourState, kPourNoBall);
    Frames(1);
    EXPECT_EQ(Score(), 1);
}

TEST_F(PlayTest, PourSoundFollowsTheSoundSettingAndStopsWithTheRound) {
    StartAndBuild();
    Qent::AudioSource* source = play->pourSound.Get();
    ASSERT_NE(source, nullptr);
    Press();
    Frames(2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop);
    Release();
    Frames(1);
    // Without the loop the clip plays out instead of being cut off at the release.
    EXPECT_FALSE(source->loop);

    SoundManager::Instance->soundState = SoundManager::kSoundAllOff;
    Press();
    Frames(2);
    EXPECT_TRUE(source->mute || !source->isPlaying());
    // The round ends while the pour is held: the sound stops with it.
    play->fillPercent = 10.0f;
    // 10 percent is below the target, so a final check loses the round although the pointer is
    // still down.
    play->JudgeFill(FillCheck::kFinal);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->loop);
    Release();
}

TEST_F(PlayTest, AnOddBallSpinsTheOtherWay) {
    StartAndBuild();
    // DeltaAngle gives the signed shortest turn, so the wrap at 360 does not flip the result: from
    // 359 to 1 is +2, not -358.
    const auto spinOf = [&] {
        const float before = play->ball->transform()->localEulerAngles().y;
        Frames(1);
        return Qent::Mathf::DeltaAngle(before, play->ball->transform()->localEulerAngles().y);
    };
    EXPECT_EQ(play->ballBody->spinDirection, 1);
    EXPECT_GT(spinOf(), 0.0f);
    play->fillPercent = 95.0f;
    // A settled check at 95 percent accepts the ball and brings the next one, whose serial is 1
    // and therefore odd.
    play->JudgeFill(FillCheck::kSettled);
    ASSERT_TRUE(RunUntil([&] { return play->pourState == kPourReady; }));
    EXPECT_EQ(play->ballBody->serial, 1);
    EXPECT_EQ(play->ballBody->spinDirection, -1);
    EXPECT_LT(spinOf(), 0.0f);
}

}  // namespace
}  // namespace QentGame::Testing
