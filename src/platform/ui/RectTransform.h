#pragma once
// The transform of a UI element: a rectangle placed by anchors within its parent's rectangle.
//
// The local position stays the engine's truth (so plain transform tweens and SetLocalPosition work on UI
// objects); the anchored position is the local position measured from the anchor reference point. When
// the parent's rectangle changes (screen resize, new parent without keeping the world pose), the element
// keeps its anchored position the next time it is laid out.
#include "platform/core/Math.h"
#include "platform/engine/Transform.h"

namespace Qent {

class RectTransform : public Transform {
public:
    RectTransform();

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    // These keep the anchored position (the element moves with its reference point).
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);

    Vector2 anchoredPosition();
    void SetAnchoredPosition(Vector2 p);
    Vector3 anchoredPosition3D();
    void SetAnchoredPosition3D(const Vector3& p);

    // Width and height in local units; SetSize keeps the anchors and changes sizeDelta.
    Vector2 size() const;
    void SetSize(Vector2 size);
    // In local coordinates: the pivot is at the origin.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right; world space (through every parent transform).
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]);

    // Applies the anchored position after the parent's rectangle changed; done by the UI each frame and
    // before any query that needs the world pose. Returns true when the element moved.
    bool Layout();
    // Lays out this element and everything below it, parents first.
    void LayoutTree();

private:
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;
    void Reconcile();
    void WriteLocal();
    template <class Fn>
    void KeepingAnchored(Fn change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchored_;
    Vector3 lastLocal_;  // the local position as we last wrote or read it
    Vector2 lastReference_;
};

}  // namespace Qent
