#pragma once
// The canvas variant of the initialisation-error pop-up: writes the message into a text of the scene's
// interface and shows that text's canvas; its close button quits.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Qent {
class Canvas;
class Text;
}  // namespace Qent

namespace QentGame {

class InitErrorHandler : public Qent::Component {
public:
    Qent::Ref<Qent::Text> errorText{nullptr};
    Qent::Ref<Qent::Canvas> errorCanvas{nullptr};
    std::string errorMessage;

    void Awake() override;
    void OnDestroy() override;
    void OnInitError(int code);
    // Bound to the close button.
    void Close();

private:
    int callbackId_ = 0;
};

}  // namespace QentGame
