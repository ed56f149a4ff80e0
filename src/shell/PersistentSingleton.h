#pragma once
// The wake-up rule of the managers that live for the whole run: the first copy registers itself and
// survives scene loads; a copy woken while a live one exists removes its object at once, so later
// scenes may carry their own copies for testing them alone.
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace QentGame {

// True when `self` became the instance; false when it destroyed itself as a duplicate.
template <class T>
bool ClaimPersistentInstance(Qent::Ref<T>& instance, T* self) {
    T* live = instance.Get();
    if (live != nullptr && live != self && !Qent::IsDestroyed(live)) {
        Qent::DestroyImmediate(self->gameObject());
        return false;
    }
    instance = Qent::Ref<T>(self);
    Qent::DontDestroyOnLoad(self->gameObject());
    return true;
}

// The every-frame repair: an empty instance is taken over without the duplicate check.
template <class T>
void ReclaimInstanceIfEmpty(Qent::Ref<T>& instance, T* self) {
    if (!instance) instance = Qent::Ref<T>(self);
}

}  // namespace QentGame
