/*
 * Turns a click on a button into a scene change, a panel state or an action, from the numbers
 * stored on the component. Start() hooks OnClick() to the button, and DoAction() then tries the
 * numbers in a fixed order: targetScene, then panelState in the main scene, then actionId in the
 * routine for the current scene. An earlier match ends the click, so the later numbers are not
 * acted on. The work is done through singletons such as MainController and PlayerController, which
 * are tested for null before use. The click sound plays before the work or after it, depending on
 * soundMode.
 */
#include "flow/BtnManager.h"

#include <string>

#include "ar/XARController.h"
#include "flow/MainController.h"
#include "gameplay/PlayServices.h"
#include "gameplay/PlayerController.h"
#include "net/PlayerP2PNet.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/BriskGlobalConfig.h"
#include "shell/BriskPanelMaker.h"
#include "shell/GlobalGameHelper.h"
#include "shell/GlobalHelper.h"
#include "shell/GlobalMarketHelper.h"
#include "shell/I18N.h"
#include "shell/LoadSceneManager.h"
#include "shell/PrefKeys.h"
#include "shell/QentConfig.h"
#include "shell/SoundManager.h"

namespace QentGame {

using namespace Qent;

namespace {

constexpr const char* kMainScene = "MainScene";
constexpr const char* kIntroScene = "IntroScene";
constexpr const char* kAboutScene = "1-About";

Image* ChildImage(GameObject* go) {
    Transform* child = go ? go->transform()->Find("Image") : nullptr;
    return child ? child->gameObject()->GetComponent<Image>() : nullptr;
}

// Stops both a tween on the image and the routines it runs; stopping one alone could let the other
// go on changing it.
void StopTimer(const Ref<Image>& timer) {
    if (Image* image = timer.Get()) {
        Tween::Pause(image);
        image->StopAllRoutines();
    }
}

void CloseLanguageList(MainController& flow) {
    if (BriskPanelMaker* list = flow.languagePanel.Get()) list->inputEnabled = false;
    BtnManager::ClosePopup();
}

int HintPrice() {
    const BriskGlobalConfig* config = BriskGlobalConfig::Instance.Get();
    return config ? config->hintPrice : 10;
}

}  // namespace

// Null means the number names no scene, which is how DoAction() knows to go on to the other
// meanings.
const char* BtnManager::SceneForNumber(int number) {
    switch (number) {
        case SceneTarget::kMainScene:
            return kMainScene;
        case SceneTarget::kStickScene:
            return "StickScene";
        case SceneTarget::kLevelScene:
            return "LevelScene";
        case SceneTarget::kStoreScene:
            return "StoreScene";
        case SceneTarget::kIntroScene:
            return kIntroScene;
        default:
            return nullptr;
    }
}

void BtnManager::Awake() {
    button = Ref<Button>(gameObject()->GetComponent<Button>());
}

void BtnManager::Start() {
    button = Ref<Button>(gameObject()->GetComponent<Button>());
    // registered_ keeps a second Start() from adding the listener twice, which would run each
    // click twice. The listener holds a Ref and not a raw this, so a click that comes after the
    // component is gone does nothing.
    if (Button* b = button.Get(); b && !registered_) {
        registered_ = true;
        Ref<BtnManager> self(this);
        b->onClick.Add([self] {
            if (BtnManager* live = self.Get()) live->OnClick();
        });
    }
    // Action numbers mean different things in other scenes, so the scene name is checked as well.
    if (actionId == MainAction::kSound && gameObject()->sceneName() == kMainScene) RefreshSoundIcon();
}

void BtnManager::OnClick() {
    DoAction();
}

void BtnManager::PlayClick(bool alternative) {
    SoundManager* sound = SoundManager::Instance.Get();
    if (!sound) return;
    sound->PlaySound(alternative ? sound->altClickSound : sound->clickSound, false, true, 1.0f);
}

void BtnManager::DoAction() {
    // This sound comes before the work because the branches below that load a scene, destroy an
    // object or change the panel return early; the two "after" modes stay silent for them.
    if (soundMode == kClickFirst) PlayClick(false);
    GlobalGameHelper::run.inputCooldown = 3;
    const std::string scene = gameObject()->sceneName();

    if (const char* target = SceneForNumber(targetScene)) {
        SceneManager::LoadScene(target);
        return;
    }
    if (targetScene >= SceneTarget::kInertFirst && targetScene <= SceneTarget::kInertLast) return;
    if (targetScene == SceneTarget::kDestroyParent) {
        if (Transform* parent = transform()->parent()) Destroy(parent->gameObject());
        return;
    }
    if (targetScene == SceneTarget::kDestroySelf) {
        Destroy(gameObject());
        return;
    }

    if (scene == kMainScene) {
        MainController* flow = MainController::Instance.Get();
        // From 0 up, panelState decides the click and actionId is ignored; a negative value passes
        // the click on to MainSceneAction().
        if (panelState >= 0) {
            if (!flow) return;
            if (panelState == kStateReady) {
                // Going back to the ready panel ends two-player mode, and does so before
                // ChangeState() runs, so the new state already finds mode 0.
                if (PlayerController* play = PlayerController::Instance.Get()) play->twoPlayerMode = 0;
            } else if (panelState == kStateTwoPlayerMenu) {
                if (PlayerP2PNet* two = PlayerP2PNet::Instance.Get()) two->EnterTwoPlayerMenu();
                flow->playPhase = kRoundOver;
            } else if (panelState == kPanelStateClosePopup) {
                ClosePopup();
                return;
            }
            flow->ChangeState(panelState);
            return;
        }
        if (!MainSceneAction()) return;
    }
    if (scene == kIntroScene) IntroSceneAction();
    if (scene == "StickScene") StickSceneAction();
    if (scene == "StoreScene") StoreSceneAction();
    if (scene == "LevelScene" && !LevelSceneAction()) return;

    if (soundMode == kClickAfter) {
        PlayClick(false);
    } else if (soundMode == kClickOtherAfter) {
        PlayClick(true);
    }
}

bool BtnManager::MainSceneAction() {
    MainController* flow = MainController::Instance.Get();
    PlayerController* play = PlayerController::Instance.Get();
    if (!flow) return true;
    // Returning true lets DoAction() play its "after" sound, so a case that ends in break still
    // sounds, even where it found nothing to do. Only kHint passes on a result of its own.
    switch (actionId) {
        case MainAction::kBackToReady:
            flow->playPhase = kRoundOver;
            flow->ChangeState(kStateReady);
            break;
        case MainAction::kPlayAgain:
            // A startEnabled below 1 holds the start closed, so the click is dropped in both
            // modes. In a match the request goes to the network object, and StartRound() is not
            // called from here.
            if (flow->startEnabled < 1 || !play) break;
            if (play->twoPlayerMode >= 1) {
                if (PlayerP2PNet* two = PlayerP2PNet::Instance.Get()) two->ButtonAction(MainAction::kPlayAgain);
            } else {
                play->StartRound();
            }
            break;
        case MainAction::kOptions:
            flow->ChangeState(kStateOptions);
            break;
        case MainAction::kLeaderboards:
            GlobalMarketHelper::ShowLeaderboards();
            break;
        case MainAction::kShare:
            StartRoutine(ShareRoutine());
            break;
        case MainAction::kRate:
            Application::OpenURL(GlobalGameHelper::GetStoreLink());
            break;
        case MainAction::kSound:
            if (SoundManager* sound = SoundManager::Instance.Get()) sound->CycleSoundState();
            RefreshSoundIcon();
            break;
        case MainAction::kRefuseContinue:
            // The three answers to the continue offer stop its countdown first; left running, it
            // could time out after the player has already answered.
            StopContinueOffer();
            flow->ContinueTimeout();
            break;
        case MainAction::kAdvertContinue:
            StopContinueOffer();
            if (GlobalHelper::run.advertsStarted) GlobalHelper::ShowRewardedVideo(kRewardContinue);
            break;
        case MainAction::kCoinContinue: {
            StopContinueOffer();
            const BriskGlobalConfig* config = BriskGlobalConfig::Instance.Get();
            const int price = config ? config->continueCoins : 20;
            // Too few coins, or no player controller, ends the offer as a refusal does. With the
            // fallback price of 20, a player with 20 coins continues and keeps 0, and one with 19
            // goes to ContinueTimeout().
            if (GlobalHelper::GetCoins() >= price && play) {
                flow->AddCoins(-price);
                play->ContinueRound();
            } else {
                flow->ContinueTimeout();
            }
            break;
        }
        case MainAction::kHelpToTwoPlayerMenu:
            flow->HideHelp();
            flow->ChangeState(kStateTwoPlayerMenu);
            break;
        case MainAction::kCloseHelp:
            flow->HideHelp();
            break;
        case MainAction::kRestart:
            if (!play) break;
            if (play->twoPlayerMode >= 1) {
                // A match's round restarts only as the match's next round: the rematch, or the room again.
                // While a round of the match runs the button is not offered.
                PlayerP2PNet* two = PlayerP2PNet::Instance.Get();
                if (two && PlayerP2PNet::run.matchState == 0) two->ButtonAction(MainAction::kPlayAgain);
                break;
            }
            play->StartHelp(0);
            play->shownLevelLabel.clear();
            flow->playPhase = kRoundOver;
            // A round in progress holds the start closed; a restart opens it, or the round would
            // only stop.
            flow->startEnabled = 1;
            play->StartRound();
            break;
        case MainAction::kHint:
            return HintAction();
        case MainAction::kHintForCoins: {
            if (!play) break;
            const int price = HintPrice();
            if (GlobalHelper::GetCoins() >= price) {
                flow->AddCoins(-price);
                const BriskGlobalConfig* config = BriskGlobalConfig::Instance.Get();
                play->AddHints(config ? config->hintsPerReward : 1);
            }
            // The balance is read again after the purchase: at a price of 10, a player with 15
            // coins buys once, has 5 left and sees the coin picture in the disabled colour. A
            // player who could not pay lands here too.
            if (GlobalHelper::GetCoins() < price) {
                if (Image* image = play->hintCoinImage.Get()) image->color = flow->disabledColor;
            }
            break;
        }
        case MainAction::kHintForAdvert:
            if (PlayServices::IsRewardedVideoReady() && GlobalHelper::run.advertsStarted)
                GlobalHelper::ShowRewardedVideo(kRewardHints);
            break;
        case MainAction::kMissionCard:
            if (play) play->DismissMissionCard();
            break;
        case MainAction::kEnterAR:
            if (XARController* ar = XARController::Instance.Get()) ar->EnterAR();
            break;
        case MainAction::kPlaceBoard:
            if (XARController* ar = XARController::Instance.Get()) ar->ConfirmPlacement();
            break;
        case MainAction::kPlacementMode:
            if (XARController* ar = XARController::Instance.Get()) ar->SwitchMode(-1);
            break;
        case MainAction::kCloseLanguages:
            CloseLanguageList(*flow);
            break;
        default:
            // Whole ranges of numbers are handled here; a number with a case of its own above does
            // not get this far.
            if (actionId >= MainAction::kLeaveTwoPlayerChoice && actionId <= MainAction::kStartRoomMatch) {
                if (PlayerP2PNet* two = PlayerP2PNet::Instance.Get()) two->ButtonAction(actionId);
            } else if (actionId >= MainAction::kFirstLanguage && actionId <= MainAction::kLastLanguage) {
                I18N* i18n = I18N::Instance();
                // The distance from kFirstLanguage is the index in the table, so kFirstLanguage +
                // 2 picks languages[2]. The range test above keeps it from being negative.
                const int index = actionId - MainAction::kFirstLanguage;
                // A number past the table's languages names nothing; the list stays as it is.
                if (!i18n || index >= static_cast<int>(i18n->languages.size())) break;
                i18n->SetLanguage(i18n->languages[static_cast<size_t>(index)]);
                CloseLanguageList(*flow);
            }
            break;
    }
    return true;
}

bool BtnManager::HintAction() {
    // Set again on each click, because a hint that was spent leaves kClickAfter behind. Refused
    // clicks and the opening of the panel thus get no sound afterwards, and the mode set in the
    // scene no longer counts after the first hint click.
    soundMode = kClickSilent;
    MainController* flow = MainController::Instance.Get();
    PlayerController* play = PlayerController::Instance.Get();
    if (!flow || !play) return false;
    // The button works as a toggle: with the offer open, a click closes it. This comes before the
    // test of the round's state, so an open panel can still be closed when no hint may be given.
    if (GameObject* panel = play->hintPanel.Get(); panel && panel->activeSelf()) {
        panel->SetActive(false);
        ClosePopup();
        return false;
    }
    if (flow->playPhase != kRoundPlaying || play->pourState != kPourReady || PlayerController::run.hintUsed > 0) return false;
    const bool free = PlayerController::HintIsFree();
    // With no free hint and none in stock, the click opens the offer of hints for coins or an
    // advert and spends nothing.
    if (!free && PlayerPrefs::GetInt(PrefKeys::kHintTotal, 0) < 1) {
        if (GameObject* panel = play->hintPanel.Get()) panel->SetActive(true);
        flow->ShowPanel(Panel::kCommon);
        play->AddHints(0);
        // A colour list shorter than two entries falls back to white instead of being read past
        // its end.
        const auto colorAt = [&](size_t i) {
            return i < flow->hintButtonColors.size() ? flow->hintButtonColors[i] : Color::white;
        };
        if (Image* image = play->hintCoinImage.Get()) {
            image->color = GlobalHelper::GetCoins() >= HintPrice() ? colorAt(1) : flow->disabledColor;
        }
        if (Image* image = play->hintAdvertImage.Get()) {
            image->color = PlayServices::IsRewardedVideoReady() ? colorAt(0) : flow->disabledColor;
        }
        return true;
    }
    soundMode = kClickAfter;
    PlayerController::run.hintUsed = 1;
    if (!free) play->AddHints(-1);
    // When level equals levelMax, using a hint also records the next level: with both at 12, the
    // value passed is 13. On other levels nothing is recorded here.
    if (PlayerController::run.level == PlayerController::run.levelMax) {
        GlobalHelper::SetWorldRecord(PlayerController::run.world, PlayerController::run.level,
                                     PlayerController::run.level + 1, 0, true);
    }
    return true;
}

void BtnManager::IntroSceneAction() {
    switch (actionId) {
        case IntroAction::kPlay:
            // Play: the loader shows its curtain while the main scene loads.
            if (LoadSceneManager* loader = LoadSceneManager::Instance.Get()) {
                // A click while a load is running is ignored, so the load is not started twice.
                if (!loader->loading) loader->Load(kMainScene, 0);
            } else {
                SceneManager::LoadScene(kMainScene);
            }
            break;
        case IntroAction::kMakerPage:
            Application::OpenURL(QentConfig::Current().Get("makerUrl", kDefaultMakerUrl));
            break;
        case IntroAction::kMusicCredits:
            Application::OpenURL(QentConfig::Current().Get("musicCreditsUrl", kDefaultMusicCreditsUrl));
            break;
        case IntroAction::kAbout:
            SceneManager::LoadScene(kAboutScene);
            break;
        case IntroAction::kRate:
            Application::OpenURL(GlobalGameHelper::GetStoreLink());
            break;
        default:
            break;
    }
}

void BtnManager::StopContinueOffer() {
    if (MainController* flow = MainController::Instance.Get()) {
        StopTimer(flow->coinTimer);
        StopTimer(flow->adTimer);
        flow->StopContinueCountdown();
    }
}

void BtnManager::RefreshSoundIcon() {
    const SoundManager* sound = SoundManager::Instance.Get();
    // Without a sound manager the icon follows the saved setting, or 0 when none is stored.
    const int32_t state = sound ? sound->soundState : PlayerPrefs::GetInt(PrefKeys::kSound, 0);
    if (Image* image = ChildImage(gameObject())) {
        image->sprite = Resources::Load<Sprite>(SoundManager::SoundStateIconPath(state));
    }
}

void BtnManager::ClosePopup() {
    if (MainController* flow = MainController::Instance.Get()) flow->ClosePopup();
}

void BtnManager::StopPulse() {
    // The handle is killed as well as the tweens on the transform, since pulse may hold one with
    // another target.
    Tween::Kill(transform());
    pulse.Kill();
}

Routine BtnManager::ShareRoutine() {
    if (GlobalHelper::run.advertsStarted) GlobalHelper::SetCaptureMode(kCaptureAndShare);
    // A function needs a co_await or the like to be a coroutine; the capture is asked for before
    // this one-frame wait.
    co_await NextFrame{};
}

}  // namespace QentGame
