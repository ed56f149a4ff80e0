/*
 * Looks the target up on every call, so the answer follows binding and unbinding.
 */
#include "platform/ar/ImageTargetBehaviour.h"

#include "platform/ar/Trackable.h"

namespace Qent {

Vector2 ImageTargetBehaviour::TargetSize() const {
    const Trackable* t = trackable();
    return t ? t->size() : size;
}

}  // namespace Qent
