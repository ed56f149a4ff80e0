#pragma once
// The pieces the level, stick and store scenes share: the camera, the canvas with the localisation
// and the sound manager, the coin counter, and the not-enough-coins dialog with its video button.
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Ref.h"

namespace Qent {
class GameObject;
class Text;
class Transform;
}  // namespace Qent

namespace QentGame {

// The main camera (tagged) with a solid background; returns its object.
Qent::GameObject* AddSelectionCamera(const Qent::Color& background);
// The sound manager (unless one lives), the localisation and a canvas; returns the canvas.
Qent::Transform* AddSelectionCanvas(const char* name);
// A coin icon and its four-digit counter at the top left.
Qent::Text* AddCoinCounter(Qent::Transform* canvas);

struct SelectionDialog {
    Qent::GameObject* root = nullptr;
    std::vector<Qent::Ref<Qent::GameObject>> pages;  // page 0 holds "VideoBtn"
};
// The dialog, hidden; `close` runs when the player taps its close button or beside the card.
SelectionDialog AddCoinsDialog(Qent::Transform* canvas, std::function<void()> close);

}  // namespace QentGame
