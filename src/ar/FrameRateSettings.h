#pragma once
// Once AR has started, draws at the rate the tracking package recommends.
#include "platform/engine/Component.h"

namespace QentGame {

class FrameRateSettings : public Qent::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    void OnARStarted();

private:
    int callbackId_ = 0;
};

}  // namespace QentGame
