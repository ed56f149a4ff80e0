#pragma once
// The behaviour of an image target; placed at the picture's centre, lying on the desk (+y up).
#include "platform/ar/DataSetTrackableBehaviour.h"
#include "platform/core/Math.h"

namespace Qent {

class ImageTargetBehaviour : public DataSetTrackableBehaviour {
public:
    // Scene setting: width and depth before a target is bound.
    Vector2 size{10.0f, 7.5f};
    // The bound target's size, else the scene setting.
    Vector2 TargetSize() const;
};

}  // namespace Qent
