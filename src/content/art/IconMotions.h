#pragma once
// The little moves of the animated icons, as animator states: the hint icon and the two-player icon
// each show one state and take the next at every tap on the screen (the icon's IconController).
// Every state starts from the icon's pose as laid out and keeps it in its place; "Rest" is that pose.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/AnimatorController.h"

namespace Qent {
class GameObject;
}

namespace QentGame {

class IconMotions {
public:
    // "Rest", then "Nudge" (a wiggle) and "Beat" (a pulse).
    static std::shared_ptr<Qent::AnimatorController> Hint();
    // "Rest", then "Hop" (small jumps) and "Sway" (a rock from side to side).
    static std::shared_ptr<Qent::AnimatorController> TwoPlayers();
    // Puts the states on an icon with the cycler that walks them, the moving ones first, "Rest" last.
    static void Animate(Qent::GameObject& icon, std::shared_ptr<Qent::AnimatorController> states);
};

}  // namespace QentGame
