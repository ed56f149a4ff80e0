// The button actions of the stick selection, level selection and store scenes.
#include <algorithm>
#include <string>

#include "gameplay/LevelSceneController.h"
#include "gameplay/StickSceneController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/BriskPanelMaker.h"
#include "shell/BriskPanelMakerX.h"
#include "flow/BtnManager.h"

#include <algorithm>
#include "shell/GlobalGameHelper.h"
#include "shell/GlobalHelper.h"
#include "shell/PrefKeys.h"
#include "flow/StoreSceneCtroller.h"

namespace QentGame {

using namespace Qent;

namespace {

// A buy button carrying a price of at least this uses it instead of the stick's own price.
constexpr int kOwnPriceMinimum = 6;

bool Gliding(const BriskPanelMaker* list) {
    return list && list->inertia > 0.0f;
}

}  // namespace

void BtnManager::VideoForCoins() {
    if (Button* b = button.Get()) b->SetEnabled(false);
    if (Transform* child = transform()->Find("Image")) {
        if (auto* image = child->gameObject()->GetComponent<Image>()) image->color = Color(1, 1, 1, 0.25f);
    }
    if (GlobalHelper::run.advertsStarted) GlobalHelper::ShowRewardedVideo(kRewardContinue);
}

void BtnManager::StickSceneAction() {
    if (actionId == StickAction::kAdvertForCoins) {
        VideoForCoins();
        return;
    }
    StickSceneController* scene = StickSceneController::Instance.Get();
    if (actionId < StickAction::kBuy || !scene) return;
    if (const BriskPanelMakerX* list = scene->stickPanel.Get(); list && list->inertia > 0.0f) return;
    PlayClick(false);
    const int id = scene->CurrentStickId();
    if (actionId >= StickAction::kChoose) {
        // Saved at once: the choice must survive the main scene failing to start.
        PlayerPrefs::SetInt(PrefKeys::kStickId, id);
        PlayerPrefs::Save();
        SceneManager::LoadScene("MainScene");
        return;
    }
    // The random stick and sticks already owned are not for sale (a stale press must not charge).
    if (id < 0 || id > GlobalGameHelper::maxStick || scene->Owns(id)) return;
    const int price = actionArg >= kOwnPriceMinimum ? actionArg : StickSceneController::StickPrice(id);
    if (GlobalHelper::GetCoins() < price) {
        scene->OpenDialog(0);
        return;
    }
    // The stick is saved before the coins go, so no moment exists where it is paid for but lost.
    GlobalGameHelper::UnlockStick(id, scene->unlockedSticks);
    scene->AddCoins(-price);
    scene->ShowStickAction(1, true);
}

void BtnManager::StoreSceneAction() {
    if (actionId == StoreAction::kSaveProgress) {
        StoreSceneCtroller::MarkButtonDone(gameObject(), StoreSceneCtroller::SaveProgress());
    } else if (actionId == StoreAction::kLoadProgress) {
        StoreSceneCtroller::MarkButtonDone(gameObject(), StoreSceneCtroller::LoadProgress());
    }
}

bool BtnManager::LevelSceneAction() {
    LevelSceneController* scene = LevelSceneController::Instance.Get();
    switch (actionId) {
        case LevelAction::kOtherClick:
            soundMode = kClickOtherAfter;
            PlayClick(true);
            return false;
        case LevelAction::kWorldList:
            if (scene) scene->SwitchList(0);
            break;
        case LevelAction::kAdvertForCoins:
            VideoForCoins();
            break;
        case LevelSceneController::kBuyWorldAction: {
            if (!scene || Gliding(scene->Panel(0))) {
                soundMode = kClickSilent;
                return false;
            }
            // Only the world after the highest owned one is for sale: buying an owned world again
            // would charge for it and lower the highest owned world.
            const int owned = GlobalGameHelper::SavedWorldMax();
            if (actionArg != owned + 1 || actionArg > GlobalGameHelper::maxWorld) break;
            const int price = LevelSceneController::WorldPrice(actionArg);
            if (GlobalHelper::GetCoins() < price) {
                scene->OpenDialog(0);
                break;
            }
            PlayerPrefs::SetInt(PrefKeys::kWorld, actionArg);
            PlayerPrefs::SetInt(PrefKeys::kWorldMax, actionArg);
            scene->AddCoins(-price);  // its flush saves the world with the payment
            GlobalGameHelper::PushRemoteProgress(1);
            BriskPanelMaker* list = scene->Panel(0);
            GameObject* content = list ? list->content.Get() : nullptr;
            const float before = content ? content->transform()->localPosition().y : 0.0f;
            scene->BuildList(0);
            if (content) list->ScrollBy(before - content->transform()->localPosition().y);
            break;
        }
        case LevelSceneController::kChooseWorldAction:
            PlayerPrefs::SetInt(PrefKeys::kWorld, actionArg);
            PlayerPrefs::Save();
            LevelSceneController::run.world = actionArg;
            if (scene) scene->SwitchList(1);
            break;
        case LevelAction::kPlayWorld:
            PlayerPrefs::SetInt(PrefKeys::kWorld, actionArg);
            PlayerPrefs::Save();
            SceneManager::LoadScene("MainScene");
            break;
        case LevelSceneController::kChooseLevelAction:
            if (actionArg == 0 || !scene || Gliding(scene->Panel(1))) {
                soundMode = kClickSilent;
                return false;
            }
            LevelSceneController::run.level = actionArg;
            GlobalHelper::SetWorldRecord(LevelSceneController::run.world, LevelSceneController::run.level,
                                         std::max(LevelSceneController::run.storedLevelMax, LevelSceneController::run.levelMax),
                                         LevelSceneController::run.levelAttempts, true);
            SceneManager::LoadScene("MainScene");
            break;
        default:
            break;
    }
    return true;
}

}  // namespace QentGame
