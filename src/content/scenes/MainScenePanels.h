#pragma once
// The main scene's interface: the canvas with the flow's twelve panels and their content, the help
// dialog, the hint dialog, the mission card, and the templates and colours the flow and the round
// are set up with.
#include "platform/engine/Template.h"

namespace QentGame {

class MainController;
class PlayerController;

inline constexpr float kLanguageItemHeight = 100.0f;

// Builds the interface and sets it on both controllers.
void BuildMainScenePanels(MainController& flow, PlayerController& play);

// The floating "+n" shown when coins are paid out, and one row of the language list.
Qent::TemplatePtr CoinPopupTemplate();
Qent::TemplatePtr LanguageItemTemplate();

}  // namespace QentGame
