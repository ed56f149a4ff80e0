#pragma once
// The rate-the-game pop-up of the main scene: its scheduler entry and the pop-up template.
#include "platform/engine/Template.h"

namespace QentGame {

// The scheduler with its one entry, in the scene being built.
void AddRatePopAd();
Qent::TemplatePtr RatePopupTemplate();

}  // namespace QentGame
