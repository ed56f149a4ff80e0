#pragma once
// The root of a UI tree drawn over the screen. Layout happens in canvas units: the canvas is
// `referenceWidth` units wide whatever the screen, and as tall as the screen's aspect makes it.
// An overlay canvas places and scales its own transform so that world x and y of everything below it
// are screen pixels (origin bottom-left).
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/LiveList.h"

namespace Qent {

class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
public:
    float referenceWidth = 1024.0f;
    int sortingOrder = 0;
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;

    void Awake() override;

    RectTransform* rectTransform() const;
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The outermost enabled canvas above (or at) this one; nested canvases draw as part of it.
    Canvas* rootCanvas() const;
    bool isRootCanvas() const { return rootCanvas() == this; }
    // Drawn and hit: enabled, active in the hierarchy, overlay.
    bool isShown() const;

    // Sizes the canvas rectangle to the screen and lays the tree out again when that changed.
    void Refresh();

    // World point of the tree -> screen pixels, and back (z of the canvas plane).
    Vector2 WorldToScreen(const Vector3& world) const;
    Vector3 ScreenToWorld(Vector2 screen) const;

    // Shown root canvases, back to front: by sortingOrder, then by creation.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();

private:
    LiveList<Canvas>::Place listed_{this};
};

}  // namespace Qent
