/*
 * Restores process-wide state by calling the static ResetRunState of one class after another, so
 * scene objects themselves are not touched. A class that gains statics outliving a scene needs its
 * own reset and a call here, or a second run in the same process inherits the first one's values.
 */
#include "flow/GameRunState.h"

#include "gameplay/BgStarManager.h"
#include "gameplay/LevelSceneController.h"
#include "gameplay/PlayerController.h"
#include "net/BriskP2PNet.h"
#include "net/PlayerP2PNet.h"
#include "shell/GlobalGameHelper.h"
#include "shell/GlobalHelper.h"
#include "shell/GlobalMarketHelper.h"
#include "shell/HiddenText.h"
#include "flow/MainController.h"
#include "shell/QentConfig.h"
#include "shell/ScoreManager.h"

namespace QentGame::GameRunState {

void ResetAll() {
    QentConfig::ResetRunState();
    HiddenText::ResetRunState();
    GlobalHelper::ResetRunState();
    GlobalGameHelper::ResetRunState();
    GlobalMarketHelper::ResetRunState();  // with the sign-in state of both platforms
    ScoreManager::ResetRunState();
    MainController::ResetRunState();
    PlayerController::ResetRunState();
    LevelSceneController::ResetRunState();
    BgStarManager::ResetRunState();
    PlayerP2PNet::ResetRunState();
    BriskP2PNet::ResetRunState();
}

}  // namespace QentGame::GameRunState
