#pragma once
// Finds the desk's surface; hit tests of the surface finder need it (and the positional device tracker).
#include "platform/ar/Tracker.h"

namespace Qent {

class SurfaceTracker : public Tracker {};

}  // namespace Qent
