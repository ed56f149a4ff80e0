#pragma once
// The wake-up rule of every singleton component: the first copy becomes the instance; a copy woken
// while a live one exists removes its object at once, so a scene may carry its own copies (to be
// tested or started alone) beside those an earlier scene left. The managers that live for the whole
// run also survive scene loads.
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace QentGame {

enum class InstanceLife {
    kScene,    // goes with its scene
    kWholeRun, // survives scene loads
};

// True when `self` became the instance; false when it destroyed itself as a duplicate.
template <class T>
bool ClaimInstance(Qent::Ref<T>& instance, T* self, InstanceLife life = InstanceLife::kScene) {
    T* live = instance.Get();
    if (live != nullptr && live != self && !Qent::IsDestroyed(live)) {
        Qent::DestroyImmediate(self->gameObject());
        return false;
    }
    instance = Qent::Ref<T>(self);
    if (life == InstanceLife::kWholeRun) Qent::DontDestroyOnLoad(self->gameObject());
    return true;
}

// The every-frame repair: an empty instance is taken over without the duplicate check.
template <class T>
void ReclaimInstanceIfEmpty(Qent::Ref<T>& instance, T* self) {
    if (!instance) instance = Qent::Ref<T>(self);
}

}  // namespace QentGame
