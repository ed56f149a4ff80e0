/*
 * Moves the main scene between home, round, result, continue offer and overlays by activating
 * entries of one panel list. ChangeState hides the panels, settles countdown, music and pending
 * reward, shows the new set and stores the state last, so the helpers it calls still see the state
 * being left. Options and languages are not stored, which lets ClosePopup restore what lay beneath
 * them. The continue offer leads to the result through a timed routine. Start must record the
 * resting positions before the first result is shown, because each result puts its objects back
 * there.
 */
#include "flow/MainController.h"

#include <string>

#include "flow/BtnManager.h"
#include "gameplay/PlayServices.h"
#include "gameplay/PlayerController.h"
#include "net/PlayerP2PNet.h"
#include "platform/core/Format.h"
#include "platform/core/Utf8.h"
#include "platform/engine/Camera.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/BriskGlobalConfig.h"
#include "shell/BriskPanelMaker.h"
#include "shell/ClaimInstance.h"
#include "shell/GlobalGameHelper.h"
#include "shell/GlobalHelper.h"
#include "shell/GlobalMarketHelper.h"
#include "shell/I18N.h"
#include "shell/PrefKeys.h"
#include "shell/RatePopAd.h"
#include "shell/ScoreManager.h"
#include "shell/SoundManager.h"

namespace QentGame {

using namespace Qent;

namespace {

constexpr const char* kHelpP2PKey = PrefKeys::kHelpP2PRuleReaded;
constexpr const char* kHelpLevelKey = PrefKeys::kHelpLevelUsed;
// Stands in for PlayerP2PNet's leadMargin when the help page is shown without a PlayerP2PNet
// instance.
constexpr int kDefaultLeadMargin = 3;
constexpr float kCoinPopupSeconds = 2.5f;
constexpr float kPopInSeconds = 0.5f;

// A Text on the object itself wins over one in its children; the true argument includes inactive
// children in the search. Null in gives null out, so callers test only the result.
Text* FirstText(GameObject* go) {
    if (!go) return nullptr;
    if (auto* own = go->GetComponent<Text>()) return own;
    return go->GetComponentInChildren<Text>(true);
}

// The button on an image's parent, with the child picture and the dispatcher it carries.
struct TimerButton {
    // Each pointer may be null on its own, when the parent lacks that component or child; users
    // test the one they need.
    Button* button = nullptr;
    Image* picture = nullptr;
    BtnManager* dispatcher = nullptr;
};

// The scene refers only to the timer images, so the button is reached through the timer's parent.
// A null timer, or one without a parent, yields a struct of nulls, and the offer then skips that
// button without further checks.
TimerButton ButtonAbove(Image* timer) {
    TimerButton b;
    Transform* parent = timer ? timer->transform()->parent() : nullptr;
    if (!parent) return b;
    b.button = parent->gameObject()->GetComponent<Button>();
    b.dispatcher = parent->gameObject()->GetComponent<BtnManager>();
    if (Transform* image = parent->Find("Image")) b.picture = image->gameObject()->GetComponent<Image>();
    return b;
}

void SetPicture(const TimerButton& b, const std::shared_ptr<Sprite>& sprite) {
    if (b.picture) b.picture->sprite = sprite;
}

// Tints the button's targetGraphic, which need not be the picture that SetPicture changes.
void SetButtonColor(const TimerButton& b, const Color& color) {
    if (!b.button) return;
    if (Graphic* g = b.button->targetGraphic.Get()) g->color = color;
}

}  // namespace

// The FlowPort reference is set only when the claim succeeds, so both static references name the
// same controller and a rejected duplicate does not redirect callers of the port.
void MainController::Awake() {
    if (ClaimInstance(Instance, this)) FlowPort::Instance = Ref<FlowPort>(this);
}

// Positions are read before ChangeState so that they are the scene's own and not the middle of a
// tween. The array order matters: ShowResult takes index 0 for the banner and 1 for the levels
// button. An unset object leaves its slot at zero.
void MainController::Start() {
    GlobalGameHelper::ResetCameraView(false);
    const std::array<Ref<GameObject>, 3> recorded = {resultBanner, levelsButton, resultExtra};
    for (size_t i = 0; i < recorded.size(); ++i) {
        if (GameObject* go = recorded[i].Get()) startPositions[i] = go->transform()->localPosition();
    }
    // Scale 1 is the resting size of a panel and the value PopIn animates back to.
    for (auto& panel : panels) {
        if (panel) panel->transform()->SetLocalScale(Vector3(1, 1, 1));
    }
    ChangeState(kStateReady);
}

// Takes the place over once the controller that held it has been destroyed and has cleared the
// references. Both are set together, as in Awake.
void MainController::Update() {
    if (!Instance) {
        Instance = Ref<MainController>(this);
        FlowPort::Instance = Ref<FlowPort>(this);
    }
}

// Runs after the frame's Update calls, so a panel switched there is already reflected in the
// scenery in the same frame. The activeSelf comparison limits SetActive to real changes.
void MainController::LateUpdate() {
    const bool home = PanelShown(Panel::kReady);
    for (const auto& scenery : homeScenery) {
        if (scenery && scenery->activeSelf() != home) scenery->SetActive(home);
    }
}

// Only the controller that holds the place clears it; a duplicate being destroyed must not cut
// callers off from the live one.
void MainController::OnDestroy() {
    if (Instance.Get() == this) {
        Instance = Ref<MainController>(nullptr);
        FlowPort::Instance = Ref<FlowPort>(nullptr);
    }
}

void MainController::ResetRunState() {
    run = {};
}

// Works for overlays because ChangeState does not store them: state still names what was showing
// underneath and so selects the panels to bring back.
void MainController::ClosePopup() {
    HidePanels();
    if (state == kStateInRound) {
        // Back to the round as it showed: the overlay with the menu button, the play panel, and the
        // round's own panels (the first-round help, a two-player round's standings and leave button).
        ShowPanel(Panel::kCommon);
        ShowPanel(Panel::kPlay);
        if (const PlayerController* play = PlayerController::Instance.Get(); play && playPhase == kRoundPlaying) {
            if (play->helpActive) ShowPanel(Panel::kHelp);
            if (play->twoPlayerMode > 0) ShowPanel(Panel::kTwoPlayerPlay);
        }
    } else {
        ShowBasePanels(state);
    }
}

// An index outside the list or an empty slot is ignored, so a scene may leave out panels it does
// not use.
void MainController::ShowPanel(int index) {
    if (index >= 0 && index < static_cast<int>(panels.size()) && panels[index])
        panels[index]->SetActive(true);
}

void MainController::HidePanel(int index) {
    if (index >= 0 && index < static_cast<int>(panels.size()) && panels[index])
        panels[index]->SetActive(false);
}

bool MainController::PanelShown(int index) const {
    return index >= 0 && index < static_cast<int>(panels.size()) && panels[index] &&
           panels[index]->activeSelf();
}

// Starts at 1, so panel 0 keeps whatever visibility it had and has to be switched by name.
void MainController::HidePanels() {
    for (int i = 1; i < static_cast<int>(panels.size()); ++i) HidePanel(i);
}

// Takes either a base-panel constant or a flow state, since callers also pass state directly. A
// mode without a branch shows nothing, and nothing is hidden here except the common panel in the
// ready case, so callers hide the old panels first.
void MainController::ShowBasePanels(int mode) {
    if (mode == kBasePanelsReady) {
        HidePanel(Panel::kCommon);
        ShowPanel(Panel::kReady);
    } else if (mode == kBasePanelsResult) {
        ShowPanel(Panel::kCommon);
        ShowPanel(Panel::kResult);
        ShowPanel(Panel::kPlay);
    } else if (mode == kStateContinueOffer) {
        // An overlay closed over the offer brings it back as it stands: no new slide, and the
        // countdown runs on where it was.
        ShowPanel(Panel::kCommon);
        ShowPanel(Panel::kPlay);
        ShowPanel(Panel::kContinueOffer);
    } else if (mode == kStateTwoPlayerMenu || mode == kStateTwoPlayerRoom || mode == kStateTwoPlayerWaiting) {
        ShowPanel(Panel::kCommon);
        // The state number itself serves as the panel index here, so for these three states the
        // two numberings must stay equal.
        ShowPanel(mode);
    }
}

// The counter is read back from GlobalHelper after the change, so it shows the saved balance and
// not a sum kept here.
void MainController::AddCoins(int amount) {
    GlobalHelper::AddSavedCoins(amount);
    if (Text* text = coinText.Get()) text->text = Format("{0:D2}", GlobalHelper::GetCoins());
}

// Ten units of reward make one coin and the rest stays for a later call: 37 pays 3 coins and
// leaves 7. Below 10 nothing is paid, but AddCoins(0) still refreshes the counter.
int MainController::PayPendingReward() {
    if (run.pendingReward < 10.0f) {
        AddCoins(0);
        return 0;
    }
    const int n = static_cast<int>(run.pendingReward / 10.0f);
    run.pendingReward -= 10.0f * static_cast<float>(n);
    AddCoins(n);
    return n;
}

// Needs both a two-player round and a private room; without either controller the answer is false.
bool MainController::PrivateRoomMatch() {
    const PlayerController* play = PlayerController::Instance.Get();
    const PlayerP2PNet* two = PlayerP2PNet::Instance.Get();
    return play && play->twoPlayerMode > 0 && two && two->InPrivateRoom();
}

// The popup is parented to the common panel, so it is visible only while that panel is, and it
// destroys itself after kCoinPopupSeconds.
void MainController::ShowCoinPopup(int coins) {
    if (!coinPopupTemplate || panels.empty() || !panels[Panel::kCommon]) return;
    GameObject* popup = Instantiate(coinPopupTemplate, panels[Panel::kCommon]->transform(), false);
    if (Text* text = FirstText(popup)) text->text = Format("+{0}", coins);
    Destroy(popup, kCoinPopupSeconds);
}

// The old panels go first, because the branches below only add panels. Calling this with the
// current state is allowed and builds its screen again.
void MainController::ChangeState(int s) {
    HidePanels();
    // Any main state but the offer itself ends the offer's countdown; overlays leave it running.
    if (s != kStateContinueOffer && s != kStateOptions && s != kStateLanguages && s != kStateCommonOnly7)
        StopContinueCountdown();
    if (s != kStateContinueOffer) {
        if (SoundManager* sound = SoundManager::Instance.Get()) sound->MusicForPanels();
    }
    // Coins are paid on whichever state change comes next, overlays included. In a private room
    // the coins are still added; only the popup is left out.
    const int paid = PayPendingReward();
    if (paid != 0 && !PrivateRoomMatch()) ShowCoinPopup(paid);

    // The ready screen and the two-player menus show nothing of the last round on the board.
    const bool menu = s == kStateTwoPlayerMenu || s == kStateTwoPlayerRoom || s == kStateTwoPlayerWaiting;
    if (s == kStateReady || menu) {
        if (PlayerController* play = PlayerController::Instance.Get()) play->ClearRound();
    }
    if (s == kStateReady) {
        HidePanel(Panel::kCommon);
        // Home allows a start at once, while the result screen waits a moment before doing so.
        startEnabled = 1;
        ShowBasePanels(kBasePanelsReady);
        PlayServices::HideBanner();
    } else {
        ShowPanel(Panel::kCommon);
        switch (s) {
            case kStateResult:
                ShowResult();
                break;
            case kStateContinueOffer:
                ShowContinueOffer();
                break;
            case kStateOptions:
                // The state variable is still the one beneath the overlay, so its panels are shown
                // again behind the options.
                ShowBasePanels(state);
                ShowPanel(Panel::kOptions);
                ShowRetry();
                break;
            case kStateLanguages:
                ShowBasePanels(state);
                ShowPanel(Panel::kLanguages);
                ShowLanguageList();
                break;
            case kStateTwoPlayerMenu:
                ShowTwoPlayerMenu();
                break;
            case kStateTwoPlayerRoom:
                ShowPanel(Panel::kTwoPlayerRoom);
                if (PlayerP2PNet* two = PlayerP2PNet::Instance.Get()) two->LoadPlayerName();
                break;
            case kStateTwoPlayerWaiting:
                ShowPanel(Panel::kTwoPlayerWaiting);
                break;
            default:
                break;
        }
    }

    // Stored only after the screen is built, since ShowResult and the overlay branches read the
    // previous value. Overlays are left out so that closing them, or the offer's timeout, still
    // finds the main state.
    if (s != kStateOptions && s != kStateLanguages && s != kStateCommonOnly7 && s != state) state = static_cast<FlowState>(s);

    if (s == kStateResult) {
        if (panels.size() > Panel::kResult && panels[Panel::kResult])
            Tween::Kill(panels[Panel::kResult]->transform());
    } else if (s == kStateOptions) {
        PopIn(Panel::kOptions);
    } else if (s == kStateLanguages) {
        PopIn(Panel::kLanguages);
    }
}

void MainController::ShowRetry() {
    // A running match round cannot be retried on its own; the other players play on.
    const PlayerController* play = PlayerController::Instance.Get();
    // Two-player mode alone does not hide Retry; matchState must also be above zero.
    const bool matchRound = play && play->twoPlayerMode > 0 && PlayerP2PNet::run.matchState > 0;
    if (GameObject* retry = retryButton.Get()) retry->SetActive(!matchRound);
}

// Killing the old tween first lets a panel reopened within the half second start again from zero
// instead of having two tweens pull on its scale.
void MainController::PopIn(int panel) {
    if (panel >= static_cast<int>(panels.size()) || !panels[panel]) return;
    Transform* t = panels[panel]->transform();
    Tween::Kill(t);
    t->SetLocalScale(Vector3(0, 0, 0));
    Tween::Scale(t, Vector3(1, 1, 1), kPopInSeconds).SetEase(Ease::OutExpo);
}

void MainController::ShowResult() {
    PlayerController* play = PlayerController::Instance.Get();
    const int twoPlayerMode = play ? play->twoPlayerMode : 0;
    const bool won = play && play->roundWon;
    // A world of 0 or more means a level round, a negative one an endless round. A two-player
    // round counts as endless here whatever the world is.
    const bool levelRound = PlayerController::run.world >= 0 && twoPlayerMode == 0;

    // Alpha starts at zero because the texts below fade in to 1; the endless title keeps white, a
    // level takes the win or lose colour.
    Color tint(1, 1, 1, 0);
    if (levelRound) {
        if (endlessResultGroup) endlessResultGroup->SetActive(false);
        if (levelResultGroup) levelResultGroup->SetActive(true);
        tint = won ? winColor : loseColor;
        tint.a = 0.0f;
    } else {
        if (endlessResultGroup) endlessResultGroup->SetActive(true);
        if (levelResultGroup) levelResultGroup->SetActive(false);
    }
    // A two-player round has its own banner (the match's winner or loser) where the result banner
    // stands; the score group moves below the board for it.
    const bool twoPlayerRound = twoPlayerMode > 0;
    if (resultBanner) resultBanner->SetActive(!twoPlayerRound);
    if (endlessResultGroup) {
        if (auto* group = dynamic_cast<RectTransform*>(endlessResultGroup->transform()))
            group->SetAnchoredPosition(twoPlayerRound ? twoPlayerScoresAt : scoresAt);
    }
    PlayerController::ApplyBackgroundColor(-1, 3.0f);
    ShowBasePanels(kBasePanelsResult);

    // With the half-second delay the title is fully visible after 2 seconds. An earlier fade is
    // killed first, or it would go on changing the alpha just reset.
    if (Text* title = resultTitle.Get()) {
        Tween::Kill(title);
        title->color = tint;
        Tween::Fade(title, 1.0f, 1.5f).SetDelay(0.5f);
    }
    const ScoreManager* score = ScoreManager::Instance.Get();
    const int roundScore = score ? score->Score() : 0;
    const int resultBest = score ? score->ResultBest() : 0;
    const int startHigh = score ? score->StartHighScore() : 0;
    if (levelRound) {
        if (Text* text = levelResultText.Get()) {
            Tween::Kill(text);
            text->color = tint;
            Tween::Fade(text, 1.0f, 1.5f);
            // A won level leaves this text empty; only a loss writes the message.
            text->text = won ? std::string() : ToUpperInvariant(I18N::TranslateOrKey("^game_over"));
        }
    } else {
        int best = startHigh;
        int shown = resultBest;
        // In a private room the two counters carry the match instead of scores: rounds played in
        // the place of the best, rounds won in the place of the score.
        if (PrivateRoomMatch()) {
            const PlayerP2PNet* two = PlayerP2PNet::Instance.Get();
            best = two ? two->roundsPlayed : 0;
            shown = two ? two->roundsWon : 0;
        }
        if (Text* text = bestText.Get()) text->text = Format("{0:D3}", best);
        if (Text* text = scoreText.Get()) text->text = Format("{0:D3}", shown);
        if (Text* text = recordText.Get()) {
            // The wider record is tested first. With a result best of 20 and a starting high score
            // of 50, a round of 60 shows the first text, 30 the second, and 20 or less clears it,
            // so an equalled score is no record.
            if (roundScore > resultBest && roundScore > startHigh) {
                text->text = I18N::TranslateOrKey("^high_score");
            } else if (roundScore > resultBest) {
                text->text = I18N::TranslateOrKey("^high_score_now");
            } else {
                text->text.clear();
            }
        }
    }

    // The state being left is still stored here, so this block is skipped when the result is
    // rebuilt over itself. Otherwise one round would be reported and counted as a play twice.
    if (state != 1) {
        if (roundScore > resultBest) GlobalMarketHelper::ReportScore(0, roundScore);
        RatePopAd::CheckAndShow();
        GlobalHelper::CountPlay();
        const BriskGlobalConfig* config = BriskGlobalConfig::Instance.Get();
        const int every = config ? config->interstitialEvery : 4;
        // With the fallback of 4, an advert needs a play count above 8 and playsSinceInterstitial
        // of at least 4, so the first plays stay free of them.
        if (GlobalHelper::GetPlayTimes() > 2 * every && GlobalHelper::run.playsSinceInterstitial >= every &&
            GlobalHelper::run.advertsStarted) {
            GlobalHelper::ShowInterstitial();
        }
    }
    if (startEnabled < 1) Invoke([this] { EnableStart(); }, 0.25f);

    if (levelsButton) {
        // The button must be back in place before the jump, which takes the current position as
        // its target; starting from the middle of a bounce would shift it a little with each
        // result. The loop of -1 runs until the next reset kills it.
        ResetResultObject(levelsButton, startPositions[1]);
        if (LevelsHintValue() == 0) {
            Transform* t = levelsButton->transform();
            Tween::LocalJump(t, t->localPosition(), 30.0f, 1, 1.0f).SetLoops(-1);
        }
    }
    if (resultBanner) {
        ResetResultObject(resultBanner, startPositions[0]);
        if (play && play->arFlag) {
            if (Transform* parent = resultBanner->transform()->parent())
                parent->SetLocalRotation(Quaternion::identity);
        }
    }
}

// The tween is killed with completion, which may leave the object at the tween's end, so the
// recorded position is written afterwards. The object must not be null; callers check it.
void MainController::ResetResultObject(const Ref<GameObject>& object, const Vector3& start) {
    Transform* t = object->transform();
    Tween::Kill(t, true);
    t->SetLocalPosition(start);
}

// Slides the panel in, sets up both buttons and starts the countdown anew. It is for a fresh offer
// only; an overlay closing over the offer goes through ShowBasePanels, which does not restart
// anything.
void MainController::ShowContinueOffer() {
    ShowPanel(Panel::kPlay);
    ShowPanel(Panel::kContinueOffer);
    if (panels.size() > Panel::kContinueOffer && panels[Panel::kContinueOffer]) {
        Transform* offer = panels[Panel::kContinueOffer]->transform();
        Tween::Kill(offer);
        offer->SetLocalPosition(Vector3(-1024, 0, 0));
        Tween::LocalMoveX(offer, 0.0f, 0.5f).SetEase(Ease::OutBack);
    }
    Image* timer = adTimer.Get();
    if (timer) timer->fillAmount = 1.0f;

    const std::shared_ptr<Sprite> watchAd = Resources::Load<Sprite>(kWatchAdPicture);
    const std::shared_ptr<Sprite> coinContinue = Resources::Load<Sprite>(kCoinContinuePicture);
    const TimerButton advert = ButtonAbove(timer);
    const TimerButton coin = ButtonAbove(coinTimer.Get());
    // Actions and pictures are set on every offer, because an earlier one without a video may have
    // left them swapped.
    if (advert.dispatcher) advert.dispatcher->actionId = MainAction::kAdvertContinue;
    if (coin.dispatcher) coin.dispatcher->actionId = MainAction::kCoinContinue;
    SetPicture(advert, watchAd);
    SetPicture(coin, coinContinue);

    PlayerController* play = PlayerController::Instance.Get();
    const bool videoReady = PlayServices::IsRewardedVideoReady();
    // Three outcomes: video ready and coins enough, both buttons work; video ready but too few
    // coins, only the advert button works; no video, the coin button is off even for a player who
    // can pay, and the main button takes over its action and picture.
    if (play && play->CanPayContinue() && videoReady) {
        if (coin.button) coin.button->interactable = true;
        SetButtonColor(coin, buttonOnColor);
        if (Image* price = priceImage.Get()) price->color = priceOnColor;
    } else {
        if (coin.button) coin.button->interactable = false;
        SetButtonColor(coin, buttonOffColor);
        if (Image* price = priceImage.Get()) price->color = priceOffColor;
        if (!videoReady) {
            // Without a video the main button pays coins instead.
            SetPicture(advert, coinContinue);
            SetPicture(coin, watchAd);
            if (advert.dispatcher) advert.dispatcher->actionId = MainAction::kCoinContinue;
        }
    }
    // The bar empties over the same kContinueSeconds the routine waits, so both lengths must
    // change together.
    if (timer) {
        Tween::Kill(timer);
        Tween::FillAmount(timer, 0.0f, kContinueSeconds);
    }
    // The countdown runs on this controller, which stays active while an overlay hides the offer's
    // panel (a hidden object's routines end).
    StopContinueCountdown();
    continueCountdown_ = StartRoutine(ContinueTimeoutRoutine(timer));
}

// Clearing the handle makes a repeated call do nothing, so callers need not know whether a
// countdown runs.
void MainController::StopContinueCountdown() {
    if (continueCountdown_) StopRoutine(continueCountdown_);
    continueCountdown_ = {};
}

Routine MainController::ContinueTimeoutRoutine(Image* /*image*/) {
    co_await Seconds{kContinueSeconds};
    ContinueTimeout();
}

void MainController::ContinueTimeout() {
    // An offer already answered or left by another path must not be turned into a result. An
    // overlay does not change state, so the timeout also fires beneath one and replaces it with
    // the result.
    if (state != kStateContinueOffer) return;
    if (Image* timer = coinTimer.Get()) timer->StopAllRoutines();
    if (Image* timer = adTimer.Get()) timer->StopAllRoutines();
    StopContinueCountdown();
    SoundManager* sound = SoundManager::Instance.Get();
    if (sound && sound->soundState == SoundManager::kSoundAllOn && sound->musicMode == 2) sound->StopMusic();
    ChangeState(kStateResult);
}

// The first visit shows the rules instead of the menu and does not connect. The flag is saved
// before the page appears, so the next visit goes straight to the menu even if the game is closed
// while reading.
void MainController::ShowTwoPlayerMenu() {
    if (PlayerPrefs::GetInt(kHelpP2PKey, 0) != 0) {
        ShowPanel(Panel::kTwoPlayerMenu);
        if (PlayerP2PNet* two = PlayerP2PNet::Instance.Get()) two->ConnectService();
        return;
    }
    PlayerPrefs::SetInt(kHelpP2PKey, 1);
    PlayerPrefs::Save();
    ShowHelpPage(0);
}

// A page outside the list changes nothing, not even the dialog. Otherwise exactly the requested
// page is active.
void MainController::ShowHelpPage(int page, const std::string&, const std::string&, const std::string&) {
    if (page < 0 || page >= static_cast<int>(helpPages.size())) return;
    if (helpDialog) helpDialog->SetActive(true);
    for (int i = 0; i < static_cast<int>(helpPages.size()); ++i) {
        if (helpPages[i]) helpPages[i]->SetActive(i == page);
    }
    if (page != 0 || !helpPages[0]) return;
    Transform* child = helpPages[0]->transform()->Find("Text");
    Text* text = child ? child->gameObject()->GetComponent<Text>() : nullptr;
    if (!text) return;
    const PlayerP2PNet* two = PlayerP2PNet::Instance.Get();
    // The page states the lead that ends the matter, one more than the margin: a leadMargin of 3
    // writes 4 for each '@'.
    const int margin = (two ? two->leadMargin : kDefaultLeadMargin) + 1;
    std::string replaced;
    for (char c : text->text) {
        if (c == '@') {
            replaced += std::to_string(margin);
        } else {
            replaced += c;
        }
    }
    // The finished text replaces the template, so later showings find no '@' and keep this number.
    text->text = replaced;
}

void MainController::HideHelp() {
    if (helpDialog) helpDialog->SetActive(false);
}

// A stored value above zero is returned as it is and ends the hint. With nothing stored, 2 plays
// give -1; from 3 plays on, the result is 0 once the coins reach the price of world 1, and -1
// until then.
int MainController::LevelsHintValue() const {
    const int used = PlayerPrefs::GetInt(kHelpLevelKey, 0);
    if (used > 0) return used;
    if (GlobalHelper::GetPlayTimes() < 3) return -1;
    if (GlobalHelper::GetCoins() < GlobalGameHelper::WorldPrice(1)) return -1;
    return used;
}

int MainController::CurrentLanguageIndex() const {
    const I18N* i18n = I18N::Instance();
    if (!i18n) return -1;
    for (size_t i = 0; i < i18n->languages.size(); ++i) {
        if (i18n->languages[i] == i18n->currentLanguage()) return static_cast<int>(i);
    }
    return -1;
}

// The count, cell height and start index must be set before Build, because FillLanguagePage reads
// them when the list creates its cells.
void MainController::ShowLanguageList() {
    BriskPanelMaker* list = languagePanel.Get();
    if (!list) return;
    list->Clear();
    const I18N* i18n = I18N::Instance();
    languageCount_ = i18n ? static_cast<int>(i18n->languages.size()) : 0;
    // The panel's last item is inclusive: one past it would leave an empty row at the end of the list.
    list->lastIndex = languageCount_ - 1;
    // One cell holds itemsPerRow languages stacked vertically: at a height of 160 and 3 items, a
    // cell is 480 high.
    languageCellHeight_ = languageItemHeight * static_cast<float>(list->itemsPerRow);
    list->cellHeight = languageCellHeight_;
    if (const int current = CurrentLanguageIndex(); current >= 0) list->startIndex = current;
    languageStartIndex_ = list->startIndex;
    if (GameObject* viewport = list->viewport.Get()) {
        if (auto* rect = dynamic_cast<RectTransform*>(viewport->transform()))
            list->viewportHeight = rect->rect().height;
    }
    list->inputEnabled = true;
    // The callback holds a Ref instead of the bare pointer, so a cell created after this
    // controller is gone does nothing.
    Ref<MainController> self(this);
    list->onCellCreated = [self](int cell, const BriskPanelMaker::CellObjects& objects) {
        if (MainController* flow = self.Get()) flow->FillLanguagePage(cell, objects);
    };
    list->Build();
}

void MainController::FillLanguagePage(int cell, const std::array<Ref<GameObject>, 2>& objects) {
    const BriskPanelMaker* list = languagePanel.Get();
    GameObject* parent = objects[0].Get();
    I18N* i18n = I18N::Instance();
    if (!list || !parent || !i18n || !languageItemTemplate) return;
    const int perRow = list->itemsPerRow;
    // With 3 items per cell and 8 languages, cell 2 starts at 6 and the loop stops after 7,
    // leaving the last cell partly filled.
    const int first = cell * perRow;
    const GameLanguage saved = i18n->currentLanguage();
    for (int i = first;
         i < languageCount_ && i < first + perRow && i < static_cast<int>(i18n->languages.size()); ++i) {
        const int row = i - first;
        GameObject* item = Instantiate(languageItemTemplate, parent->transform(), false);
        if (auto* rect = dynamic_cast<RectTransform*>(item->transform())) {
            // Rows run downwards from the cell's height: 480, 320 and 160 for three items of 160.
            rect->SetAnchoredPosition(
                Vector2(0, languageCellHeight_ - static_cast<float>(row) * languageItemHeight));
        }
        // Each name is translated in its own language, so the current language is switched for
        // every row. The silent setter is used because this is no choice by the player.
        i18n->SetLanguageSilently(i18n->languages[static_cast<size_t>(i)]);
        if (Text* text = item->GetComponentInChildren<Text>(true)) {
            text->text = ToUpperInvariant(i18n->Translate("^language_name"));
        }
        if (auto* dispatcher = item->GetComponent<BtnManager>())
            dispatcher->actionId = MainAction::kFirstLanguage + i;
        if (i == languageStartIndex_) {
            if (auto* button = item->GetComponent<Button>()) button->interactable = false;
            if (auto* image = item->GetComponent<Image>()) image->color = selectedLanguageColor;
        }
    }
    // Puts the player's language back after the loop; leaving the function between the first
    // switch and this line would keep the game in the last row's language.
    i18n->SetLanguageSilently(saved);
}

}  // namespace QentGame
