#pragma once
// A value between minValue and maxValue set by code or by dragging along the slider. onValueChanged
// fires once for every real change, whichever way it came.
#include "platform/engine/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace Qent {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    // Stretched to the value along the slider (optional).
    Ref<RectTransform> fillRect;
    // Placed at the value along its parent (optional); its parent is the track the pointer maps onto.
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    void Awake() override;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(Vector2 screen) override;
    void OnDrag(Vector2 screen) override;

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);
    float value_ = 0.0f;
};

}  // namespace Qent
