#pragma once
// A glow around the bright parts of what a camera draws, set on the camera's object. Data only: the
// backend reads it when it draws that camera.
#include "platform/engine/Component.h"

namespace Qent {

class BloomEffect : public Component {
public:
    float threshold = 0.8f;  // brightness above which a pixel glows
    float intensity = 0.5f;
};

}  // namespace Qent
