#pragma once
// Looks for the desk under the view. While the surface tracker and the positional device tracker run, it
// reports an automatic hit every frame the view's centre lies on the desk, and an interactive hit when
// the player taps the desk (pressed and released there while the finder looks) or code asks for one.
#include <functional>

#include "platform/ar/ARTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/LiveList.h"

namespace Qent {

class SurfaceFinder : public Component {
public:
    // Scene setting: answers whether a screen point lies on the interface; a tap there (a button press)
    // is no tap on the desk. Unset: every tap counts.
    std::function<bool(const Vector2& screenPoint)> pointerOverUI;

    Event<const HitTestResult&> onAutomaticHitTest;
    Event<const HitTestResult&> onInteractiveHitTest;

    // Interactive hit test at a screen point (pixels from the bottom-left); false when nothing was hit.
    bool PerformHitTest(const Vector2& screenPoint);
    // True when hit tests can run at all.
    static bool Available();

    // The package's side, every tracking step.
    void Step();

private:
    bool pressOnDesk_ = false;
    LiveList<SurfaceFinder>::Place listed_{this};
};

}  // namespace Qent
