#pragma once
// A trackable behaviour of a target that belongs to a data set.
#include "platform/ar/TrackableBehaviour.h"

namespace Qent {

class DataSetTrackableBehaviour : public TrackableBehaviour {};

}  // namespace Qent
