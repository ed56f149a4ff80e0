#pragma once
// The general persistent manager; its per-frame step lowers the tap cooldown.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace QentGame {

class BriskGlobalManager : public Qent::Component {
public:
    static inline Qent::Ref<BriskGlobalManager> Instance{nullptr};

    void Awake() override;
    void Update() override;
};

}  // namespace QentGame
