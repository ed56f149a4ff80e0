// Stick choice, the hint balance and the hint button's icon, and the in-play help.
#include <set>

#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "platform/engine/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace QentGame::Testing {
namespace {

// Drives the play controller through saved preferences and public calls, then checks its fields,
// its widgets and what was saved back. The stick tests set StickId, where -1 asks for a random
// draw from the StickUnlocked list, and read the result from NextStickId or StartRound. Where a
// test changes the owned list, it calls Start again before drawing. The hint tests work on
// HintTotal, and the last test plays a real round until the help closes.
TEST_F(PlayTest, AChosenStickIsUsedEveryRound) {
    Qent::PlayerPrefs::SetInt("StickId", 5);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(play->NextStickId(), 5);
}

TEST_F(PlayTest, RandomStickUsesEveryOwnedStickOnceBeforeANewOrder) {
    Qent::PlayerPrefs::SetInt("StickId", -1);
    Qent::PlayerPrefs::SetString("StickUnlocked", ",0,7,3,");
    play->Start();
    for (int cycle = 0; cycle < 3; ++cycle) {
        // A multiset keeps duplicates, so a cycle that drew 0, 0, 7 fails here, and the order of
        // the draws does not matter.
        std::multiset<int> seen;
        for (int i = 0; i < 3; ++i) seen.insert(play->NextStickId());
        EXPECT_EQ(seen, (std::multiset<int>{0, 3, 7})) << "cycle " << cycle;
    }
    // Drawing must leave the saved choice at -1, otherwise the first draw would turn the random
    // choice into a fixed stick.
    EXPECT_EQ(Qent::PlayerPrefs::GetInt("StickId", 0), -1);
}

TEST_F(PlayTest, RandomStickWithABrokenListFallsBackToStickZero) {
    Qent::PlayerPrefs::SetInt("StickId", -1);
    Qent::PlayerPrefs::SetString("StickUnlocked", "7");
    play->Start();
    // Starting from 9 tells the fallback to 0 apart from merely keeping the current stick.
    play->stickId = 9;
    EXPECT_EQ(play->NextStickId(), 0);
    // The fallback is saved too, replacing the random choice. The default of -1 makes a missing
    // key fail.
    EXPECT_EQ(Qent::PlayerPrefs::GetInt("StickId", -1), 0);
}

TEST_F(PlayTest, TheRoundTakesItsStickWhenItStarts) {
    Qent::PlayerPrefs::SetInt("StickId", 4);
    play->StartRound();
    EXPECT_EQ(play->stickId, 4);
    EXPECT_EQ(play->roundStick, 4);
}

// The board's stick is the stick scene's model of the stick each round plays with: the chosen one,
// or with the random choice the one the round drew. Before the first round it shows the choice.
TEST_F(PlayTest, TheBoardShowsTheModelOfEachRoundsStick) {
    struct Case {
        int chosen;
        const char* owned;
        const char* beforePlay;
    };
    for (const Case& c : {Case{1, ",0,1,", "Stick 1"}, Case{5, ",0,", "Stick 5"}, Case{0, ",0,", "Stick 0"},
                          Case{-1, ",0,7,3,", "StickRandom"}}) {
        SCOPED_TRACE("StickId " + std::to_string(c.chosen));
        Qent::PlayerPrefs::SetInt("StickId", c.chosen);
        Qent::PlayerPrefs::SetString("StickUnlocked", c.owned);
        play->Start();
        Frames(1);
        EXPECT_EQ(BoardStickModel(*play), c.beforePlay);
        std::set<int> played;
        for (int round = 0; round < 3; ++round) {
            flow->playPhase = kRoundOver;  // the last round given up
            flow->startEnabled = 1;
            play->StartRound();
            Frames(1);
            EXPECT_EQ(BoardStickModel(*play), "Stick " + std::to_string(play->stickId)) << "round " << round;
            played.insert(play->stickId);
        }
        // Three rounds with three owned sticks form one full cycle, so each stick must have been
        // played once.
        if (c.chosen == -1) {
            EXPECT_EQ(played, (std::set<int>{0, 3, 7}));
        }
    }
}

TEST_F(PlayTest, HintIconShowsHintsAtHandOnTheFirstLevelsOrWithHintsOwned) {
    Qent::Image* icon =
        play->hintButton->transform()->Find("Image")->gameObject()->GetComponent<Qent::Image>();
    const auto fast = Qent::Resources::Load<Qent::Sprite>("Qent/Images/Btn/SpeedFast");
    const auto normal = Qent::Resources::Load<Qent::Sprite>("Qent/Images/Btn/SpeedNormal");
    ASSERT_TRUE(fast && normal);
    struct Case {
        int world, level, hints;
        bool fastIcon;
    };
    // With no hints, 0-4 still gets the fast icon and 0-5 does not; two hints bring it back. 1-2
    // shows that a low level number alone is not enough outside world 0.
    for (const Case& c : {Case{0, 1, 0, true}, Case{0, 4, 0, true}, Case{0, 5, 0, false}, Case{0, 5, 2, true},
                          Case{1, 2, 0, false}}) {
        PlayerController::run.world = c.world;
        PlayerController::run.level = c.level;
        Qent::PlayerPrefs::SetInt("HintTotal", c.hints);
        play->RefreshHintButton();
        EXPECT_EQ(icon->sprite, c.fastIcon ? fast : normal)
            << c.world << "-" << c.level << " hints " << c.hints;
    }
    Qent::Image* face = play->hintButton->GetComponent<Qent::Image>();
    EXPECT_FLOAT_EQ(face->color.a, 0.2f);
    EXPECT_FLOAT_EQ(face->fillAmount, 1.0f);
}

TEST_F(PlayTest, AddHintsSavesOnlyRealChanges) {
    Qent::PlayerPrefs::SetInt("HintTotal", 3);
    // A change of 0 still brings the label up to the saved 3.
    play->AddHints(0);
    EXPECT_EQ(play->hintCountText->text, "3");
    play->AddHints(-1);
    EXPECT_EQ(Qent::PlayerPrefs::GetInt("HintTotal", 0), 2);
    EXPECT_EQ(play->hintCountText->text, "2");
    play->AddHints(5);
    EXPECT_EQ(Qent::PlayerPrefs::GetInt("HintTotal", 0), 7);
}

TEST_F(PlayTest, FirstBallHelpShowsAndHidesPastHalfFull) {
    StartAndBuild();
    EXPECT_TRUE(play->helpActive);  // a fresh installation has fewer than 6 plays
    EXPECT_EQ(play->helpStep, 0);
    EXPECT_TRUE(flow->panels[7]->activeSelf());
    // Passing -1 moves on from the current step, here from 0 to 1.
    play->ShowHelpStep(-1);
    EXPECT_EQ(play->helpStep, 1);
    Press();
    // The press is held through these checks, so the help has to close during filling, not on
    // release.
    ASSERT_TRUE(RunUntil([&] { return play->fillPercent > 50.0f; }));
    EXPECT_FALSE(play->helpActive);
    EXPECT_FALSE(flow->panels[7]->activeSelf());
    Release();
}

}  // namespace
}  // namespace QentGame::Testing
