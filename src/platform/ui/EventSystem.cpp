/*
 * Turns a frame of pointer and key input into calls on controls. Process handles the press or drag
 * first, then the release, the tint, typed text and edit keys. A hit is found by walking the draw
 * list backwards and is then mapped to a control at or above the graphic. The pressed, selected
 * and tinted controls are kept between frames in one shared State.
 */
#include "platform/ui/EventSystem.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIPlatform.h"

namespace Qent {
namespace {

struct State {
    Ref<Selectable> pressed;
    Ref<Selectable> selected;
    Ref<Selectable> tinted;
    // Updated while the pointer is down; drags are measured against it, and CancelClick reports it
    // as the release point.
    Vector2 lastPosition;
};

State& S() {
    static State s;
    return s;
}

void Tint(Selectable* now) {
    Selectable* before = S().tinted.Get();
    // The old control is reset only when the tint moves, so a control that stays pressed does not
    // flicker.
    if (before && before != now) before->SetPointerState(false, false);
    if (now) now->SetPointerState(true, false);
    S().tinted = now;
}

// A graphic takes a point only where its masks let it show.
bool Hits(const Graphic* g, Vector2 screen) {
    return g->TakesPointer() && g->ContainsScreenPoint(screen) && RectMask::Allows(g->transform(), screen);
}

}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<Graphic*> hits;
    std::vector<Graphic*> drawn = UIDrawList::GraphicsInDrawOrder();
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        if (Hits(*it, screen)) hits.push_back(*it);
    }
    return hits;
}

Graphic* EventSystem::RaycastTop(Vector2 screen) {
    std::vector<Graphic*> drawn = UIDrawList::GraphicsInDrawOrder();
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        if (Hits(*it, screen)) return *it;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject() {
    return IsPointerOver(UIPlatform::pointer().position);
}

Selectable* EventSystem::HandlerOf(Graphic* hit) {
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) {
        for (Selectable* s : t->gameObject()->GetComponents<Selectable>()) {
            // Interactability is not asked here: a control that is enabled but not interactable
            // still takes the hit, and nothing further up the tree receives it.
            if (s->isActiveAndEnabled()) return s;
        }
    }
    return nullptr;
}

Selectable* EventSystem::selected() {
    return S().selected.Get();
}

void EventSystem::SetSelected(Selectable* s) {
    Selectable* old = S().selected.Get();
    if (old == s) return;
    // Stored before OnDeselect runs, so a handler that asks selected() already sees the new
    // control.
    S().selected = s;
    if (old) old->OnDeselect();
}

Selectable* EventSystem::pressed() {
    return S().pressed.Get();
}

void EventSystem::CancelClick() {
    Selectable* p = S().pressed.Get();
    // With this cleared, the later release finds no pressed control in Process and cannot click.
    S().pressed = nullptr;
    if (p && p->IsInteractable()) p->OnPointerUp(S().lastPosition);
    Tint(nullptr);
}

void EventSystem::Process(const PointerFrame& f) {
    State& st = S();
    if (f.down) {
        Selectable* target = HandlerOf(RaycastTop(f.position));
        st.pressed = target;
        // Pressing anywhere else ends an edit in progress.
        if (selected() && selected() != target) SetSelected(nullptr);
        if (target && target->IsInteractable()) target->OnPointerDown(f.position);
        st.lastPosition = f.position;
    } else if (f.held) {
        // An unmoved pointer sends no drag, and neither does the frame of the press itself.
        Selectable* p = st.pressed.Get();
        if (p && p->IsInteractable() && f.position != st.lastPosition) p->OnDrag(f.position);
        st.lastPosition = f.position;
    }
    // Not an else branch: a press and release within one frame still make a click.
    if (f.up) {
        Selectable* p = st.pressed.Get();
        // Cleared before the handlers run, so pressed() is already null inside them and the tint
        // below is removed.
        st.pressed = nullptr;
        if (p) {
            if (p->IsInteractable()) p->OnPointerUp(f.position);
            // Hit-tested afresh at the release point: letting go elsewhere gives OnPointerUp but
            // no click. Interactability is asked again because OnPointerUp may have changed it.
            if (HandlerOf(RaycastTop(f.position)) == p && p->IsInteractable()) p->OnPointerClick();
        }
    }
    Tint(st.pressed.Get());
    if (!f.typed.empty()) {
        if (auto* field = dynamic_cast<InputField*>(selected())) field->ProcessTyped(f.typed);
    }
    if (!f.edits.empty()) {
        // The selection is read again because handling the typed text may have changed it; without
        // a selected input field the keys are dropped.
        if (auto* field = dynamic_cast<InputField*>(selected())) field->ProcessEditKeys(f.edits, f.extend);
    }
}

void EventSystem::ProcessEngineInput() {
    Process(UIPlatform::pointer());
}

void EventSystem::Reset() {
    // Forgets the controls without telling them: neither OnDeselect nor a tint reset is sent.
    S() = State{};
}

}  // namespace Qent
