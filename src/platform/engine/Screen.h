#pragma once
// The drawing surface: its size in pixels (1080 x 1920 portrait when headless), density and
// the few device settings the game touches.
#include "platform/core/Math.h"

namespace Qent {

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 96.0f;
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    static int width();
    static int height();
    static float dpi();
    // Sizes below 1 pixel are refused (logged) so nothing divides by zero.
    static void SetResolution(int w, int h, bool fullScreen = false);
    static void SetDpi(float dpi);
    static bool fullScreen();
    static Rect safeArea();  // the whole screen on the desktop

    // Screen dimming: kNeverSleep, kSystemSetting or seconds. Recorded; the desktop backend may act on it.
    static int sleepTimeout();
    static void SetSleepTimeout(int value);

    static void ResetForTests();
};

}  // namespace Qent
