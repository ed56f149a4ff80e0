/*
 * Owns the image targets of one set as shared pointers, which behaviours refer to only weakly.
 * Both ways of adding a target refuse while the set is active or full, and give it the printed
 * picture's proportions. Removal works on an active set too, and releases the behaviours before
 * the target itself goes.
 */
#include "platform/ar/DataSet.h"

#include <algorithm>

#include "platform/ar/ARSession.h"
#include "platform/ar/ARSimulation.h"
#include "platform/ar/ImageTargetBehaviour.h"
#include "platform/ar/Trackable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Qent {

bool DataSet::Contains(const Trackable* t) const {
    return std::any_of(trackables_.begin(), trackables_.end(), [t](const auto& p) { return p.get() == t; });
}

DataSetTrackableBehaviour* DataSet::CreateTrackable(const TrackableSource* source, GameObject* object) {
    if (source == nullptr || object == nullptr || active_ || HasReachedTrackableLimit()) return nullptr;
    const Vector2 picture = ARSimulation::world().pictureSize;
    // Depth follows the picture's aspect ratio: with a picture of 10 by 7.5, a width of 20 gives
    // 20 * 7.5 / 10 = 15. A picture without width gives a square target.
    const float depth = picture.x > 0 ? source->width * picture.y / picture.x : source->width;
    auto t = std::make_shared<Trackable>(TrackableKind::ImageTarget, source->name,
                                         ARSession::NextTrackableId(), Vector2(source->width, depth));
    trackables_.push_back(t);
    auto* b = object->GetComponent<ImageTargetBehaviour>();
    if (b == nullptr) b = object->AddComponent<ImageTargetBehaviour>();
    b->Bind(t);
    return b;
}

Trackable* DataSet::AddImageTarget(const std::string& name, float width) {
    if (active_ || HasReachedTrackableLimit()) return nullptr;
    const Vector2 picture = ARSimulation::world().pictureSize;
    auto t =
        std::make_shared<Trackable>(TrackableKind::ImageTarget, name, ARSession::NextTrackableId(),
                                    Vector2(width, picture.x > 0 ? width * picture.y / picture.x : width));
    trackables_.push_back(t);
    return t.get();
}

bool DataSet::Destroy(Trackable* trackable, bool destroyObject) {
    // Matches by address, not by name, as two targets may share a name.
    auto it = std::find_if(trackables_.begin(), trackables_.end(),
                           [trackable](const auto& p) { return p.get() == trackable; });
    if (it == trackables_.end()) return false;
    for (TrackableBehaviour* b : FindObjectsOfType<TrackableBehaviour>(true)) {
        if (b->trackable() != trackable) continue;
        // Unbinding comes before the erase, so handlers hear of the lost pose while the trackable
        // still exists.
        b->Unbind();
        if (destroyObject) Qent::Destroy(b->gameObject());
    }
    trackables_.erase(it);
    return true;
}

}  // namespace Qent
