// The button dispatcher on the real main scene: scene numbers, the hint, the sound button, the
// language buttons, the continue buttons and the closing of overlays.
#include <gtest/gtest.h>

#include <utility>

#include "FlowFixture.h"
#include "gameplay/PourFlow.h"
#include "platform/engine/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/BriskPanelMaker.h"
#include "shell/GlobalGameHelper.h"
#include "shell/GlobalHelper.h"
#include "shell/I18N.h"

namespace QentGame::Testing {
namespace {

using Qent::GameObject;
using Qent::PlayerPrefs;
using Qent::SceneManager;

// A button of the main scene made by the test, with the numbers under test.
BtnManager* MakeButton(int targetScene, int actionId, ClickSound soundMode = kClickFirst) {
    // The button gets no parent and keeps the default panelState; tests that need either set it
    // afterwards.
    GameObject* go = GameObject::CreateUI("TestButton");
    go->AddComponent<Qent::Button>();
    auto* b = go->AddComponent<BtnManager>();
    b->targetScene = targetScene;
    b->actionId = actionId;
    b->soundMode = soundMode;
    return b;
}

// A target scene, the scene that should be active afterwards and the number of click sounds
// expected.
struct SceneCase {
    int targetScene;
    const char* loads;  // nullptr: stays in the main scene
    int clicks;
};

class SceneNumbers : public FlowTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SceneNumbers, LoadOrStopBeforeAnyAction) {
    const SceneCase& c = GetParam();
    SceneManager::Register("StoreScene", [] { GameObject::Create("StoreMarker"); });
    BtnManager* b = MakeButton(c.targetScene, 10);  // 10 would open the options overlay
    const int clicks = Clicks();
    b->DoAction();
    EXPECT_EQ(Clicks() - clicks, c.clicks);
    // The options overlay stays closed in every case: a target scene ends the dispatch before the
    // action number is looked at.
    EXPECT_FALSE(flow->PanelShown(5));
    EXPECT_EQ(GlobalGameHelper::run.inputCooldown, 3);
    // The new scene becomes active during the next step, so its name is read only after a frame.
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), c.loads ? c.loads : "MainScene");
}

// Only 4 loads a scene here. The other numbers stay in the main scene, but they still click once
// and still keep the action from running.
INSTANTIATE_TEST_SUITE_P(Targets, SceneNumbers,
                         ::testing::Values(SceneCase{4, "StoreScene", 1}, SceneCase{7, nullptr, 1},
                                           SceneCase{99, nullptr, 1}, SceneCase{6, nullptr, 1}));

TEST_F(FlowTest, DestroyTargetsRemoveTheButtonOrItsParent) {
    GameObject* parent = GameObject::CreateUI("Holder");
    BtnManager* own = MakeButton(-99, 10);
    BtnManager* child = MakeButton(-100, 10);
    // Only the child gets a parent, because -100 removes the parent object, while -99 removes the
    // button itself.
    child->transform()->SetParent(parent->transform(), false);
    own->DoAction();
    child->DoAction();
    EXPECT_TRUE(Qent::IsDestroyed(own->gameObject()));
    EXPECT_TRUE(Qent::IsDestroyed(parent));
    // Both buttons also carry action 10, which must not run once a destroy target has been
    // handled.
    EXPECT_FALSE(flow->PanelShown(5));
}

TEST_F(FlowTest, ClickSoundsComeBeforeOrAfterOrNotAtAll) {
    for (const auto& [mode, clicks] : std::vector<std::pair<ClickSound, int>>{{kClickFirst, 1}, {kClickAfter, 1}, {kClickSilent, 0}}) {
        BtnManager* b = MakeButton(0, 10, mode);
        const int before = Clicks();
        b->DoAction();
        EXPECT_EQ(Clicks() - before, clicks) << "sound mode " << mode;
        EXPECT_TRUE(flow->PanelShown(5));
        // Closes the overlay again, so that the check in the next round cannot pass on a panel
        // left open by the previous mode.
        BtnManager::ClosePopup();
    }
    BtnManager* alt = MakeButton(0, 10, kClickOtherAfter);
    // The other click has its own play counter; the ordinary one must stand still while it rises.
    const int altBefore = sound->altClickSound.simultaneousPlayCount;
    const int before = Clicks();
    alt->DoAction();
    EXPECT_EQ(sound->altClickSound.simultaneousPlayCount - altBefore, 1);
    EXPECT_EQ(Clicks(), before);
}

TEST_F(FlowTest, PanelStatesEnterTheirStateAndOneHundredCloses) {
    BtnManager* options = MakeButton(0, 0);
    // With target and action both 0, panelState alone decides what the press does.
    options->panelState = 5;
    options->DoAction();
    EXPECT_TRUE(flow->PanelShown(5));
    BtnManager* close = MakeButton(0, 0);
    close->panelState = 100;
    close->DoAction();
    EXPECT_FALSE(flow->PanelShown(5));
    EXPECT_TRUE(flow->PanelShown(1));

    // Starts from 1 so that the reset to 0 on entering the ready state through a button can be
    // seen.
    play->twoPlayerMode = 1;
    BtnManager* ready = MakeButton(0, 0);
    ready->panelState = 0;
    // Leaves the ready state first, so the press has a real change to make.
    flow->ChangeState(1);
    ready->DoAction();
    EXPECT_EQ(play->twoPlayerMode, 0);
    EXPECT_EQ(flow->state, kStateReady);
}

// A round of world 0 at `level`, built up to its first pour.
class HintButton : public FlowTest {
protected:
    void StartLevel(int level, int hints) {
        PlayerPrefs::SetInt("World", 0);
        // The level to play comes from the saved record, so it must be written before the play
        // button is pressed.
        GlobalHelper::SetWorldRecord(0, level, level, 0, true);
        PlayerPrefs::SetInt("HintTotal", hints);
        ButtonUnderPanel(1, "PlayButton")->DoAction();
        // The mission card may be missing or closed, so both are checked before it is dismissed.
        if (play->missionOverlay && play->missionOverlay->activeSelf()) play->DismissMissionCard();
        // Waits for the pour and the round together, since the hint is tested on a round that is
        // already being played.
        ASSERT_TRUE(RunUntil([&] { return play->pourState == kPourReady && flow->playPhase == kRoundPlaying; }));
        ASSERT_EQ(PlayerController::run.level, level);
        hint = ButtonUnderPanel(2, "HintButton");
        ASSERT_NE(hint, nullptr);
        // A used hint changes this mode, so each test must start from 0.
        ASSERT_EQ(hint->soundMode, 0);
    }
    BtnManager* hint = nullptr;
};

struct HintCase {
    int level;
    int hintsBefore;
    int hintsAfter;
    bool used;
    bool dialog;
};

class HintStock : public HintButton, public ::testing::WithParamInterface<HintCase> {};

// Level 4 gives the hint with an empty stock and leaves it at 0. Level 5 with an empty stock opens
// the dialog instead, and with 2 in stock it goes down to 1.
TEST_P(HintStock, EarlyLevelsGiveTheHintFreeLaterOnesTakeItFromTheStock) {
    const HintCase& c = GetParam();
    StartLevel(c.level, c.hintsBefore);
    const int clicks = Clicks();
    hint->DoAction();
    EXPECT_EQ(PlayerController::run.hintUsed, c.used ? 1 : 0);
    EXPECT_EQ(PlayerPrefs::GetInt("HintTotal", 0), c.hintsAfter);
    EXPECT_EQ(play->hintPanel->activeSelf(), c.dialog);
    // A used hint clicks after the action; the dialog opens in silence.
    EXPECT_EQ(Clicks() - clicks, c.used ? 1 : 0);
    // The button takes mode 2 for the click after the action and keeps it; if only the dialog
    // opens, it stays at 0.
    EXPECT_EQ(hint->soundMode, c.used ? 2 : 0);
    if (c.used) {
        // Using a hint on the furthest level opens the next one.
        EXPECT_EQ(GlobalHelper::GetWorldRecord(0).reachedLevel, c.level + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, HintStock,
                         ::testing::Values(HintCase{4, 0, 0, true, false}, HintCase{5, 0, 0, false, true},
                                           HintCase{5, 2, 1, true, false}));

TEST_F(HintButton, TheDialogClosesOnTheNextPressAndAUsedHintIsNotGivenTwice) {
    StartLevel(6, 0);
    flow->hintButtonColors = {Qent::Color::blue, Qent::Color::green};
    hint->DoAction();
    ASSERT_TRUE(play->hintPanel->activeSelf());
    EXPECT_EQ(play->hintCoinImage->color, flow->disabledColor);  // no coins for it
    // With the dialog open the same button closes it, and no hint is used.
    hint->DoAction();
    EXPECT_FALSE(play->hintPanel->activeSelf());
    // The round shows again as it was: the overlay, the play panel and the first round's help.
    EXPECT_EQ(ShownPanels(), (std::vector<int>{0, 2, 7}));

    // Buying one with coins, then using it.
    GlobalHelper::AddSavedCoins(15);
    // The buy button sits on the same object as the coin image, whose colour shows whether the
    // price can be paid.
    BtnManager* buy = play->hintCoinImage->gameObject()->GetComponent<BtnManager>();
    buy->DoAction();
    EXPECT_EQ(PlayerPrefs::GetInt("HintTotal", 0), 1);
    // 15 coins less the 5 that remain make a price of 10.
    EXPECT_EQ(GlobalHelper::GetCoins(), 5);
    EXPECT_EQ(play->hintCoinImage->color, flow->disabledColor);  // 5 left, below the price
    hint->DoAction();
    EXPECT_EQ(PlayerController::run.hintUsed, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("HintTotal", 0), 0);
    // The stock is empty again, yet this press must not reopen the dialog: a hint already used in
    // the round comes before the check of the stock.
    hint->DoAction();
    EXPECT_EQ(PlayerPrefs::GetInt("HintTotal", 0), 0);
    EXPECT_FALSE(play->hintPanel->activeSelf());
}

struct SoundCase {
    int musicMode;
    std::vector<int> states;  // after each press, from 0
};

class SoundButton : public FlowTest, public ::testing::WithParamInterface<SoundCase> {};

// State 0 has music and clicks, -1 has clicks without music, and 1 is silent. The click follows
// the new state, so the press that switches to 1 makes no sound and the one that leaves it does.
TEST_P(SoundButton, CyclesTheSettingAndClicksOnlyWhileSoundIsOn) {
    const SoundCase& c = GetParam();
    // Gives each state an icon to load, so the comparison below is between real sprites.
    for (int s : {0, -1, 1}) ProvideSprite(SoundManager::SoundStateIconPath(s));
    sound->SetMusicMode(c.musicMode);
    if (c.musicMode == 0) sound->StopMusic();  // a scene without music never starts it
    flow->ChangeState(5);
    BtnManager* button = ButtonUnderPanel(5, "Card/SoundButton");
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->soundMode, 0);
    ASSERT_EQ(sound->soundState, 0);
    for (int expected : c.states) {
        const int clicks = Clicks();
        button->DoAction();
        EXPECT_EQ(sound->soundState, expected);
        // The fallback 99 is not a sound state, so a setting that was never saved fails the check.
        EXPECT_EQ(PlayerPrefs::GetInt("Sound", 99), expected);
        EXPECT_EQ(Clicks() - clicks, expected == 1 ? 0 : 1) << "after switching to " << expected;
        const auto icon =
            button->transform()->Find("Image")->gameObject()->GetComponent<Qent::Image>()->sprite;
        EXPECT_EQ(icon, Qent::Resources::Load<Qent::Sprite>(SoundManager::SoundStateIconPath(expected)));
        EXPECT_EQ(sound->IsMusicPlaying(), expected == 0 && c.musicMode > 0);
    }
}

// With music the button goes 0, -1, 1, 0. Without music it leaves out -1, the state that only
// turns music off, and goes 0, 1, 0.
INSTANTIATE_TEST_SUITE_P(MusicModes, SoundButton,
                         ::testing::Values(SoundCase{1, {-1, 1, 0}}, SoundCase{2, {-1, 1, 0}},
                                           SoundCase{0, {1, 0}}));

// Opens the language list over the ready panel and waits until its rows are filled.
class LanguageButton : public FlowTest {
protected:
    void OpenList() {
        flow->ChangeState(5);
        ButtonUnderPanel(5, "Card/LanguageButton")->DoAction();
        ASSERT_TRUE(flow->PanelShown(6));
        // The rows are filled over the next frames; a search before that may not find them.
        Frames(4);
    }
    // Finds a row by its action number, passing over objects already marked as destroyed. Returns
    // null if no row has the number, so callers check the result.
    BtnManager* Row(int actionId) const {
        for (BtnManager* b : flow->panels[6]->GetComponentsInChildren<BtnManager>()) {
            if (b->actionId == actionId && !Qent::IsDestroyed(b->gameObject())) return b;
        }
        return nullptr;
    }
};

TEST_F(LanguageButton, SwitchesTheLanguageAndClosesTheList) {
    OpenList();
    I18N* i18n = I18N::Instance();
    ASSERT_EQ(i18n->currentLanguage(), GameLanguage::EN);
    const int german = GameLanguageIndex(GameLanguage::DE);
    // A row's number is 600 plus the language's place in this list, so the enum index is only
    // usable if both orders agree.
    ASSERT_EQ(i18n->languages[static_cast<size_t>(german)], GameLanguage::DE);
    BtnManager* row = Row(600 + german);
    ASSERT_NE(row, nullptr);
    row->DoAction();
    EXPECT_EQ(i18n->currentLanguage(), GameLanguage::DE);
    EXPECT_EQ(PlayerPrefs::GetString("game_language", ""), "DE");
    EXPECT_FALSE(flow->PanelShown(6));
    EXPECT_EQ(ShownPanels(), (std::vector<int>{1}));
    EXPECT_FALSE(flow->languagePanel->inputEnabled);
    // The texts on screen follow.
    EXPECT_EQ(UnderPanel(1, "PlayButton/Text")->GetComponent<Qent::Text>()->text, i18n->Translate("^play"));
}

TEST_F(LanguageButton, NumbersPastTheLastLanguageAreIgnored) {
    OpenList();
    I18N* i18n = I18N::Instance();
    const GameLanguage before = i18n->currentLanguage();
    // With n languages the valid numbers run from 600 to 600 + n - 1; this is the first one past
    // them.
    BtnManager* stray = MakeButton(0, 600 + static_cast<int>(i18n->languages.size()));
    stray->DoAction();
    EXPECT_EQ(i18n->currentLanguage(), before);
    // An ignored number must not close the list either, and its drag input stays on.
    EXPECT_TRUE(flow->PanelShown(6));
    EXPECT_TRUE(flow->languagePanel->inputEnabled);
    // The list's own close button stops its drags and restores the ready panel.
    ButtonUnderPanel(6, "Card/CloseButton")->DoAction();
    EXPECT_FALSE(flow->languagePanel->inputEnabled);
    EXPECT_EQ(ShownPanels(), (std::vector<int>{1}));
}

TEST_F(FlowTest, PayingForAContinueSpendsTheCoinsOnlyWhenThereAreEnough) {
    // The state is set by hand, so the offer can be entered without playing a round.
    flow->state = kStateInRound;
    flow->ChangeState(2);
    BtnManager* pay = ButtonUnderPanel(3, "Card/AdvertButton");  // pays coins without videos
    ASSERT_EQ(pay->actionId, 22);
    pay->DoAction();  // no coins: the offer ends in the result
    EXPECT_EQ(flow->state, kStateResult);
    EXPECT_EQ(GlobalHelper::GetCoins(), 0);
}

TEST_F(FlowTest, IntroLinksOpenTheConfiguredAddresses) {
    // Only this address is configured; the music credits link falls back to its default, which
    // shows both ways of finding an address.
    QentConfig::Current().Set("makerUrl", "https://maker.example/page");
    SceneManager::LoadScene("IntroScene");
    Frames(2);
    ASSERT_EQ(SceneManager::GetActiveSceneName(), "IntroScene");
    for (const char* name : {"WebsiteButton", "MusicCreditsButton", "RateButton"}) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        go->GetComponent<BtnManager>()->DoAction();
    }
    // The requests are listed in the order of the presses above, so the indexes below follow the
    // list of names.
    const auto requests = Qent::Application::urlRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].url, "https://maker.example/page");
    EXPECT_EQ(requests[1].url, BtnManager::kDefaultMusicCreditsUrl);
    EXPECT_EQ(requests[2].url, GlobalGameHelper::GetStoreLink());
    // The intro leads to the level, stick and store scenes.
    const std::pair<const char*, int> sceneButtons[] = {
        {"LevelsButton", 3}, {"SticksButton", 2}, {"StoreButton", 4}};
    for (const auto& [name, target] : sceneButtons) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        // These buttons are only inspected, because pressing one would leave the intro before the
        // next is found.
        EXPECT_EQ(go->GetComponent<BtnManager>()->targetScene, target) << name;
    }

    GameObject::Find("AboutButton")->GetComponent<BtnManager>()->DoAction();
    // Scene changes need frames to complete, so the back button is searched for only after the new
    // scene is up.
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "1-About");
    GameObject::Find("BackButton")->GetComponent<BtnManager>()->DoAction();
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "IntroScene");
}

}  // namespace
}  // namespace QentGame::Testing
