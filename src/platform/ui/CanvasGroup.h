#pragma once
// Fades and locks a whole UI subtree at once: its alpha multiplies every graphic below it, and it can
// make the subtree ignore the pointer.
#include "platform/engine/Component.h"

namespace Qent {

class Transform;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Product of the enabled groups from `t` up to the root (or to a group that ignores its parents).
    static float AlphaAt(const Transform* t);
    static bool InteractableAt(const Transform* t);
    static bool BlocksRaycastsAt(const Transform* t);
};

}  // namespace Qent
