/*
 * On start, the scene's controller moves the shared flow controller to kStateReady, or logs a
 * warning when there is none.
 */
#include "flow/MainSceneController.h"

#include "platform/core/Log.h"
#include "flow/MainController.h"

namespace QentGame {

void MainSceneController::Start() {
    if (MainController* flow = MainController::Instance.Get()) {
        flow->ChangeState(kStateReady);
    } else {
        Qent::LogWarning("MainSceneController: no in-game flow controller in this scene");
    }
}

}  // namespace QentGame
