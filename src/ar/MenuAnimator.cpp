/*
 * Show and Hide only set a flag; Update does the movement by driving progress between 0 (out) and
 * 1 (in) and placing the panel between two positions. Because progress is kept, a menu reversed
 * halfway turns back from where it is. Both end positions are worked out again each frame, so the
 * panel follows a change of screen size.
 */
#include "ar/MenuAnimator.h"

#include "ar/MenuOptions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"

namespace QentGame {

using namespace Qent;

namespace {

// Two screen widths to the left: a width of 1080 gives x = -2160.
Vector3 OffScreen() {
    return Vector3(-2.0f * static_cast<float>(Screen::width()), 0, 0);
}

}  // namespace

void MenuAnimator::Start() {
    // Must be read before the panel is moved off screen below, or the place given by the layout
    // would be lost.
    laidOutLocal_ = transform()->localPosition();
    FollowLayout();
    hiddenPosition = OffScreen();
    progress = 0.0f;
    visible = false;
    transform()->SetPosition(hiddenPosition);
    canvas = Ref<Canvas>(GetComponentInChildren<Canvas>(true));
    menuOptions = Ref<MenuOptions>(FindObjectOfType<MenuOptions>(true));
}

void MenuAnimator::Show() {
    visible = true;
    // Refreshes the toggles on opening, since the camera state may have changed while the menu was
    // out.
    if (MenuOptions* options = menuOptions.Get()) options->UpdateUI();
}

void MenuAnimator::Hide() {
    visible = false;
}

void MenuAnimator::PlaceAt(float t) {
    transform()->SetPosition(Vector3::Slerp(hiddenPosition, shownPosition, t));
}

void MenuAnimator::SetCanvasShown(bool on) {
    Canvas* c = canvas.Get();
    if (c == nullptr) return;
    c->gameObject()->SetActive(on);
    c->SetEnabled(on);
}

// A window made wider or taller moves the place the layout gave the panel.
void MenuAnimator::FollowLayout() {
    if (!shownWhereLaidOut) return;
    const Transform* parent = transform()->parent();
    shownPosition = parent ? parent->TransformPoint(laidOutLocal_) : laidOutLocal_;
}

void MenuAnimator::Update() {
    hiddenPosition = OffScreen();
    FollowLayout();
    // Shown and still: a shape change must not leave it where the old shape had it.
    if (visible && progress >= 1.0f) PlaceAt(1.0f);
    // The share of the slide covered by this frame: at 0.3 seconds and 60 frames a second about
    // 0.056, so some 18 frames. A duration of zero or less finishes in one frame and avoids
    // dividing by zero.
    const float step = slideDuration > 0.0f ? Time::deltaTime() / slideDuration : 1.0f;
    if (visible) {
        if (Canvas* c = canvas.Get(); c && (!c->enabled() || !c->gameObject()->activeSelf()))
            SetCanvasShown(true);
        if (progress < 1.0f) {
            progress = Mathf::Clamp01(progress + step);
            PlaceAt(progress);
        }
    } else if (progress > 0.0f) {
        progress = Mathf::Clamp01(progress - step);
        PlaceAt(progress);
        // The canvas goes off just before the end of the slide; clamping then brings progress to
        // exactly 0, where the last branch takes over.
        if (progress < 0.01f && canvas && canvas->enabled()) SetCanvasShown(false);
    } else {
        // Keeps the hidden panel off screen when the width changes.
        transform()->SetPosition(hiddenPosition);
    }
}

}  // namespace QentGame
