/*
 * Resets the camera view when the intro scene's controller starts.
 */
#include "shell/IntroSceneCtroller.h"

#include "shell/GlobalGameHelper.h"

namespace QentGame {

void IntroSceneCtroller::Start() {
    GlobalGameHelper::ResetCameraView(true);
}

}  // namespace QentGame
