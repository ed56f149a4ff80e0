/*
 * Cuts a centred frame out of the drawable with Fit, then ToFrame maps pointer pixels into it.
 */
#include "platform/desktop/ScreenFrame.h"

#include <algorithm>
#include <cmath>

namespace Qent {

ScreenFrame ScreenFrame::Fit(int drawableWidth, int drawableHeight, float maxAspect) {
    ScreenFrame f{0, 0, std::max(0, drawableWidth), std::max(0, drawableHeight)};
    if (maxAspect <= 0.0f || f.height <= 0) return f;
    // A 1920x1080 drawable with maxAspect 0.5 gives widest 540, so x becomes 690.
    const int widest = std::max(1, static_cast<int>(std::lround(static_cast<float>(f.height) * maxAspect)));
    if (f.width > widest) {
        f.x = (f.width - widest) / 2;
        f.width = widest;
    }
    return f;
}

bool ScreenFrame::ToFrame(float& px, float& py) const {
    const float fx = px - static_cast<float>(x);
    const float fy = py - static_cast<float>(y);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const bool inside = fx >= 0.0f && fx < w && fy >= 0.0f && fy < h;
    // Stops half a pixel short, so a clamped point still truncates to the last column.
    px = std::clamp(fx, 0.0f, std::max(0.0f, w - 0.5f));
    py = std::clamp(fy, 0.0f, std::max(0.0f, h - 0.5f));
    return inside;
}

}  // namespace Qent
