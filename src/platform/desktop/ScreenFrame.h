#pragma once
// Where the game's screen sits inside the window. A game laid out for a portrait screen keeps a
// portrait frame, centred, when the window is wider than the frame allows; the sides stay empty and
// take no pointer. Pixels count from the drawable's bottom-left corner.
namespace Qent {

struct ScreenFrame {
    int x = 0, y = 0, width = 0, height = 0;

    // The largest frame of the drawable whose width / height is at most maxAspect (0: the whole
    // drawable), centred across.
    static ScreenFrame Fit(int drawableWidth, int drawableHeight, float maxAspect);

    // Drawable pixels to frame pixels, in place. False when the point lies outside the frame; the
    // point is then moved onto the frame's nearest edge.
    bool ToFrame(float& px, float& py) const;
};

}  // namespace Qent
