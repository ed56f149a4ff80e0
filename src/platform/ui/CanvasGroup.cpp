/*
 * Answers for a transform by walking up through its enabled groups until the root, a group that
 * ignores its parents, or a visitor that has its answer.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace Qent {
namespace {

// Visits the enabled groups from t upwards; the visitor returns false to stop.
template <class Fn>
void ForGroups(const Transform* t, Fn visit) {
    for (; t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // The group is visited before its ignoreParentGroups is looked at, so its own setting
            // still counts.
            if (!visit(*g) || g->ignoreParentGroups) return;
        }
    }
}

}  // namespace

float CanvasGroup::AlphaAt(const Transform* t) {
    float a = 1.0f;
    ForGroups(t, [&](const CanvasGroup& g) {
        // 0.5 inside 0.5 gives 0.25.
        a *= std::clamp(g.alpha, 0.0f, 1.0f);
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const Transform* t) {
    bool on = true;
    // The assignment is also the visitor's result, so the first false ends the walk.
    ForGroups(t, [&](const CanvasGroup& g) { return on = g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const Transform* t) {
    bool on = true;
    ForGroups(t, [&](const CanvasGroup& g) { return on = g.blocksRaycasts; });
    return on;
}

}  // namespace Qent
