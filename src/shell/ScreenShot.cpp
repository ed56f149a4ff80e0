#include "shell/ScreenShot.h"

#include "shell/GlobalHelper.h"

namespace QentGame {

// Several waits may run at once; the capture routine lets only the first that finds the picture act.
void ScreenShot::OnPostRender() {
    if (GlobalHelper::captureMode >= 0) StartRoutine(GlobalHelper::StartScreenCapture());
}

}  // namespace QentGame
