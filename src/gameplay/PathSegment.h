#pragma once
// One straight piece of the pipe path, in playRoot's space, with the stream piece of each pour.
#include <array>

#include "platform/core/Math.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace QentGame {

struct PathSegment {
    int index = 0;
    float length = 0.0f;
    float from = 0.0f;  // distance along the path where the segment begins
    float to = 0.0f;    // from + length
    std::array<Qent::Ref<Qent::GameObject>, 3> pieces{};
    Qent::Vector3 start;
    Qent::Vector3 end;
};

}  // namespace QentGame
