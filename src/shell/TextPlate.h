#pragma once
// The dark plate behind a text that stands on the play background, shown only while the text has
// something to read: an empty label leaves no dark box on the screen.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Qent {
class Text;
}

namespace QentGame {

class TextPlate : public Qent::Component {
public:
    Qent::Ref<Qent::Text> text{nullptr};  // scene setting

    void LateUpdate() override;
};

}  // namespace QentGame
