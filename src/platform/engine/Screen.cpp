/*
 * Holds the display settings as process-wide atomics that the setters store and the getters read
 * back, without calling any window system.
 */
#include "platform/engine/Screen.h"

#include <atomic>
#include <string>

#include "platform/core/Log.h"

namespace Qent {

namespace {

std::atomic<int> g_width{Screen::kDefaultWidth};
std::atomic<int> g_height{Screen::kDefaultHeight};
std::atomic<float> g_dpi{Screen::kDefaultDpi};
std::atomic<bool> g_fullScreen{false};
std::atomic<int> g_sleepTimeout{Screen::kSystemSetting};

}  // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}
float Screen::dpi() {
    return g_dpi;
}
bool Screen::fullScreen() {
    return g_fullScreen;
}

void Screen::SetResolution(int w, int h, bool fullScreen) {
    // A refused call changes nothing, the full-screen flag included: 0x1920 keeps the old width,
    // height and mode.
    if (w < 1 || h < 1) {
        LogWarning("Screen::SetResolution ignored " + std::to_string(w) + "x" + std::to_string(h));
        return;
    }
    g_width = w;
    g_height = h;
    g_fullScreen = fullScreen;
}

void Screen::SetDpi(float dpi) {
    // Zero, negative and NaN densities are dropped without a log entry.
    if (dpi > 0) g_dpi = dpi;
}

Rect Screen::safeArea() {
    // Built from the current size on each call, so it follows SetResolution.
    return {0, 0, static_cast<float>(width()), static_cast<float>(height())};
}

int Screen::sleepTimeout() {
    return g_sleepTimeout;
}
void Screen::SetSleepTimeout(int value) {
    g_sleepTimeout = value;
}

// The globals outlive any engine, so values set by one test would otherwise carry over into the
// next.
void Screen::ResetForTests() {
    g_width = kDefaultWidth;
    g_height = kDefaultHeight;
    g_dpi = kDefaultDpi;
    g_fullScreen = false;
    g_sleepTimeout = kSystemSetting;
}

}  // namespace Qent
