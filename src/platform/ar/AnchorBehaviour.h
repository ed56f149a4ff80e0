#pragma once
// The behaviour of a plane anchor made by the positional device tracker.
#include "platform/ar/TrackableBehaviour.h"

namespace Qent {

class AnchorBehaviour : public TrackableBehaviour {};

}  // namespace Qent
