/*
 * Fits a root overlay canvas to the screen, converts between world points and pixels, and lists
 * the shown roots for drawing. The scale factor ties these together: Refresh divides the screen
 * size by it to get the canvas size and applies it as the canvas's world scale, and both
 * conversions use it too.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIPlatform.h"

namespace Qent {

void Canvas::Awake() {
    Refresh();
}

RectTransform* Canvas::rectTransform() const {
    // Null when the object has a plain transform; the callers here check for that.
    return dynamic_cast<RectTransform*>(transform());
}

float Canvas::scaleFactor() const {
    float w = UIPlatform::screenWidth();
    // A 2048 pixel screen with a reference of 1024 gives 2. Falling back to 1 when either width is
    // not positive keeps the divisions by this factor valid.
    return referenceWidth > 0.0f && w > 0.0f ? w / referenceWidth : 1.0f;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent()) {
        // The walk goes on after a match, so the last enabled canvas found is the outermost.
        // Disabled ancestors are passed over, and with no match the canvas is its own root.
        if (auto* c = t->GetComponent<Canvas>(); c && c->enabled()) root = c;
    }
    return root;
}

bool Canvas::isShown() const {
    return enabled() && gameObject() && gameObject()->activeInHierarchy() &&
           renderMode == CanvasRenderMode::ScreenSpaceOverlay;
}

void Canvas::Refresh() {
    RectTransform* rt = rectTransform();
    // Nested and world-space canvases keep the transform they were given.
    if (!rt || !isRootCanvas() || renderMode != CanvasRenderMode::ScreenSpaceOverlay) return;
    float s = scaleFactor();
    float w = UIPlatform::screenWidth();
    float h = UIPlatform::screenHeight();
    if (rt->anchorMin() != rt->anchorMax()) rt->SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
    if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot(Vector2(0.5f, 0.5f));
    // At 2048 x 1536 pixels and a factor of 2 the canvas measures 1024 x 768 units.
    rt->SetSizeDelta(Vector2(w / s, h / s));
    // An overlay canvas puts its tree's world space on the screen: world x and y are screen pixels,
    // as code that compares UI positions with the pointer expects.
    Vector3 centre(w * 0.5f, h * 0.5f, 0.0f);
    if (rt->position() != centre) rt->SetPosition(centre);
    if (rt->rotation() != Quaternion::identity) rt->SetRotation(Quaternion::identity);
    // Dividing out the parent's scale leaves the canvas at world scale s: with s = 2 under a
    // parent scaled by 4, the local scale is 0.5. An axis whose parent scale is zero takes s
    // itself.
    Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::one;
    Vector3 local(parentScale.x != 0 ? s / parentScale.x : s, parentScale.y != 0 ? s / parentScale.y : s,
                  parentScale.z != 0 ? s / parentScale.z : s);
    if (rt->localScale() != local) rt->SetLocalScale(local);
    rt->LayoutTree();
}

Vector2 Canvas::WorldToScreen(const Vector3& world) const {
    RectTransform* rt = rectTransform();
    Vector3 local = rt ? rt->InverseTransformPoint(world) : world;
    Vector2 half(UIPlatform::screenWidth() * 0.5f, UIPlatform::screenHeight() * 0.5f);
    // The canvas rectangle is centred on its own origin only with a centred pivot; measure from its rect.
    Rect r = rt ? rt->rect() : Rect();
    float s = scaleFactor();
    // With a centred pivot, a factor of 2 and a 2048 pixel wide screen, local x 100 lands at 1024
    // + 200 = 1224.
    return Vector2(half.x + (local.x - (r.x + r.width * 0.5f)) * s,
                   half.y + (local.y - (r.y + r.height * 0.5f)) * s);
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
    RectTransform* rt = rectTransform();
    Vector2 half(UIPlatform::screenWidth() * 0.5f, UIPlatform::screenHeight() * 0.5f);
    Rect r = rt ? rt->rect() : Rect();
    float s = scaleFactor();
    // The inverse of WorldToScreen; local z is 0, which puts the point on the canvas plane.
    Vector3 local((screen.x - half.x) / s + r.x + r.width * 0.5f,
                  (screen.y - half.y) / s + r.y + r.height * 0.5f, 0.0f);
    return rt ? rt->TransformPoint(local) : local;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* c : LiveList<Canvas>::Of().live()) {
        if (c->isShown() && c->isRootCanvas()) roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // The instance ID breaks ties, so canvases of equal sortingOrder keep a fixed order
        // whatever order the live list has.
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return roots;
}

}  // namespace Qent
