#pragma once
// The component on a link pop-up: it slides or zooms the pop-up in, opens the link from any of its
// buttons (recording the followed version when asked) and removes the pop-up.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "shell/RatePopAdConfig.h"

namespace Qent {
class Button;
class RectTransform;
}  // namespace Qent

namespace QentGame {

class RatePopAdClick : public Qent::Component {
public:
    static constexpr float kEntrySeconds = 0.5f;
    static constexpr float kCloseDelay = 0.25f;
    static constexpr float kSelfCloseDelay = 0.15f;

    std::string link;  // set by the scheduler
    std::vector<Qent::Ref<Qent::Button>> buttons;
    RatePopAdConfig config;  // the entry that opened the pop-up
    bool recordOnOpen = false;
    // 0 from the top, 1 from the right, 2 from the bottom, 3 from the left, 4 from where it is,
    // 5 zoom from nothing, anything else: no animation.
    int entryAnimation = 0;
    Qent::Ref<Qent::RectTransform> panel{nullptr};

    void Start() override;
    void OnClick();
    void ButtonDestroySelf();

private:
    void Enter();
    bool closing_ = false;
};

}  // namespace QentGame
