/*
 * Takes the init error from the AR session, gets its text from DefaultInitializationErrorHandler
 * and shows it through scene objects instead of drawing it. The text reference must be set before
 * Awake, which finds the canvas through it.
 */
#include "ar/InitErrorHandler.h"

#include "ar/DefaultInitializationErrorHandler.h"
#include "platform/ar/ARSession.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace QentGame {

using namespace Qent;

void InitErrorHandler::Awake() {
    Text* text = errorText.Get();
    // Without a text nothing is subscribed and callbackId_ stays 0, which OnDestroy tests before
    // removing.
    if (text == nullptr) return;
    errorCanvas = Ref<Canvas>(text->GetComponentInParent<Canvas>(true));
    Ref<InitErrorHandler> self(this);
    callbackId_ = ARSession::onInitError().Add([self](int code) {
        if (self) self->OnInitError(code);
    });
}

void InitErrorHandler::OnDestroy() {
    if (callbackId_ != 0) ARSession::onInitError().Remove(callbackId_);
}

void InitErrorHandler::OnInitError(int code) {
    if (code == 0) return;
    std::string body = DefaultInitializationErrorHandler::BuildErrorMessage(code);
    if (!body.empty()) errorMessage = std::move(body);
    if (Text* t = errorText.Get()) t->text = errorMessage;
    if (Canvas* c = errorCanvas.Get()) {
        // The canvas may be hidden by its object or by its own switch, so both are turned on.
        c->gameObject()->SetActive(true);
        c->SetEnabled(true);
    }
}

void InitErrorHandler::Close() {
    Application::Quit();
}

}  // namespace QentGame
