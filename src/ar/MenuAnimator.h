#pragma once
// Slides the AR options menu in from the left and out again; its canvas is off while the menu is out.
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Qent {
class Canvas;
}

namespace QentGame {

class MenuOptions;

class MenuAnimator : public Qent::Component {
public:
    Qent::Vector3 shownPosition{0, 0, 0};
    Qent::Vector3 hiddenPosition{-2000, 0, 0};
    float progress = 0.0f;
    bool visible = false;
    Qent::Ref<Qent::Canvas> canvas{nullptr};
    Qent::Ref<MenuOptions> menuOptions{nullptr};
    float slideDuration = 0.3f;
    // Scene setting: the panel is shown where the scene laid it out in its parent (shownPosition follows
    // that place when the screen changes shape).
    bool shownWhereLaidOut = false;

    void Start() override;
    void Update() override;

    void Show();
    void Hide();
    bool IsVisible() const { return progress > 0.05f; }

private:
    void SetCanvasShown(bool on);
    void PlaceAt(float t);
    void FollowLayout();

    Qent::Vector3 laidOutLocal_;
};

}  // namespace QentGame
