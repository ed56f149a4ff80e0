/*
 * Passes the free functions on scene objects to the current World, which does the work; a null
 * object, or no current world, makes the destroy calls do nothing.
 */
#include "platform/engine/Object.h"

#include "platform/core/Log.h"
#include "platform/engine/World.h"

namespace Qent {

namespace {
// Incremented before use, so ids start at 1 and follow creation order.
int g_lastInstanceId = 0;
}

Object::Object() : instanceId_(++g_lastInstanceId) {}
Object::~Object() = default;

void Destroy(Object* obj, float delay) {
    if (!obj) return;
    if (World* w = CurrentWorld()) w->Destroy(obj, delay);
}

void DestroyImmediate(Object* obj) {
    if (!obj) return;
    if (World* w = CurrentWorld()) w->DestroyImmediate(obj);
}

void DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    if (World* w = CurrentWorld()) w->DontDestroyOnLoad(obj);
}

bool IsDestroyed(const Object* obj) { return !obj || obj->destroyRequested(); }

namespace detail {
void ForEachComponent(bool includeInactive, const std::function<bool(Object*)>& visit) {
    if (World* w = CurrentWorld()) w->ForEachComponent(includeInactive, visit);
}
}  // namespace detail

}  // namespace Qent
