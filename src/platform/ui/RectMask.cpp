/*
 * Computes the screen area that masks leave visible and tests points against it. ClipAt climbs
 * from a transform to the root, asks each enabled mask for its screen rectangle and intersects
 * them; Allows uses the result for the pointer.
 */
#include "platform/ui/RectMask.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Qent {

bool RectMask::ScreenRect(Rect& out) const {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    Canvas* canvas = nullptr;
    for (Transform* t = transform(); t; t = t->parent()) {
        if (auto* c = t->GetComponent<Canvas>(); c && c->enabled()) canvas = c;
    }
    if (!rt || !canvas) return false;
    Vector3 world[4];
    rt->GetWorldCorners(world);
    // Grows a box around all four corners, so a rotated mask clips to its upright bounding box.
    Vector2 lo = canvas->WorldToScreen(world[0]), hi = lo;
    for (int i = 1; i < 4; ++i) {
        const Vector2 p = canvas->WorldToScreen(world[i]);
        lo = Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    out = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    return true;
}

Rect RectMask::Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Masks that don't overlap give a rectangle of zero size, which ClipAt still reports as a
    // clip.
    if (x1 <= x0 || y1 <= y0) return Rect(x0, y0, 0, 0);
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

bool RectMask::ClipAt(const Transform* t, Rect& out) {
    bool clipped = false;
    for (; t; t = t->parent()) {
        for (RectMask* mask : t->gameObject()->GetComponents<RectMask>()) {
            Rect r;
            if (!mask->enabled() || !mask->ScreenRect(r)) continue;
            // The first mask is taken whole, as out holds no clip before it.
            out = clipped ? Intersect(out, r) : r;
            clipped = true;
        }
    }
    return clipped;
}

bool RectMask::Allows(const Transform* t, Vector2 screen) {
    Rect clip;
    // With no mask above, every point is allowed.
    return !ClipAt(t, clip) || clip.Contains(screen);
}

}  // namespace Qent
