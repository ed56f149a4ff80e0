#pragma once
// What the user-defined target builder captured from a camera frame: a name and a width, and the part of
// the printed picture it saw (a target made from it is tracked wherever that picture is).
#include <string>

namespace Qent {

struct TrackableSource {
    std::string name;
    float width = 0.0f;
    float pictureShare = 0.0f;  // how much of the picture was in the frame
};

}  // namespace Qent
