// The failure paths a new player meets first, played through the real scenes with the pointer: a lost
// ball, the continue offer with an overlay opened over it, taps on panels during a round, and a
// finished world's last level chosen again.
#include <gtest/gtest.h>

#include "content/MainSceneFixture.h"
#include "gameplay/LevelSceneController.h"
#include "net/PlayerP2PNet.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "shell/BriskPanelMaker.h"
#include "shell/GlobalGameHelper.h"
#include "shell/GlobalHelper.h"
#include "shell/I18N.h"
#include "shell/PrefKeys.h"
#include "shell/ScoreManager.h"

namespace QentGame::Testing {
namespace {

using Qent::GameObject;

class FailurePaths : public MainSceneTest {
protected:
    // Two scored balls, then a lost one: the offer slides in a second after the loss.
    void ReachContinueOffer() {
        SeasonedPlayer();
        EnterMainScene();
        StartRoundByHand();
        ScoreBallByHand();
        ScoreBallByHand();
        LoseBallByHand();
        ASSERT_TRUE(RunUntil([&] { return flow->state == kStateContinueOffer; }, Seconds(2)));
    }

    // The continue buttons stand on screen once the slide is over, where a finger can reach them.
    void ExpectOfferOnScreen() {
        Frames(Seconds(0.6f));
        for (const char* name : {"AdvertButton", "NoThanksButton"}) {
            GameObject* go = GameObject::Find(name);
            ASSERT_NE(go, nullptr) << name;
            EXPECT_TRUE(Pressable(go->GetComponent<Qent::Button>())) << name;
        }
    }
};

// From a fresh data folder the first lost ball offers no continue (nothing was scored and nothing
// played before); its overlay says what it wants and the result follows even without the tap.
TEST_F(FailurePaths, AFirstLostBallLeadsToTheResultWithOrWithoutATap) {
    EnterMainScene();
    StartRoundByHand();
    LoseBallByHand();
    ASSERT_TRUE(RunUntil([&] { return play->missionOverlay->activeSelf(); }, Seconds(2)));
    EXPECT_EQ(flow->state, kStateInRound);
    GameObject* hint = GameObject::Find("TapHint");
    ASSERT_NE(hint, nullptr) << "the overlay over a lost round shows no text";
    EXPECT_FALSE(I18N::Instance()->Translate("^tap_to_continue").starts_with("Translation missing"));
    EXPECT_TRUE(RunUntil([&] { return flow->state == kStateResult; }, Seconds(PlayerController::kLostOverlaySeconds + 1)))
        << "the dimmed overlay waits for ever";
    EXPECT_FALSE(play->missionOverlay->activeSelf());
    EXPECT_EQ(Shown(), (std::vector<int>{0, 2, 4}));
}

TEST_F(FailurePaths, ATapOnTheLostRoundsOverlayOpensTheResultAtOnce) {
    EnterMainScene();
    StartRoundByHand();
    LoseBallByHand();
    ASSERT_TRUE(RunUntil([&] { return play->missionOverlay->activeSelf(); }, Seconds(2)));
    TapAt(BoardPoint());
    EXPECT_EQ(flow->state, kStateResult);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 2, 4}));
    // The wait that would have opened it runs out quietly.
    const int plays = GlobalHelper::GetPlayTimes();
    Frames(Seconds(PlayerController::kLostOverlaySeconds + 1));
    EXPECT_EQ(flow->state, kStateResult);
    EXPECT_EQ(GlobalHelper::GetPlayTimes(), plays);
}

TEST_F(FailurePaths, TheContinueOfferSlidesInAndTimesOutToTheResult) {
    ReachContinueOffer();
    ExpectOfferOnScreen();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 2, 3}));
    EXPECT_TRUE(RunUntil([&] { return flow->state == kStateResult; }, Seconds(5)));
    EXPECT_EQ(Shown(), (std::vector<int>{0, 2, 4}));
}

// An overlay opened over the offer closes back to the offer, and the countdown keeps running: it
// lives on the flow, not on the panel the overlay hides.
struct OverlayPath {
    const char* name;
    std::vector<const char*> clicks;  // after the options button
};

class OverlayOverTheOffer : public FailurePaths, public ::testing::WithParamInterface<OverlayPath> {};

TEST_P(OverlayOverTheOffer, ClosesBackToTheOfferWhichStillTimesOut) {
    ReachContinueOffer();
    Frames(Seconds(0.6f));
    ASSERT_TRUE(Click("OptionsButton"));
    ASSERT_EQ(flow->state, kStateContinueOffer);
    Frames(Seconds(0.6f));  // the menu pops in
    for (const char* name : GetParam().clicks) {
        ASSERT_TRUE(Click(name)) << name;
        Frames(Seconds(0.6f));
    }
    EXPECT_EQ(Shown(), (std::vector<int>{0, 2, 3})) << "the offer did not come back";
    EXPECT_TRUE(flow->ContinueCountdownRunning());
    ExpectOfferOnScreen();
    EXPECT_TRUE(RunUntil([&] { return flow->state == kStateResult; }, Seconds(5))) << "the offer never timed out";
    EXPECT_EQ(Shown(), (std::vector<int>{0, 2, 4}));
}

INSTANTIATE_TEST_SUITE_P(Paths, OverlayOverTheOffer,
                         ::testing::Values(OverlayPath{"Options", {"CloseButton"}},
                                           OverlayPath{"OptionsLanguages", {"LanguageButton", "CloseButton"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two-player screens come back the same way after the options.
struct TwoPlayerScreen {
    const char* name;
    std::vector<const char*> clicks;  // from the ready panel
    int state;
};

class OptionsOverTwoPlayer : public MainSceneTest, public ::testing::WithParamInterface<TwoPlayerScreen> {};

TEST_P(OptionsOverTwoPlayer, ClosesBackToTheScreenItOpenedOn) {
    Qent::PlayerPrefs::SetInt(PrefKeys::kHelpP2PRuleReaded, 1);
    EnterMainScene();
    for (const char* name : GetParam().clicks) {
        ASSERT_TRUE(Click(name)) << name;
        SettleServiceAttempt();
    }
    ASSERT_EQ(flow->state, GetParam().state);
    ASSERT_TRUE(flow->PanelShown(GetParam().state));
    ASSERT_TRUE(Click("OptionsButton"));
    Frames(Seconds(0.6f));
    ASSERT_TRUE(flow->PanelShown(Panel::kOptions));
    ASSERT_TRUE(Click("CloseButton"));
    EXPECT_EQ(Shown(), (std::vector<int>{0, GetParam().state}));
    EXPECT_EQ(flow->state, GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(Screens, OptionsOverTwoPlayer,
                         ::testing::Values(TwoPlayerScreen{"Menu", {"TwoPlayersButton"}, kStateTwoPlayerMenu},
                                           TwoPlayerScreen{"Room", {"TwoPlayersButton", "PrivateRoomButton"},
                                                           kStateTwoPlayerRoom}),
                         [](const auto& info) { return std::string(info.param.name); });

// Taps that land on the interface during a round never pour.
TEST_F(FailurePaths, ChoosingALanguageDuringARoundPoursNothing) {
    EnterMainScene();
    StartRoundByHand();
    const std::string before = I18N::Instance()->Translate("^play");
    ASSERT_TRUE(Click("OptionsButton"));
    Frames(Seconds(0.6f));
    ASSERT_TRUE(Click("LanguageButton"));
    Frames(Seconds(0.6f));
    // The second language of the list.
    BriskPanelMaker* list = flow->languagePanel.Get();
    ASSERT_NE(list, nullptr);
    GameObject* second = nullptr;
    for (BtnManager* b : Qent::FindObjectsOfType<BtnManager>()) {
        if (b->actionId == MainAction::kFirstLanguage + 1) second = b->gameObject();
    }
    ASSERT_NE(second, nullptr);
    Qent::Vector2 at;
    ASSERT_TRUE(CentreOf(second, at));
    TapAt(at);
    EXPECT_NE(I18N::Instance()->Translate("^play"), before) << "the language did not change";
    // Back to the round as it showed, with the first round's help.
    EXPECT_EQ(Shown(), (std::vector<int>{0, 2, 7}));
    // The help line on the board speaks the new language too.
    ASSERT_NE(play->helpText.Get(), nullptr);
    EXPECT_EQ(play->helpText->text, I18N::Instance()->Translate("^help_0"));
    Frames(Seconds(1));
    EXPECT_EQ(play->pourIndex, 0) << "taps on the menus poured";
    EXPECT_EQ(play->fillAmount, 0.0f);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(play->pourIndicators[i]->activeSelf()) << i;
    // The board itself still pours.
    HoldOnBoard(3);
    EXPECT_EQ(play->pourIndex, 1);
}

TEST_F(FailurePaths, TheMissionCardOfATwoPlayerRoundClosesOnATapAndNeverPours) {
    EnterMainScene();
    PlayerP2PNet* two = PlayerP2PNet::Instance.Get();
    ASSERT_NE(two, nullptr);
    // What the match start does on every device: a round of its own, its first ball built at once.
    play->twoPlayerMode = 1;
    play->StartRound();
    two->ResetPeersForRound();
    ASSERT_TRUE(play->missionOverlay->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return play->pourState == kPourReady && GlobalGameHelper::run.inputCooldown < 1; }, 300));
    TapAt(BoardPoint());
    EXPECT_FALSE(play->missionOverlay->activeSelf()) << "the mission card stays over the board";
    EXPECT_EQ(play->pourIndex, 0) << "the tap on the card poured";
    EXPECT_EQ(play->pourState, kPourReady);
    HoldOnBoard(3);
    EXPECT_EQ(play->pourIndex, 1);
}

TEST_F(FailurePaths, TheOptionsClosedDuringATwoPlayerRoundKeepItsLeaveButton) {
    Qent::PlayerPrefs::SetInt(PrefKeys::kHelpP2PRuleReaded, 1);
    EnterMainScene();
    play->twoPlayerMode = 1;
    play->StartRound();
    PlayerP2PNet::Instance->ResetPeersForRound();
    ASSERT_TRUE(RunUntil([&] { return play->pourState == kPourReady && GlobalGameHelper::run.inputCooldown < 1; }, 300));
    TapAt(BoardPoint());  // the mission card
    ASSERT_TRUE(Click("OptionsButton"));
    Frames(Seconds(0.6f));
    ASSERT_TRUE(Click("CloseButton"));
    EXPECT_TRUE(flow->PanelShown(Panel::kTwoPlayerPlay)) << "the standings and the leave button are gone";
    EXPECT_TRUE(Pressable(GameObject::Find("LeaveMatchButton")->GetComponent<Qent::Button>()));
    EXPECT_TRUE(Pressable(GameObject::Find("OptionsButton")->GetComponent<Qent::Button>()));
}

TEST_F(FailurePaths, RetryFromTheOptionsDuringARoundStartsItAgain) {
    EnterMainScene();
    StartRoundByHand();
    PourByHand(1.0f);
    ASSERT_EQ(play->pourIndex, 1);
    ASSERT_TRUE(Click("OptionsButton"));
    Frames(Seconds(0.6f));
    ASSERT_TRUE(Click("RetryButton"));
    EXPECT_EQ(flow->playPhase, kRoundPlaying) << "the round only stopped";
    EXPECT_TRUE(play->missionOverlay->activeSelf());
    TapAt(BoardPoint());
    ASSERT_TRUE(RunUntil([&] { return play->pourState == kPourReady; }, 300));
    EXPECT_EQ(play->pourIndex, 0);
    EXPECT_EQ(play->fillAmount, 0.0f);
}

TEST_F(FailurePaths, LeavingTheARViewBringsTheReadyPanelBack) {
    EnterMainScene();
    ASSERT_TRUE(Click("ARButton"));
    Frames(Seconds(0.5f));
    ASSERT_TRUE(Click("LeaveARButton"));
    Frames(2);
    EXPECT_EQ(Shown(), (std::vector<int>{1})) << "the AR view left a screen without panels";
    EXPECT_TRUE(Pressable(GameObject::Find("PlayButton")->GetComponent<Qent::Button>()));
}

// A finished world reaches one past its last level; choosing any of its levels keeps that, so the
// last level won again is no new level.
TEST_F(FailurePaths, ChoosingALevelOfAFinishedWorldKeepsItFinished) {
    EnterMainScene();
    GlobalHelper::SetWorldRecord(0, 1, GlobalGameHelper::levelCap + 1, 0, true);
    Qent::PlayerPrefs::SetInt(PrefKeys::kTotalLevel, GlobalGameHelper::levelCap);
    Qent::PlayerPrefs::Save();
    Qent::SceneManager::LoadScene("LevelScene");
    Frames(3);
    LevelSceneController* scene = LevelSceneController::Instance.Get();
    ASSERT_NE(scene, nullptr);
    // World 0's button, then level 1's.
    GameObject* worldButton = nullptr;
    for (BtnManager* b : Qent::FindObjectsOfType<BtnManager>()) {
        if (b->actionId == LevelSceneController::kChooseWorldAction && b->actionArg == 0) worldButton = b->gameObject();
    }
    ASSERT_NE(worldButton, nullptr);
    Qent::Vector2 at;
    ASSERT_TRUE(CentreOf(worldButton, at));
    TapAt(at);
    Frames(Seconds(0.5f));
    EXPECT_EQ(LevelSceneController::run.levelMax, GlobalGameHelper::levelCap);  // the list stops at the last level
    GameObject* levelButton = nullptr;
    for (BtnManager* b : Qent::FindObjectsOfType<BtnManager>()) {
        if (b->actionId == LevelSceneController::kChooseLevelAction && b->actionArg == 1) levelButton = b->gameObject();
    }
    ASSERT_NE(levelButton, nullptr);
    ASSERT_TRUE(CentreOf(levelButton, at));
    TapAt(at);
    ASSERT_TRUE(RunUntil([] { return Qent::SceneManager::GetActiveSceneName() == "MainScene"; }, 60));
    const WorldRecord record = GlobalHelper::GetWorldRecord(0);
    EXPECT_EQ(record.currentLevel, 1);
    EXPECT_EQ(record.reachedLevel, GlobalGameHelper::levelCap + 1) << "the reached level was lowered";
    // Winning the last level again is no new level: no total, no new-level reward.
    EXPECT_FALSE(GlobalGameHelper::SaveLevelWon(0, GlobalGameHelper::levelCap));
    EXPECT_EQ(Qent::PlayerPrefs::GetInt(PrefKeys::kTotalLevel, 0), GlobalGameHelper::levelCap);
}

}  // namespace
}  // namespace QentGame::Testing
