/*
 * Switches extended tracking on for image targets and refuses it for anchors.
 */
#include "platform/ar/Trackable.h"

namespace Qent {

bool Trackable::StartExtendedTracking() {
    if (!supportsExtendedTracking()) return false;
    extended_ = true;
    return true;
}

}  // namespace Qent
