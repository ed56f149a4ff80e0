// Starting, judging, scoring and continuing rounds in the real main scene.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "gameplay/LevelRules.h"
#include "net/PlayerP2PNet.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace QentGame::Testing {
namespace {

using Qent::Vector3;

// Drives the real main scene through its controller without simulating a pour: a test writes a
// world record or phase fields, calls StartRound, then sets fillPercent by hand and passes it to
// JudgeFill. The controller `play` and the flow object `flow` share the round's state, so the
// tests read the outcome from both. StartRound acts when the phase is not playing and startEnabled
// is 1. A new ball is built over several frames, so tests wait for kPourReady before they judge
// it.
TEST_F(PlayTest, RoundTakesItsLabelTargetAndSeedFromTheWorldRecord) {
    struct Case {
        int world, level;
        const char* label;
        float target;
    };
    // The target is 90 plus 0.1 for each level after the first, whatever the world: level 5 gives
    // 90 + 4 * 0.1 = 90.4 and level 100 gives 99.9. Both label numbers are padded to two digits,
    // but level 100 keeps its third.
    for (const Case& c : {Case{0, 1, "00-01", 90.0f}, Case{0, 2, "00-02", 90.1f}, Case{2, 5, "02-05", 90.4f},
                          Case{3, 100, "03-100", 99.9f}}) {
        // Arguments are world, current level, reached level and attempts.
        WriteRecord(c.world, c.level, c.level, 0);
        // The previous pass left the phase at playing and startEnabled at 0, and StartRound would
        // refuse on either, so both are put back for each case.
        flow->playPhase = kRoundIdle;
        flow->startEnabled = 1;
        play->StartRound();
        EXPECT_EQ(play->levelLabel->text, c.label);
        EXPECT_FLOAT_EQ(play->targetPercent, c.target) << c.label;
        EXPECT_EQ(play->run.scoreTarget, 1000);
        // The text is compared exactly, trailing space included. The ball is generated from this
        // seed, so a change of even one character would give other balls for the same level.
        EXPECT_EQ(play->roundSeed, "world: " + std::to_string(c.world) + ", level " +
                                       std::to_string(c.level) + ", packId " + GlobalGameHelper::run.packId +
                                       " ");
        EXPECT_EQ(flow->playPhase, kRoundPlaying);
        EXPECT_EQ(flow->startEnabled, 0);
        EXPECT_EQ(flow->state, kStateInRound);
    }
}

// StartRound compares the new label with shownLevelLabel: a different label opens the card and
// holds the build back, an equal one starts the build at once.
TEST_F(PlayTest, MissionCardShowsOnlyForANewLabel) {
    WriteRecord(2, 5, 5, 0);
    play->StartRound();
    EXPECT_TRUE(play->missionOverlay->activeSelf());
    EXPECT_EQ(play->missionLevelText->text, "02-05");
    EXPECT_FALSE(play->buildRunning());  // the build waits for the tap
    play->DismissMissionCard();
    EXPECT_FALSE(play->missionOverlay->activeSelf());
    EXPECT_TRUE(play->buildRunning());
    // The first build has to finish here, otherwise a running build further down could be the old
    // one.
    RunUntil([&] { return play->pourState == kPourReady; });

    flow->playPhase = kRoundOver;
    flow->startEnabled = 1;
    play->StartRound();  // same label: straight to the ball
    EXPECT_FALSE(play->missionOverlay->activeSelf());
    EXPECT_TRUE(play->buildRunning());

    flow->playPhase = kRoundOver;
    flow->startEnabled = 1;
    play->shownLevelLabel.clear();  // what the restart button does
    play->StartRound();
    EXPECT_TRUE(play->missionOverlay->activeSelf());
}

// Two separate refusals: first the phase is playing, then the phase is over but startEnabled is
// still 0. In both cases the ball that stands ready must stay as it is.
TEST_F(PlayTest, RoundRefusesToStartWhileThePhaseForbidsIt) {
    StartAndBuild();
    const std::string seed = play->roundSeed;
    play->StartRound();  // playPhase is 1
    EXPECT_EQ(play->pourState, kPourReady);
    flow->playPhase = kRoundOver;
    flow->startEnabled = 0;
    play->StartRound();
    EXPECT_EQ(play->pourState, kPourReady);
    EXPECT_EQ(play->roundSeed, seed);
}

TEST_F(PlayTest, OnlyTheReachedLevelCountsAnAttempt) {
    struct Case {
        int current, reached, attempts, expected;
    };
    // An attempt is added at the start of the round, and only if the current level equals the
    // reached one. Replaying level 3 with 5 reached keeps 2 attempts, while playing 5 with 5
    // reached turns 2 into 3.
    for (const Case& c : {Case{3, 5, 2, 2}, Case{5, 5, 2, 3}, Case{1, 1, 0, 1}}) {
        WriteRecord(0, c.current, c.reached, c.attempts);
        flow->playPhase = kRoundIdle;
        flow->startEnabled = 1;
        play->StartRound();
        EXPECT_EQ(GlobalHelper::GetWorldRecord(0).attempts, c.expected) << c.current << "/" << c.reached;
    }
}

TEST_F(PlayTest, AFullBallNeverScoresAndEndsTheRoundAsAnOverfill) {
    StartAndBuild();
    // 100 lies above even the highest target in the label test, 99.9, so a plain comparison with
    // the target would score it. The full ball has to be ruled out separately.
    play->fillPercent = 100.0f;
    // kSettled judges a fill while pours remain and can leave the round open; kFinal must decide
    // it. The same 100 percent is therefore judged twice with different results.
    play->JudgeFill(FillCheck::kSettled);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(flow->playPhase, kRoundPlaying);  // a pour is left: not judged lost yet
    play->JudgeFill(FillCheck::kFinal);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(flow->playPhase, kRoundOver);
    EXPECT_FALSE(play->ball->activeSelf());  // the overfilled ball is hidden
    EXPECT_EQ(ChildrenNamed("OverflowEffect"), 1);
}

TEST_F(PlayTest, AScoredBallCelebratesAndMovesToTheShelfButTheFifthOnlyWins) {
    StartAndBuild();
    SoundManager* sound = SoundManager::Instance.Get();
    ASSERT_NE(sound, nullptr);
    for (int ball = 1; ball <= 5; ++ball) {
        // JudgeFill on a scored ball starts the build of the next one, so each pass must wait
        // until that ball can be poured into.
        ASSERT_TRUE(RunUntil([&] { return play->pourState == kPourReady; })) << "ball " << ball;
        const Vector3 start = play->ball->transform()->localPosition();
        // Effects and sounds of earlier balls may still be counted, so the checks use the
        // difference made by this one judgement.
        const int effectsBefore = ChildrenNamed("ScoreEffect");
        const int soundsBefore = sound->scoreSound.simultaneousPlayCount;
        play->fillPercent = 95.0f;
        play->JudgeFill(FillCheck::kSettled);
        EXPECT_EQ(Score(), ball);
        const bool last = ball == 5;
        EXPECT_EQ(ChildrenNamed("ScoreEffect") - effectsBefore, last ? 0 : 1) << "ball " << ball;
        EXPECT_EQ(sound->scoreSound.simultaneousPlayCount - soundsBefore, last ? 0 : 1) << "ball " << ball;
        EXPECT_EQ(play->roundWon, last);
        if (last) {
            // The pointer is kept before frames run, so the check stays on the winning object
            // whatever play->ball refers to later.
            Qent::GameObject* winner = play->ball.Get();
            Frames(40);
            EXPECT_EQ(winner->transform()->localPosition(), start);  // no shelf move for the winner
            EXPECT_EQ(ChildrenNamed("WinEffect"), 1);
        } else {
            BlockManager* body = play->ballBody.Get();
            // A scored body is put into state -1 and keeps the percentage it was judged with,
            // independent of fillPercent, which the next ball reuses.
            EXPECT_EQ(body->state, -1);
            EXPECT_FLOAT_EQ(body->finalFill, 95.0f);
            Qent::GameObject* scored = play->ball.Get();
            // play->ball moves on to a new object once the next ball is made; the scored one lives
            // on and is followed through its own pointer.
            RunUntil([&] { return play->ball.Get() != scored; });
            Frames(30);
            // Each scored ball sits one step of shelfParams.y further towards negative x: ball 1
            // at the origin, ball 3 two steps away. The comparison is exact, so the move has to
            // end on the slot and not merely near it.
            const Vector3 shelf = play->shelfOrigin - Vector3(play->shelfParams.y * (ball - 1), 0, 0);
            EXPECT_EQ(scored->transform()->localPosition(), shelf) << "ball " << ball;
        }
    }
    EXPECT_EQ(flow->playPhase, kRoundOver);
    // The phase is over at once, but the result state follows some frames later.
    RunUntil([&] { return flow->state == kStateResult; }, 120);
    EXPECT_EQ(flow->state, kStateResult);
}

TEST_F(PlayTest, ContinueRebuildsTheLostBallExactly) {
    WriteRecord(1, 3, 3, 0);
    StartAndBuild();
    // Two scored balls first, so that the lost one is the third and the kept score of 2 can be
    // told from a reset.
    for (int i = 0; i < 2; ++i) {
        play->fillPercent = 95.0f;
        play->JudgeFill(FillCheck::kSettled);
        ASSERT_TRUE(RunUntil([&] { return play->pourState == kPourReady; }));
    }
    // Everything that gives the ball its shape is copied before the loss: markers, scale, vertex
    // count and one sample vertex. Equality after the continue requires the rebuild to repeat the
    // same random choices.
    const std::vector<Vector3> markers = play->markerPositions;
    const Vector3 scale = play->ballScale;
    const int vertices = play->ballBody->fillMesh->vertexCount();
    const float firstVertexX = play->ballBody->baseVertices[40].x;
    play->fillPercent = 10.0f;
    play->JudgeFill(FillCheck::kFinal);
    EXPECT_EQ(flow->playPhase, kRoundOver);
    EXPECT_FLOAT_EQ(play->continueAllowance, 1.0f);

    // A continue returns the phase to playing by itself, without StartRound, so neither the score
    // nor the ball's place in the sequence starts over.
    play->ContinueRound();
    EXPECT_EQ(flow->playPhase, kRoundPlaying);
    EXPECT_FLOAT_EQ(play->continuesUsed, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return play->pourState == kPourReady; }));
    EXPECT_EQ(Score(), 2);
    EXPECT_EQ(play->markerPositions, markers);
    EXPECT_EQ(play->ballScale, scale);
    EXPECT_EQ(play->ballBody->fillMesh->vertexCount(), vertices);
    EXPECT_FLOAT_EQ(play->ballBody->baseVertices[40].x, firstVertexX);
}

TEST_F(PlayTest, ANewRoundStopsTheBuildOfTheOldOne) {
    StartAndBuild();
    play->fillPercent = 95.0f;
    play->JudgeFill(FillCheck::kSettled);
    ASSERT_TRUE(RunUntil([&] { return play->buildRunning(); }, 100));
    // Restart in the middle of the build.
    flow->playPhase = kRoundOver;
    flow->startEnabled = 1;
    // Marking the label as already shown keeps the mission card away; with the card open, the new
    // build would wait for a tap and could not overlap the old one.
    play->shownLevelLabel = play->levelLabel->text;
    play->StartRound();
    EXPECT_EQ(Score(), 0);
    int builds = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        // Counts frames in which the ball is ready, so the later check asks for at least one, not
        // for an exact number.
        if (play->pourState == kPourReady) ++builds;
        ASSERT_LE(static_cast<int>(play->pathSegments.size()), 2) << "two builds laid out paths at once";
    }
    EXPECT_GT(builds, 0);
    // One path, one ball, one set of stream pieces.
    EXPECT_EQ(ChildrenNamed("PlayBall"), 1);
    // A surviving old build would add its own pieces to these counts.
    EXPECT_EQ(ChildrenNamed("PlayStream"), 6);
    EXPECT_EQ(ChildrenNamed("PlayMarker"), 1);
}

TEST_F(PlayTest, TheHintButtonHiddenAtARoundsEndShowsAtTheNextStart) {
    StartAndBuild();
    play->fillPercent = 10.0f;
    play->JudgeFill(FillCheck::kFinal);
    EXPECT_FALSE(play->hintButton->gameObject()->activeSelf());
    RunUntil([&] { return play->missionOverlay->activeSelf(); }, 120);
    play->DismissMissionCard();  // the underfill overlay opens the result
    EXPECT_EQ(flow->state, kStateResult);
    // StartRound refuses until the flow sets startEnabled again, which happens some frames after
    // the result opens.
    RunUntil([&] { return flow->startEnabled == 1; }, 60);
    play->StartRound();
    EXPECT_TRUE(play->hintButton->gameObject()->activeSelf());
}

TEST_F(PlayTest, ShatterBodyLeavesABurstWhereTheBodyWas) {
    StartAndBuild();
    BlockManager* body = play->ballBody.Get();
    // Read before the call, since ShatterBody destroys the body.
    const Vector3 at = body->transform()->localPosition();
    play->ShatterBody(body);
    EXPECT_TRUE(Qent::IsDestroyed(body->gameObject()));
    Qent::Transform* root = play->playRoot->transform();
    bool found = false;
    for (int i = 0; i < root->childCount(); ++i) {
        Qent::GameObject* child = root->GetChild(i)->gameObject();
        if (child->name == "BreakEffect") found = child->transform()->localPosition() == at;
    }
    EXPECT_TRUE(found);
}

// A two-player round plays by world 0, level 1 rules and leaves single-player progress alone, though a win
// pays its coins like any won round.
TEST_F(PlayTest, TwoPlayerRoundBuildsByWorldZeroRulesAndKeepsProgressOut) {
    // Saved values differ from world 0, level 1 on purpose: had the round used them, the target
    // would be 90.6 and not 90.
    WriteRecord(3, 7, 9, 4);
    Qent::PlayerPrefs::SetInt("TotalLevel", 6);
    PlayerP2PNet* two = PlayerP2PNet::Instance.Get();
    ASSERT_NE(two, nullptr);
    two->wonRound = 0;
    play->LoadLevelRecord();
    play->twoPlayerMode = 1;
    // A match supplies its seed text ready made, and it replaces the text built from world, level
    // and pack.
    play->levelSeed = "match 42 ";
    play->StartRound();
    if (play->missionOverlay->activeSelf()) play->DismissMissionCard();
    ASSERT_TRUE(RunUntil([&] { return play->pourState == kPourReady; }));
    EXPECT_FLOAT_EQ(play->targetPercent, 90.0f);
    EXPECT_EQ(play->markerPositions.size(), 1u);            // world 0 has one marker
    EXPECT_EQ(play->ballScale, Vector3(1.5f, 1.5f, 1.5f));  // the first-ball rule of world 0 level 1
    EXPECT_EQ(play->roundSeed, "match 42 ");
    EXPECT_EQ(play->levelLabel->text, "Two players");  // a match has no level number
    for (int ball = 1; ball <= 5; ++ball) {
        // The second condition ends the wait if the round stops early, when no further ball would
        // become ready.
        ASSERT_TRUE(RunUntil([&] { return play->pourState == kPourReady || flow->playPhase != kRoundPlaying; }));
        play->fillPercent = 95.0f;
        play->JudgeFill(FillCheck::kSettled);
    }
    EXPECT_TRUE(play->roundWon);
    EXPECT_EQ(two->wonRound, 1);  // the two-player flow learns this device won
    EXPECT_EQ(ChildrenNamed("WinEffect"), 1);
    const WorldRecord record = GlobalHelper::GetWorldRecord(3);
    EXPECT_EQ(record.currentLevel, 7);
    EXPECT_EQ(record.reachedLevel, 9);
    EXPECT_EQ(record.attempts, 4);
    EXPECT_EQ(Qent::PlayerPrefs::GetInt("TotalLevel", 0), 6);
    EXPECT_FLOAT_EQ(MainController::run.pendingReward, 10.0f);
}

// Every lost two-player round counts its best score, the second as well as the first, and no world
// record moves.
TEST_F(PlayTest, EveryLostTwoPlayerRoundCountsItsBestScore) {
    WriteRecord(3, 7, 9, 4);
    play->LoadLevelRecord();
    play->twoPlayerMode = 1;
    play->levelSeed = "match 7 ";
    // Both counts stay below the five that win. The second round scores more than the first, so a
    // best score left over from round one would show.
    for (const int balls : {1, 3}) {
        flow->playPhase = kRoundIdle;
        flow->startEnabled = 1;
        play->StartRound();
        if (play->missionOverlay->activeSelf()) play->DismissMissionCard();
        for (int ball = 0; ball < balls; ++ball) {
            ASSERT_TRUE(RunUntil([&] { return play->pourState == kPourReady; }));
            play->fillPercent = 95.0f;
            play->JudgeFill(FillCheck::kSettled);
        }
        ASSERT_TRUE(RunUntil([&] { return play->pourState == kPourReady; }));
        play->fillPercent = 20.0f;
        play->JudgeFill(FillCheck::kFinal);
        // The match's level is world 0, level 1: the points are the balls scored.
        EXPECT_EQ(ScoreManager::Instance->ResultBest(), balls);
        Frames(70);
    }
    const WorldRecord record = GlobalHelper::GetWorldRecord(3);
    EXPECT_EQ(record.currentLevel, 7);
    EXPECT_EQ(record.reachedLevel, 9);
    EXPECT_EQ(record.attempts, 4);
}

}  // namespace
}  // namespace QentGame::Testing
