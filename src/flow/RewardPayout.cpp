/*
 * Turns the answer to a rewarded video into a payout chosen by the active scene and the purpose of
 * the request. Awake hooks the static Pay to GlobalHelper's announcement, and Pay looks up scene,
 * controllers and config afresh on each call, so it holds no state of its own. Controllers are
 * null-checked because the answer may arrive when they are gone.
 */
#include "flow/RewardPayout.h"

#include <string>

#include "flow/MainController.h"
#include "gameplay/LevelSceneController.h"
#include "gameplay/PlayerController.h"
#include "gameplay/StickSceneController.h"
#include "platform/engine/SceneManager.h"
#include "shell/BriskGlobalConfig.h"
#include "shell/GlobalHelper.h"

namespace QentGame {

namespace {

const BriskGlobalConfig& Config() {
    // Stands in while no config instance is live; being static, it can be returned by reference.
    static const BriskGlobalConfig defaults;
    const BriskGlobalConfig* live = BriskGlobalConfig::Instance.Get();
    return live ? *live : defaults;
}

// The selection scene closes its dialog and shows the coins; without its controller they still
// reach the saved balance.
void PaySelectionSceneReward(const std::string& scene, int coins) {
    // A StickScene without its controller skips the else branch and drops to the saved balance
    // below.
    if (scene == "StickScene") {
        if (StickSceneController* stick = StickSceneController::Instance.Get()) {
            stick->CloseDialog();
            stick->AddCoins(coins);
            return;
        }
    } else if (LevelSceneController* levels = LevelSceneController::Instance.Get()) {
        levels->CloseDialog();
        levels->AddCoins(coins);
        return;
    }
    GlobalHelper::AddSavedCoins(coins);
}

}  // namespace

void RewardPayout::Awake() {
    // Listens for the whole run, whatever becomes of this component: the answer pays once.
    static const int listener = GlobalHelper::RewardedVideoAnswered.Add(&RewardPayout::Pay);
    (void)listener;
}

void RewardPayout::Pay(RewardPurpose purpose, bool completed) {
    const std::string scene = Qent::SceneManager::GetActiveSceneName();
    if (scene == "MainScene") {
        MainController* flow = MainController::Instance.Get();
        PlayerController* play = PlayerController::Instance.Get();
        // Continue is the one purpose that also acts on an unfinished video, since the lost round
        // still has to end.
        if (purpose == kRewardContinue) {
            if (completed) {
                if (play) play->ContinueRound();
            } else if (flow) {
                flow->ChangeState(kStateResult);
            }
        } else if (completed && purpose == kRewardCoins) {
            if (flow) flow->AddCoins(Config().rewardVideoCoins);
        } else if (completed && purpose == kRewardHints) {
            if (play) play->AddHints(Config().hintsPerReward);
        }
    } else if ((scene == "StickScene" || scene == "LevelScene") && completed) {
        PaySelectionSceneReward(scene, Config().rewardVideoCoins);
    }
}

}  // namespace QentGame
