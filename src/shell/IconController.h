#pragma once
// Shows a model's animations one after another: each tap or click moves the model's animator on to
// the next state of the list; the key "2" plays the current state again.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace QentGame {

class IconController : public Qent::Component {
public:
    // Scene settings.
    Qent::Ref<Qent::GameObject> model{nullptr};
    std::vector<std::string> stateNames;
    int stateIndex = -1;  // the state shown last; -1 before the first tap

    void Update() override;
};

}  // namespace QentGame
