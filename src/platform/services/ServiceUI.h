#pragma once
// The canvas the platform stand-ins draw on (above every canvas of the game, kept across scene loads)
// and the few widgets they are made of. The desktop backend draws them like any other UI.
#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace Qent {

class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;

class ServiceUI {
public:
    // Above any sorting order the game uses.
    static constexpr int kSortingOrder = 30000;

    // Made on first use in the running engine; survives scene loads. Null without an engine.
    static Canvas* OverlayCanvas();

    // A child that fills its parent, with a plain coloured image.
    static Image* FullPanel(Transform* parent, const std::string& name, Color color);
    // A centred child of `size` canvas units at `offset` from its parent's centre.
    static Image* Box(Transform* parent, const std::string& name, Vector2 offset, Vector2 size, Color color);
    static Text* Label(Transform* parent, const std::string& name, const std::string& text, int fontSize,
                       Vector2 offset, Vector2 size, Color color);
    static Button* MakeButton(Transform* parent, const std::string& name, const std::string& label,
                              Vector2 offset, Vector2 size, std::function<void()> onClick);

    static RectTransform* RT(GameObject* go);
};

}  // namespace Qent
