/*
 * Registers with the TrackableBehaviour on the same object and turns each status change into one
 * of two calls, found or lost, which switch everything drawn or touchable below the target. Both
 * calls are virtual, so a subclass can change the reaction and keep the status rules.
 */
#include "ar/DefaultTrackableEventHandler.h"

#include "platform/ar/TrackableBehaviour.h"
#include "platform/core/Log.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"

namespace QentGame {

using namespace Qent;

void DefaultTrackableEventHandler::Awake() {
    trackableBehaviour = Ref<TrackableBehaviour>(GetComponent<TrackableBehaviour>());
    if (TrackableBehaviour* b = trackableBehaviour.Get()) b->RegisterTrackableEventHandler(this);
}

void DefaultTrackableEventHandler::OnDestroy() {
    // The behaviour was given a plain pointer to this object, so it must be taken back before the
    // object goes.
    if (TrackableBehaviour* b = trackableBehaviour.Get()) b->UnregisterTrackableEventHandler(this);
}

void DefaultTrackableEventHandler::OnTargetStatusChanged(TrackingStatus previous, TrackingStatus next) {
    const std::string name = trackableBehaviour ? trackableBehaviour->TrackableName() : std::string();
    if (next == TrackingStatus::Detected || next == TrackingStatus::Tracked ||
        next == TrackingStatus::ExtendedTracked) {
        Log("Trackable " + name + " found");
        OnTrackingFound();
        return;
    }
    // Only the log line depends on this test. Any status other than the three above hides the
    // content, so a first report of NoPose hides it without logging a loss.
    if (previous == TrackingStatus::Tracked && next == TrackingStatus::NoPose)
        Log("Trackable " + name + " lost");
    OnTrackingLost();
}

void DefaultTrackableEventHandler::OnTrackingFound() {
    SetDrawnBelow(*this, true);
}

void DefaultTrackableEventHandler::OnTrackingLost() {
    SetDrawnBelow(*this, false);
}

// Earlier states are not remembered: a renderer or collider that was switched off by hand comes on
// again with the next call that passes true.
void DefaultTrackableEventHandler::SetDrawnBelow(Component& root, bool on) {
    // 3D texts draw themselves here, so they count as renderers.
    for (Renderer* r : root.GetComponentsInChildren<Renderer>(true)) r->SetEnabled(on);
    for (TextMesh* t : root.GetComponentsInChildren<TextMesh>(true)) t->SetEnabled(on);
    for (Collider* c : root.GetComponentsInChildren<Collider>(true)) c->SetEnabled(on);
    for (Canvas* c : root.GetComponentsInChildren<Canvas>(true)) c->SetEnabled(on);
}

}  // namespace QentGame
