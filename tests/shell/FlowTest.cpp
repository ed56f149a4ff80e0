// The in-game flow on the real main scene: payouts, the result, the overlays, the continue offer
// and its countdown, the language list and the two-player help.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FlowFixture.h"
#include "net/BriskP2PNet.h"
#include "platform/core/Format.h"
#include "platform/core/Utf8.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/AndroidGameServices.h"
#include "shell/BriskPanelMaker.h"
#include "shell/GlobalHelper.h"
#include "shell/GlobalMarketHelper.h"
#include "shell/I18N.h"
#include "shell/RatePopAd.h"
#include "shell/ScoreManager.h"

namespace QentGame::Testing {
namespace {

using Qent::GameObject;
using Qent::PlayerPrefs;

// The coin popups under the overlay panel, with their texts.
std::vector<std::string> Popups(MainController& flow) {
    std::vector<std::string> texts;
    Qent::Transform* overlay = flow.panels[0]->transform();
    for (int i = 0; i < overlay->childCount(); ++i) {
        GameObject* child = overlay->GetChild(i)->gameObject();
        // A popup that is destroyed but still attached to the overlay must not count, or the check
        // after its lifetime could still find it.
        if (child->name != "CoinPopup" || Qent::IsDestroyed(child)) continue;
        texts.push_back(child->GetComponent<Qent::Text>()->text);
    }
    return texts;
}

// Ten units of pending make one coin; what does not fill a coin stays in the run's pending reward.
struct PayoutCase {
    float pending;
    int coinsPaid;
    float left;
    std::vector<std::string> popups;
};

class Payout : public FlowTest, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(Payout, WholeCoinsArePaidAtTheNextStateChange) {
    const PayoutCase& c = GetParam();
    const int before = GlobalHelper::GetCoins();
    MainController::run.pendingReward = c.pending;
    flow->ChangeState(1);
    EXPECT_EQ(GlobalHelper::GetCoins(), before + c.coinsPaid);
    EXPECT_FLOAT_EQ(MainController::run.pendingReward, c.left);
    EXPECT_EQ(Popups(*flow), c.popups);
    EXPECT_EQ(flow->coinText->text, Qent::Format("{0:D2}", before + c.coinsPaid));
    // The popup goes after 2.5 s; the coins stay saved.
    RunSeconds(2.6f);
    EXPECT_TRUE(Popups(*flow).empty());
    EXPECT_EQ(PlayerPrefs::GetInt("COINS", 0), before + c.coinsPaid);
}

// 20 pays 2 coins and leaves 0. 9.5 is short of one coin, so nothing is paid, no popup appears and
// all 9.5 stay. 25 pays 2 coins for 20 and keeps 5; it is not rounded up to 3.
INSTANTIATE_TEST_SUITE_P(Rewards, Payout,
                         ::testing::Values(PayoutCase{20.0f, 2, 0.0f, {"+2"}}, PayoutCase{9.5f, 0, 9.5f, {}},
                                           PayoutCase{25.0f, 2, 5.0f, {"+2"}}));

// The first ChangeState(1) comes out of a round, the second finds the result already entered. Only
// the first may count a play, send the score and count a showing of the rate pop-up.
TEST_F(FlowTest, AResultEnteredTwiceCountsOnePlayAndReportsOnce) {
    // Signed in on Android, and past the plays after which the rate pop-up counts its showings.
    GlobalMarketHelper::run.servicesMode = 1;
    AndroidGameServices::run.signedIn = true;
    GlobalHelper::run.playTimes = 10;
    const size_t reportsBefore = Qent::GameServices::Reports().size();
    ASSERT_NE(RatePopAd::Instance.Get(), nullptr);
    const RatePopAdConfig rate = RatePopAd::Instance->configs.at(0);
    ASSERT_EQ(RatePopAd::LoadCounters(rate).shown, 0);
    ScoreManager::Instance->AddScore(3);  // above the result best of this run (0)
    const int plays = GlobalHelper::GetPlayTimes();
    flow->state = kStateInRound;  // a round just ended
    flow->ChangeState(1);
    flow->ChangeState(1);
    EXPECT_EQ(GlobalHelper::GetPlayTimes(), plays + 1);
    const auto& reports = Qent::GameServices::Reports();
    ASSERT_EQ(reports.size(), reportsBefore + 1);
    EXPECT_EQ(reports.back().boardId, GlobalMarketHelper::LeaderboardId(0));
    EXPECT_EQ(reports.back().score, 3);
    EXPECT_EQ(RatePopAd::LoadCounters(rate).shown, 1);
    EXPECT_EQ(flow->state, kStateResult);
    EXPECT_EQ(ShownPanels(), (std::vector<int>{0, 2, 4}));
}

TEST_F(FlowTest, TheResultEnablesTheNextRoundAQuarterSecondLater) {
    // The flag is cleared by hand so that a later 1 must come from the result's own timer. The two
    // runs are 12 and 6 frames at 60 a second, which puts the checks at 0.2 s and 0.3 s, on both
    // sides of the quarter second.
    flow->startEnabled = 0;
    flow->ChangeState(1);
    RunSeconds(0.2f);
    EXPECT_EQ(flow->startEnabled, 0);
    RunSeconds(0.1f);
    EXPECT_EQ(flow->startEnabled, 1);
}

TEST_F(FlowTest, LevelResultsTintAndNameALoss) {
    PlayerController::run.world = 0;
    play->roundWon = false;
    flow->ChangeState(1);
    EXPECT_TRUE(flow->levelResultGroup->activeSelf());
    EXPECT_FALSE(flow->endlessResultGroup->activeSelf());
    EXPECT_EQ(flow->levelResultText->text, Qent::ToUpperInvariant(I18N::Instance()->Translate("^game_over")));
    // No frame has run since the state change: the title already has the losing tint but is still
    // transparent. The 2.2 s that follow cover its whole fade.
    EXPECT_FLOAT_EQ(flow->resultTitle->color.a, 0.0f);
    EXPECT_FLOAT_EQ(flow->resultTitle->color.r, flow->loseColor.r);
    RunSeconds(2.2f);
    EXPECT_FLOAT_EQ(flow->resultTitle->color.a, 1.0f);
    EXPECT_FLOAT_EQ(flow->levelResultText->color.a, 1.0f);

    // Without going back to the round state, the next call would be a second entry into the same
    // result.
    flow->state = kStateInRound;
    play->roundWon = true;
    flow->ChangeState(1);
    EXPECT_EQ(flow->levelResultText->text, "");
    EXPECT_FLOAT_EQ(flow->levelResultText->color.g, flow->winColor.g);
}

struct RecordCase {
    int score;
    int resultBest;
    int startHighScore;
    const char* key;  // nullptr: no record message
};

class RecordText : public FlowTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordText, ScoreRoundsNameANewRecordOnlyWhenTheScoreBeatsTheBestOfTheRun) {
    const RecordCase& c = GetParam();
    PlayerController::run.world = -1;  // a score round
    // Both bests are set before the result is entered, because the new score is compared with
    // them. Reset comes before SetResultBest and AddScore so that it cannot wipe the values under
    // test.
    PlayerPrefs::SetInt("HIGHSCORE", c.startHighScore);
    ScoreManager* score = ScoreManager::Instance.Get();
    score->Reset();
    score->SetResultBest(c.resultBest);
    score->AddScore(c.score);
    flow->ChangeState(1);
    EXPECT_TRUE(flow->endlessResultGroup->activeSelf());
    EXPECT_FALSE(flow->levelResultGroup->activeSelf());
    // Right after the state change both numbers are still the ones from before the round: in the
    // row with score 12, bestText reads "008" and scoreText "005".
    EXPECT_EQ(flow->bestText->text, Qent::Format("{0:D3}", c.startHighScore));
    EXPECT_EQ(flow->scoreText->text, Qent::Format("{0:D3}", c.resultBest));
    EXPECT_EQ(flow->recordText->text, c.key ? I18N::Instance()->Translate(c.key) : std::string());
}

// 12 beats both 5 and 8 and gets the full record line. 7 beats the run's 5 but not the stored 8,
// so it gets the line for the run alone. 5 only equals the run's best and 4 is below it, so
// neither gets a line, although both beat the stored high score.
INSTANTIATE_TEST_SUITE_P(Scores, RecordText,
                         ::testing::Values(RecordCase{12, 5, 8, "^high_score"},
                                           RecordCase{7, 5, 8, "^high_score_now"},
                                           RecordCase{5, 5, 3, nullptr}, RecordCase{4, 5, 2, nullptr}));

TEST_F(FlowTest, TheLanguageListOpensOverTheResultAndPopsIn) {
    flow->ChangeState(1);
    flow->ChangeState(6);
    EXPECT_EQ(ShownPanels(), (std::vector<int>{0, 2, 4, 6}));
    EXPECT_EQ(flow->state, kStateResult);  // overlays are not remembered
    const Qent::Vector3 start = flow->panels[6]->transform()->localScale();
    EXPECT_FLOAT_EQ(start.x, 0.0f);
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(flow->panels[6]->transform()->localScale().x, 1.0f);

    // Every language has its own button, named in its own language; the current one is taken. Only
    // the rows near the one in view exist; scrolling to the end brings the rest.
    I18N* i18n = I18N::Instance();
    // Language buttons carry 600 plus the index of their language, so 603 stands for languages[3].
    // The lambda searches anew at each call because scrolling creates more buttons.
    const auto items = [&] {
        std::vector<BtnManager*> found;
        for (BtnManager* b : flow->panels[6]->GetComponentsInChildren<BtnManager>()) {
            if (b->actionId >= 600 && !Qent::IsDestroyed(b->gameObject())) found.push_back(b);
        }
        return found;
    };
    BriskPanelMaker* list = flow->languagePanel.Get();
    ASSERT_TRUE(list->inputEnabled);
    // At the top of the list only the first row and windowRadius rows below it exist. A radius of
    // 2 with 3 items per row would give 9 buttons; a shorter list has fewer, hence the minimum.
    const size_t perWindow = static_cast<size_t>((list->windowRadius + 1) * list->itemsPerRow);
    EXPECT_EQ(items().size(), std::min(perWindow, i18n->languages.size()));
    list->ScrollBy(10000.0f);
    Frames(3);
    ASSERT_EQ(items().size(), i18n->languages.size());
    // The index is read once, before the loop starts switching languages, so the selected button
    // stays the same throughout. A negative index would match no button and skip the checks on the
    // selected one.
    const int current = flow->CurrentLanguageIndex();
    ASSERT_GE(current, 0);
    const GameLanguage saved = i18n->currentLanguage();
    for (BtnManager* item : items()) {
        const int index = item->actionId - 600;
        const bool selected = index == current;
        EXPECT_EQ(item->GetComponent<Qent::Button>()->interactable, !selected) << index;
        if (selected) {
            EXPECT_FLOAT_EQ(item->GetComponent<Qent::Image>()->color.r, flow->selectedLanguageColor.r);
        }
        i18n->SetLanguageSilently(i18n->languages[static_cast<size_t>(index)]);
        EXPECT_EQ(item->GetComponentInChildren<Qent::Text>()->text,
                  Qent::ToUpperInvariant(i18n->Translate("^language_name")));
    }
    // I18N is shared through Instance(), so a language left switched here could reach code that
    // runs later.
    i18n->SetLanguageSilently(saved);
}

// ClosePopup shows the panels that belong to the state the flow remembers, and opening an overlay
// leaves that state alone. The same overlay 5 therefore closes to three different sets.
TEST_F(FlowTest, OverlaysCloseBackToTheirState) {
    flow->ChangeState(1);
    flow->ChangeState(5);
    EXPECT_EQ(ShownPanels(), (std::vector<int>{0, 2, 4, 5}));
    BtnManager::ClosePopup();
    EXPECT_EQ(ShownPanels(), (std::vector<int>{0, 2, 4}));

    flow->ChangeState(0);
    flow->ChangeState(5);
    EXPECT_EQ(ShownPanels(), (std::vector<int>{1, 5}));
    BtnManager::ClosePopup();
    EXPECT_EQ(ShownPanels(), (std::vector<int>{1}));

    // During a round the round's panels come back as the round showed them: the overlay with its
    // menu button, and the play panel.
    flow->state = kStateInRound;
    // State and phase are set by hand, so no panel of a round is showing yet: 0 and 2 have to be
    // worked out when the popup closes. The last call closes with no overlay open and must give
    // the same set.
    flow->playPhase = kRoundPlaying;
    flow->ChangeState(5);
    BtnManager::ClosePopup();
    EXPECT_EQ(ShownPanels(), (std::vector<int>{0, 2}));
    flow->playPhase = kRoundOver;
    BtnManager::ClosePopup();
    EXPECT_EQ(ShownPanels(), (std::vector<int>{0, 2}));
}

class ContinueOffer : public FlowTest {
protected:
    // The offer is entered out of kStateInRound. A failed ASSERT leaves only this helper, and the
    // test that called it goes on.
    void Offer() {
        flow->state = kStateInRound;
        flow->ChangeState(2);
        ASSERT_EQ(flow->state, kStateContinueOffer);
    }
    BtnManager* AdvertButton() const { return ButtonUnderPanel(3, "Card/AdvertButton"); }
    BtnManager* CoinButton() const { return ButtonUnderPanel(3, "Card/CoinButton"); }
};

TEST_F(ContinueOffer, TimesOutIntoTheResultAfterFiveSeconds) {
    Offer();
    EXPECT_EQ(ShownPanels(), (std::vector<int>{0, 2, 3}));
    EXPECT_FLOAT_EQ(flow->panels[3]->transform()->localPosition().x, -1024.0f);
    // The panel slides in from 1024 units to the left while the timer picture runs down. 4.9 s are
    // 294 frames and 0.2 s are 12 more, so the checks stand on either side of the 300 frames that
    // make 5 s.
    RunSeconds(4.9f);
    EXPECT_EQ(flow->state, kStateContinueOffer);
    EXPECT_LT(flow->adTimer->fillAmount, 0.1f);
    EXPECT_NEAR(flow->panels[3]->transform()->localPosition().x, 0.0f, 0.01f);
    RunSeconds(0.2f);
    EXPECT_EQ(flow->state, kStateResult);
    EXPECT_EQ(ShownPanels(), (std::vector<int>{0, 2, 4}));
}

TEST_F(ContinueOffer, TheTimeoutLeavesAStateItNoLongerOwns) {
    Offer();
    flow->state = kStateInRound;  // play went on without leaving the offer's panels
    // These 5.2 s take the countdown past its end while the state is no longer
    // kStateContinueOffer. ContinueTimeout, called directly as well, must then change nothing.
    RunSeconds(5.2f);
    EXPECT_EQ(flow->state, kStateInRound);
    EXPECT_FALSE(flow->PanelShown(4));
    flow->ContinueTimeout();
    EXPECT_EQ(flow->state, kStateInRound);
}

TEST_F(ContinueOffer, RefusingEndsTheOfferAtOnceAndCancelsTheCountdown) {
    Offer();
    RunSeconds(1.0f);
    BtnManager* refuse = ButtonUnderPanel(3, "Card/NoThanksButton");
    ASSERT_NE(refuse, nullptr);
    refuse->DoAction();
    EXPECT_EQ(flow->state, kStateResult);
    // The count is read after the refusal has led into the result, so it already holds that play.
    // The next 5 s pass the moment at which the countdown would have ended.
    const int plays = GlobalHelper::GetPlayTimes();
    RunSeconds(5.0f);
    EXPECT_EQ(flow->state, kStateResult);
    EXPECT_EQ(GlobalHelper::GetPlayTimes(), plays);  // no second result
}

TEST_F(ContinueOffer, WithoutAVideoTheMainButtonPaysCoinsAndTheOtherIsOff) {
    // The pictures must be registered before the offer loads them. They are two separate sprites,
    // so comparing pointers tells which one a button shows.
    const auto watchAd = ProvideSprite(MainController::kWatchAdPicture);
    const auto coinContinue = ProvideSprite(MainController::kCoinContinuePicture);
    GlobalHelper::AddSavedCoins(100);
    Offer();
    // Both buttons carry action 22 here, so only the picture and interactable tell them apart.
    EXPECT_EQ(AdvertButton()->actionId, 22);
    EXPECT_EQ(CoinButton()->actionId, 22);
    auto picture = [](BtnManager* b) {
        return b->transform()->Find("Image")->gameObject()->GetComponent<Qent::Image>()->sprite;
    };
    EXPECT_EQ(picture(AdvertButton()), coinContinue);
    EXPECT_EQ(picture(CoinButton()), watchAd);
    EXPECT_FALSE(CoinButton()->GetComponent<Qent::Button>()->interactable);
    EXPECT_FLOAT_EQ(flow->priceImage->color.r, flow->priceOffColor.r);
}

TEST_F(FlowTest, TwoPlayerRulesShowOnceBeforeTheMenu) {
    ASSERT_FALSE(PlayerPrefs::HasKey("HelpP2PRuleReaded"));
    BriskP2PNet* net = BriskP2PNet::Instance.Get();
    ASSERT_NE(net, nullptr);
    flow->ChangeState(8);
    EXPECT_FALSE(flow->PanelShown(8));
    EXPECT_TRUE(flow->helpDialog->activeSelf());
    EXPECT_TRUE(flow->helpPages[0]->activeSelf());
    EXPECT_FALSE(flow->helpPages[1]->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("HelpP2PRuleReaded", 0), 1);
    EXPECT_FALSE(net->connecting());
    // Stored at once: a new run finds it in the file.
    std::ifstream prefs(dataDir + "/prefs.tsv");
    // The file is read directly, because PlayerPrefs could answer from memory. A line holds the
    // key, a type letter and the value, separated by tabs.
    std::stringstream text;
    text << prefs.rdbuf();
    EXPECT_NE(text.str().find("HelpP2PRuleReaded\ti\t1"), std::string::npos);
    // The lead that wins a round, plus one, stands where the rules text has "@".
    const std::string rules =
        flow->helpPages[0]->transform()->Find("Text")->gameObject()->GetComponent<Qent::Text>()->text;
    EXPECT_EQ(rules.find('@'), std::string::npos);
    EXPECT_NE(rules.find('4'), std::string::npos);

    // Its OK button closes the help into the menu, which now opens directly.
    BtnManager* ok =
        flow->helpPages[0]->transform()->Find("OkButton")->gameObject()->GetComponent<BtnManager>();
    ok->DoAction();
    EXPECT_FALSE(flow->helpDialog->activeSelf());
    EXPECT_TRUE(flow->PanelShown(8));
    EXPECT_EQ(flow->state, kStateTwoPlayerMenu);
    EXPECT_TRUE(net->connecting());  // the menu starts the room service connection
}

TEST_F(FlowTest, HelpPagesOutOfRangeDoNothing) {
    // 2 is one past the last page. Both calls must leave the dialog itself closed, not open it
    // without a page.
    flow->ShowHelpPage(2);
    flow->ShowHelpPage(-1);
    EXPECT_FALSE(flow->helpDialog->activeSelf());
    flow->ShowHelpPage(1);
    EXPECT_TRUE(flow->helpDialog->activeSelf());
    EXPECT_FALSE(flow->helpPages[0]->activeSelf());
    EXPECT_TRUE(flow->helpPages[1]->activeSelf());
    flow->HideHelp();
    EXPECT_FALSE(flow->helpDialog->activeSelf());
}

struct HintCase {
    int helpLevelUsed;
    int plays;
    int coins;
    int expected;
};

class LevelsHint : public FlowTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(LevelsHint, BouncesOnlyForPlayersWhoCanBuyAWorldAndNeverOpenedTheList) {
    const HintCase& c = GetParam();
    if (c.helpLevelUsed) PlayerPrefs::SetInt("HelpLevelUsed", c.helpLevelUsed);
    // The loop counts up from the present number of plays. The coins are set by adding the
    // difference, which is negative when the player has more than the case asks for.
    for (int i = GlobalHelper::GetPlayTimes(); i < c.plays; ++i) GlobalHelper::CountPlay();
    GlobalHelper::AddSavedCoins(c.coins - GlobalHelper::GetCoins());
    EXPECT_EQ(flow->LevelsHintValue(), c.expected);
}

// -1 stands for no hint: 2 plays are too few even with 100000 coins, and 3 plays without coins
// cannot buy anything. With 3 plays and the coins the value is 0 and the hint bounces. Once the
// list has been used it is 1, even with no plays and no coins.
INSTANTIATE_TEST_SUITE_P(Players, LevelsHint,
                         ::testing::Values(HintCase{0, 2, 100000, -1}, HintCase{0, 3, 0, -1},
                                           HintCase{0, 3, 100000, 0}, HintCase{1, 0, 0, 1}));

TEST_F(FlowTest, TheReadyStateHidesTheOverlayAndAllowsARound) {
    flow->ChangeState(1);
    // The result would enable the next round by itself a quarter second later. No frame runs in
    // this test, so the 1 below must come from entering the ready state.
    flow->startEnabled = 0;
    flow->ChangeState(0);
    EXPECT_EQ(ShownPanels(), (std::vector<int>{1}));
    EXPECT_EQ(flow->startEnabled, 1);
    EXPECT_EQ(flow->state, kStateReady);
    // States without steps of their own show the overlay only, and are remembered.
    flow->ChangeState(3);
    EXPECT_EQ(ShownPanels(), (std::vector<int>{0}));
    EXPECT_EQ(flow->state, 3);
    flow->ChangeState(42);
    EXPECT_EQ(flow->state, 42);
}

}  // namespace
}  // namespace QentGame::Testing
