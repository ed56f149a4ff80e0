/*
 * Works out where a graphic lands on screen and whether it can be seen or hit. The queries start
 * with a walk up the parents to the canvas, which decides visibility and turns world corners into
 * pixels; the hit test then works on that quad. Nothing is kept between calls, so an answer
 * follows the current hierarchy.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Qent {

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

Canvas* Graphic::canvas() const {
    Canvas* found = nullptr;
    for (Transform* t = transform(); t; t = t->parent()) {
        // Overwriting on the way up leaves the outermost enabled canvas; disabled ones are passed
        // over.
        if (auto* c = t->GetComponent<Canvas>(); c && c->enabled()) found = c;
    }
    return found;
}

bool Graphic::IsDrawn() const {
    if (!isActiveAndEnabled()) return false;
    Canvas* c = canvas();
    return c && c->isShown();
}

Color Graphic::DrawColor() const {
    Color c = color * tint;
    c.a *= CanvasGroup::AlphaAt(transform());
    return c;
}

bool Graphic::ScreenCorners(Vector2 out[4]) const {
    RectTransform* rt = rectTransform();
    Canvas* c = canvas();
    if (!rt || !c) return false;
    Vector3 world[4];
    rt->GetWorldCorners(world);
    for (int i = 0; i < 4; ++i) out[i] = c->WorldToScreen(world[i]);
    return true;
}

bool Graphic::ContainsScreenPoint(Vector2 p) const {
    Vector2 q[4];
    if (!ScreenCorners(q)) return false;
    // Inside a convex quad: on the same side of all four edges (either winding, mirrored scales included).
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        Vector2 a = q[i];
        Vector2 b = q[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A point on an edge's line has no side there, so the border counts as inside.
        if (cross == 0.0f) continue;
        int s = cross > 0.0f ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    // A quad collapsed to a line or a point gives no side at all and contains nothing.
    return sign != 0;
}

bool Graphic::TakesPointer() const {
    return raycastTarget && IsDrawn() && CanvasGroup::BlocksRaycastsAt(transform());
}

}  // namespace Qent
