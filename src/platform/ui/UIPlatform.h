#pragma once
// The two things the UI reads from the engine's services: the screen size and this frame's pointer.
#include "platform/core/Math.h"
#include "platform/ui/EventSystem.h"

namespace Qent {

class UIPlatform {
public:
    static float screenWidth();
    static float screenHeight();
    // Pointer and typed text of this frame from the engine's Input (the mouse is the first touch).
    static PointerFrame pointer();
};

}  // namespace Qent
