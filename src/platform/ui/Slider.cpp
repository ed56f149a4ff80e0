/*
 * Keeps a value within its range, shows it by moving the anchors of the fill and handle, and maps
 * pointer positions back to values. Code and pointer changes both end in Set, which clamps,
 * stores, redraws and then notifies.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Qent {

void Slider::Awake() {
    Selectable::Awake();
    value_ = Clamp(value_);
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue);
    // The bounds may be given in either order, but std::clamp needs the lower one first.
    float hi = std::max(minValue, maxValue);
    // NaN would pass through std::clamp and, being unequal to itself, count as a change in Set
    // every time.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    if (v == value_) return;
    // Stored before the event, so a handler that reads value() sees the new one.
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // Avoids dividing by zero on an empty range. A reversed range works: from 10 to 0, the value
    // 2.5 gives 0.75.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    if (RectTransform* f = fillRect.Get()) {
        Vector2 mn = f->anchorMin();
        Vector2 mx = f->anchorMax();
        // At t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed. The other axis keeps its
        // anchors.
        mn[axis] = reverse ? 1.0f - t : 0.0f;
        mx[axis] = reverse ? 1.0f : t;
        f->SetAnchors(mn, mx);
    }
    if (RectTransform* h = handleRect.Get()) {
        Vector2 mn = h->anchorMin();
        Vector2 mx = h->anchorMax();
        mn[axis] = mx[axis] = reverse ? 1.0f - t : t;
        h->SetAnchors(mn, mx);
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    if (!IsInteractable()) return;
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.Get()) track = dynamic_cast<RectTransform*>(h->parent());
    if (!track) track = dynamic_cast<RectTransform*>(transform());
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!track || !canvas) return;
    canvas = canvas->rootCanvas();
    Vector3 c[4];
    track->GetWorldCorners(c);
    Vector2 bl = canvas->WorldToScreen(c[0]);
    Vector2 end = canvas->WorldToScreen(
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? c[3] : c[1]);
    Vector2 along = end - bl;
    float len2 = along.sqrMagnitude();
    if (len2 <= 0.0f) return;
    // Projects the pointer onto the track, so sideways drift and rotation do not matter: on a
    // track from x 100 to 300, a pointer at 150 gives 50 * 200 / 40000 = 0.25, or 0.75 once
    // reversed.
    float t = std::clamp(Vector2::Dot(screen - bl, along) / len2, 0.0f, 1.0f);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(Vector2 screen) {
    SetFromPointer(screen);
}
void Slider::OnDrag(Vector2 screen) {
    SetFromPointer(screen);
}

}  // namespace Qent
