/*
 * Maps a button press to an action chosen by the component's numbers and the scene it sits in.
 * Start hooks OnClick to the Button, and DoAction tries targetScene first, then panelState in the
 * main scene, then the per-scene handler for actionId. The handlers mostly drive MainController,
 * PlayerController and the other singletons, checking that these exist before use. soundMode
 * decides whether a click is heard before the action, after it or not at all, and a handler that
 * returns false suppresses the later click.
 */
#include "shell/BtnManager.h"

#include <string>

#include "gameplay/PlayServices.h"
#include "ar/XARController.h"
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
#include "shell/MainController.h"
#include "shell/QentConfig.h"
#include "shell/SoundManager.h"

namespace QentGame {

using namespace Qent;

namespace {

constexpr const char* kMainScene = "MainScene";
constexpr const char* kIntroScene = "IntroScene";
constexpr const char* kAboutScene = "1-About";
constexpr int kLanguageActionFirst = 600;
constexpr int kLanguageActionLast = 700;

Image* ChildImage(GameObject* go) {
    Transform* child = go ? go->transform()->Find("Image") : nullptr;
    return child ? child->gameObject()->GetComponent<Image>() : nullptr;
}

// Both steps are needed to hold a countdown image still: one pauses its tween, the other ends the
// routines running on the image.
void StopTimer(const Ref<Image>& timer) {
    if (Image* image = timer.Get()) {
        Tween::Pause(image);
        image->StopAllRoutines();
    }
}

// Input is switched off along with the popup so that the hidden language list does not keep
// reacting to drags.
void CloseLanguageList(MainController& flow) {
    if (BriskPanelMaker* list = flow.languagePanel.Get()) list->inputEnabled = false;
    BtnManager::ClosePopup();
}

int HintPrice() {
    const BriskGlobalConfig* config = BriskGlobalConfig::Instance.Get();
    return config ? config->hintPrice : 10;
}

}  // namespace

// Returns null for any number outside 1 to 5, which DoAction takes as a cue to go on to its other
// cases.
const char* BtnManager::SceneForNumber(int number) {
    switch (number) {
        case 1:
            return kMainScene;
        case 2:
            return "StickScene";
        case 3:
            return "LevelScene";
        case 4:
            return "StoreScene";
        case 5:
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
    // registered_ keeps a repeated Start from adding a second listener, which would run the action
    // twice per press.
    if (Button* b = button.Get(); b && !registered_) {
        registered_ = true;
        // The listener holds a Ref instead of a raw this, so a click that arrives after this
        // component is destroyed finds null and does nothing.
        Ref<BtnManager> self(this);
        b->onClick.Add([self] {
            if (BtnManager* live = self.Get()) live->OnClick();
        });
    }
    if (actionId == 15 && gameObject()->sceneName() == kMainScene) RefreshSoundIcon();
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
    // Mode 1 sounds before anything else, so it is heard even when the press loads a scene,
    // destroys an object or returns early. Modes 2 and -1 wait until the end of this method and
    // are skipped on those paths.
    if (soundMode == 1) PlayClick(false);
    GlobalGameHelper::inputCooldown = 3;
    const std::string scene = gameObject()->sceneName();

    if (const char* target = SceneForNumber(targetScene)) {
        SceneManager::LoadScene(target);
        return;
    }
    // Numbers 6 to 99 end the press here, after the early sound and the cooldown but without any
    // action.
    if (targetScene >= 6 && targetScene <= 99) return;
    if (targetScene == -100) {
        if (Transform* parent = transform()->parent()) Destroy(parent->gameObject());
        return;
    }
    if (targetScene == -99) {
        Destroy(gameObject());
        return;
    }

    if (scene == kMainScene) {
        MainController* flow = MainController::Instance.Get();
        // A panelState of 0 or more takes precedence over actionId, which is then not looked at.
        // These paths return, so the late click sounds do not play.
        if (panelState >= 0) {
            if (!flow) return;
            if (panelState == 0) {
                // Two-player mode is cleared before the state change, so state 0 is entered as a
                // single-player game.
                if (PlayerController* play = PlayerController::Instance.Get()) play->twoPlayerMode = 0;
            } else if (panelState == 8) {
                if (PlayerP2PNet* two = PlayerP2PNet::Instance.Get()) two->ButtonAction(8);
                flow->playPhase = -1;
            } else if (panelState == 100) {
                ClosePopup();
                return;
            }
            flow->ChangeState(panelState);
            return;
        }
        // Only the hint action can answer false here, which ends the press without a late click.
        if (!MainSceneAction()) return;
    }
    if (scene == kIntroScene) IntroSceneAction();
    if (scene == "StickScene") StickSceneAction();
    if (scene == "StoreScene") StoreSceneAction();
    if (scene == "LevelScene" && !LevelSceneAction()) return;

    if (soundMode == 2) {
        PlayClick(false);
    } else if (soundMode == -1) {
        PlayClick(true);
    }
}

// Returns whether DoAction may go on to the late click sound. A missing MainController counts as
// true, although no action runs.
bool BtnManager::MainSceneAction() {
    MainController* flow = MainController::Instance.Get();
    PlayerController* play = PlayerController::Instance.Get();
    if (!flow) return true;
    switch (actionId) {
        case 1:
            flow->playPhase = -1;
            flow->ChangeState(0);
            break;
        case 2:
            // A press does nothing until startEnabled is at least 1. In two-player mode the start
            // goes through PlayerP2PNet instead of directly to StartRound.
            if (flow->startEnabled < 1 || !play) break;
            if (play->twoPlayerMode >= 1) {
                if (PlayerP2PNet* two = PlayerP2PNet::Instance.Get()) two->ButtonAction(2);
            } else {
                play->StartRound();
            }
            break;
        case 10:
            flow->ChangeState(5);
            break;
        case 11:
            GlobalMarketHelper::ShowLeaderboards();
            break;
        case 12:
            StartRoutine(ShareRoutine());
            break;
        case 13:
            Application::OpenURL(GlobalGameHelper::GetStoreLink());
            break;
        case 15:
            if (SoundManager* sound = SoundManager::Instance.Get()) sound->CycleSoundState();
            RefreshSoundIcon();
            break;
        case 20:
            // The countdowns are stopped first in all three answers to the continue offer (20 to
            // 22), so they do not keep running once the player has chosen.
            StopContinueOffer();
            flow->ContinueTimeout();
            break;
        case 21:
            StopContinueOffer();
            if (GlobalHelper::advertsStarted) GlobalHelper::ShowRewardedVideo(0);
            break;
        case 22: {
            StopContinueOffer();
            const BriskGlobalConfig* config = BriskGlobalConfig::Instance.Get();
            const int price = config ? config->continueCoins : 20;
            // Too few coins, or no player controller, is treated like declining. At the default
            // price of 20, a player with 19 coins goes to ContinueTimeout and pays nothing.
            if (GlobalHelper::GetCoins() >= price && play) {
                flow->AddCoins(-price);
                play->ContinueRound();
            } else {
                flow->ContinueTimeout();
            }
            break;
        }
        case 47:
            flow->HideHelp();
            flow->ChangeState(8);
            break;
        case 48:
            flow->HideHelp();
            break;
        case 49:
            if (!play) break;
            play->StartHelp(0);
            play->shownLevelLabel.clear();
            flow->playPhase = -1;
            play->StartRound();
            break;
        case 50:
            return HintAction();
        case 51: {
            if (!play) break;
            const int price = HintPrice();
            if (GlobalHelper::GetCoins() >= price) {
                flow->AddCoins(-price);
                const BriskGlobalConfig* config = BriskGlobalConfig::Instance.Get();
                play->AddHints(config ? config->hintsPerReward : 1);
            }
            // The balance is read again after the purchase. At a price of 10, a player with 25
            // coins keeps the active colour after one purchase (15 left) and sees it disabled
            // after the next (5 left).
            if (GlobalHelper::GetCoins() < price) {
                if (Image* image = play->hintCoinImage.Get()) image->color = flow->disabledColor;
            }
            break;
        }
        case 52:
            if (PlayServices::IsRewardedVideoReady() && GlobalHelper::advertsStarted) GlobalHelper::ShowRewardedVideo(2);
            break;
        case 80:
            if (play) play->DismissMissionCard();
            break;
        case 90:
            if (XARController* ar = XARController::Instance.Get()) ar->EnterAR();
            break;
        case 91:
            if (XARController* ar = XARController::Instance.Get()) ar->ConfirmPlacement();
            break;
        case 92:
            if (XARController* ar = XARController::Instance.Get()) ar->SwitchMode(-1);
            break;
        case 599:
            CloseLanguageList(*flow);
            break;
        default:
            if (actionId >= 98 && actionId <= 105) {
                if (PlayerP2PNet* two = PlayerP2PNet::Instance.Get()) two->ButtonAction(actionId);
            } else if (actionId >= kLanguageActionFirst && actionId <= kLanguageActionLast) {
                I18N* i18n = I18N::Instance();
                // Action 600 is the first language, so 603 selects index 3 and needs a table of at
                // least four entries.
                const int index = actionId - kLanguageActionFirst;
                // A number past the table's languages names nothing; the list stays as it is.
                if (!i18n || index >= static_cast<int>(i18n->languages.size())) break;
                i18n->SetLanguage(i18n->languages[static_cast<size_t>(index)]);
                CloseLanguageList(*flow);
            }
            break;
    }
    return true;
}

// Acts as a toggle and a spender: it closes an open hint panel, opens the panel when no hint is
// left, or uses a hint. False means the press was refused or only closed the panel.
bool BtnManager::HintAction() {
    // Silences the late click by default; it is set back to 2 only when a hint is really used.
    // This overwrites the button's configured mode, so the value left here also applies at the
    // start of the next press.
    soundMode = 0;
    MainController* flow = MainController::Instance.Get();
    PlayerController* play = PlayerController::Instance.Get();
    if (!flow || !play) return false;
    if (GameObject* panel = play->hintPanel.Get(); panel && panel->activeSelf()) {
        panel->SetActive(false);
        ClosePopup();
        return false;
    }
    // A hint needs a round in progress, no pour under way and none used yet. hintUsed is set to 1
    // further down, which blocks a second hint until it is reset.
    if (flow->playPhase < 1 || play->pourState != 0 || PlayerController::hintUsed > 0) return false;
    // Levels 0 to 4 of world 0 give hints for free: they skip the stock check here and the
    // deduction below.
    const bool free = PlayerController::world == 0 && PlayerController::level < 5;
    if (!free && PlayerPrefs::GetInt("HintTotal", 0) < 1) {
        if (GameObject* panel = play->hintPanel.Get()) panel->SetActive(true);
        flow->ShowPanel(0);
        play->AddHints(0);
        // Falls back to white when the configured colour list is too short, so indexes 0 and 1 can
        // be asked for without checking its size.
        const auto colorAt = [&](size_t i) {
            return i < flow->hintButtonColors.size() ? flow->hintButtonColors[i] : Color::white;
        };
        if (Image* image = play->hintCoinImage.Get()) {
            image->color = GlobalHelper::GetCoins() >= HintPrice() ? colorAt(1) : flow->disabledColor;
        }
        if (Image* image = play->hintAdvertImage.Get()) {
            image->color = PlayServices::IsRewardedVideoReady() ? colorAt(0) : flow->disabledColor;
        }
        // True although no click follows, because soundMode is still 0 when the panel opens.
        return true;
    }
    soundMode = 2;
    PlayerController::hintUsed = 1;
    if (!free) play->AddHints(-1);
    // The record is touched only when the level equals levelMax: at level 7 with levelMax 7 it
    // passes 8, while a hint on an earlier level leaves the record alone.
    if (PlayerController::level == PlayerController::levelMax) {
        GlobalHelper::SetWorldRecord(PlayerController::world, PlayerController::level,
                                     PlayerController::level + 1, 0, true);
    }
    return true;
}

// Action numbers are read per scene: 1 loads the main scene here but returns to state 0 in
// MainSceneAction, while 13 opens the store link in both.
void BtnManager::IntroSceneAction() {
    switch (actionId) {
        case 1:
            // Play: the loader shows its curtain while the main scene loads.
            if (LoadSceneManager* loader = LoadSceneManager::Instance.Get()) {
                // A press while a load is already running is dropped, so repeated taps do not
                // start a second one. The direct load serves only when there is no loader.
                if (!loader->loading) loader->Load(kMainScene, 0);
            } else {
                SceneManager::LoadScene(kMainScene);
            }
            break;
        case 2:
            Application::OpenURL(QentConfig::Current().Get("makerUrl", kDefaultMakerUrl));
            break;
        case 3:
            Application::OpenURL(QentConfig::Current().Get("musicCreditsUrl", kDefaultMusicCreditsUrl));
            break;
        case 4:
            SceneManager::LoadScene(kAboutScene);
            break;
        case 13:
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
    }
}

void BtnManager::RefreshSoundIcon() {
    const SoundManager* sound = SoundManager::Instance.Get();
    // Without a SoundManager the saved preference is used, with 0 when nothing is saved, so the
    // icon can still be chosen.
    const int32_t state = sound ? sound->soundState : PlayerPrefs::GetInt("Sound", 0);
    if (Image* image = ChildImage(gameObject())) {
        image->sprite = Resources::Load<Sprite>(SoundManager::SoundStateIconPath(state));
    }
}

void BtnManager::ClosePopup() {
    MainController* flow = MainController::Instance.Get();
    if (!flow) return;
    // Everything is hidden first, and then the panels belonging to the current situation are put
    // back. With a negative state, panel 0 depends on whether a round is under way (playPhase 1 or
    // more) and panel 2 is shown either way; otherwise the state's base panels return.
    flow->HidePanels();
    if (flow->state < 0) {
        if (flow->playPhase >= 1) {
            flow->HidePanel(0);
        } else {
            flow->ShowPanel(0);
        }
        flow->ShowPanel(2);
    } else {
        flow->ShowBasePanels(flow->state);
    }
}

void BtnManager::StopPulse() {
    // Ends the tweens attached to the transform as well as the one held in pulse, so neither keeps
    // changing the button.
    Tween::Kill(transform());
    pulse.Kill();
}

Routine BtnManager::ShareRoutine() {
    if (GlobalHelper::advertsStarted) GlobalHelper::SetCaptureMode(1);
    // The co_await makes this function a coroutine, as StartRoutine needs; it resumes on the next
    // frame and ends.
    co_await NextFrame{};
}

}  // namespace QentGame
