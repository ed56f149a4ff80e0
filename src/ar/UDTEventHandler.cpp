/*
 * Turns requests for a picture target into tracked objects the AR controller can place the board
 * on. Awake registers with the target builder, whose callbacks then drive the rest: the ready call
 * creates the data set, quality changes are recorded and passed on, and a finished source becomes
 * a trackable. BuildNewTarget only makes the request; the result arrives later in
 * OnNewTargetSource, which needs the data set to exist already.
 */
#include "ar/UDTEventHandler.h"

#include "ar/XARController.h"
#include "platform/ar/DataSet.h"
#include "platform/ar/ImageTargetBehaviour.h"
#include "platform/ar/ObjectTracker.h"
#include "platform/ar/StateManager.h"
#include "platform/ar/Trackable.h"
#include "platform/ar/TrackableBehaviour.h"
#include "platform/ar/TrackerManager.h"
#include "platform/ar/UserDefinedTargetBuilder.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

namespace QentGame {

using namespace Qent;

void UDTEventHandler::Awake() {
    targetBuilder = Ref<UserDefinedTargetBuilder>(GetComponent<UserDefinedTargetBuilder>());
    if (UserDefinedTargetBuilder* b = targetBuilder.Get()) {
        b->RegisterEventHandler(this);
        Log("Registering User Defined Target event handler.");
    }
}

void UDTEventHandler::OnDestroy() {
    if (UserDefinedTargetBuilder* b = targetBuilder.Get()) b->UnregisterEventHandler(this);
}

ObjectTracker* UDTEventHandler::objectTracker() const {
    return trackerFetched_ ? TrackerManager::Instance().GetObjectTracker() : nullptr;
}

void UDTEventHandler::OnBuilderReady() {
    ObjectTracker* tracker = TrackerManager::Instance().GetObjectTracker();
    trackerFetched_ = tracker != nullptr;
    if (tracker == nullptr) return;
    targetDataSet = tracker->CreateDataSet();
    tracker->ActivateDataSet(targetDataSet);
}

void UDTEventHandler::OnFrameQualityUpdate(FrameQuality quality) {
    Log("Frame quality changed: " + FrameQualityName(quality));
    frameQuality = quality;
    if (quality == FrameQuality::Low) Log("Low camera image quality");
    if (XARController* c = XARController::Instance.Get()) c->OnFrameQuality(static_cast<int>(quality));
}

void UDTEventHandler::BuildNewTarget() {
    // Only the last reported quality counts, so nothing is built before the first report, while
    // the field still holds None.
    if (frameQuality != FrameQuality::Medium && frameQuality != FrameQuality::High) {
        Log("Cannot build new target, due to poor camera image quality");
        return;
    }
    // The counter goes up only when a source arrives, so the first request is named "UserTarget-0"
    // while the object made for it becomes "UserDefinedTarget-1". Of the template size only the
    // width, 10 by default, is passed on.
    const std::string name = Format("{0}-{1}", targetTemplateName, targetCounter);
    if (UserDefinedTargetBuilder* b = targetBuilder.Get()) b->BuildNewTarget(name, targetTemplateSize.x);
}

GameObject* UDTEventHandler::CopyTemplate() {
    if (targetTemplate) return Instantiate(targetTemplate);
    // Without a template the target still gets the child the board hangs on.
    GameObject* o = GameObject::Create("UserDefinedTarget");
    o->AddComponent<ImageTargetBehaviour>();
    GameObject::Create("TargetContent", o->transform());
    return o;
}

void UDTEventHandler::OnNewTargetSource(const TrackableSource& source) {
    ObjectTracker* tracker = objectTracker();
    if (tracker == nullptr || !targetDataSet) {
        LogWarning("A user-defined target arrived before its data set exists; it is dropped");
        return;
    }
    targetCounter += 1;
    // The set is taken out of tracking while its trackables are destroyed and created, and goes
    // back in once the new one is complete.
    tracker->DeactivateDataSet(targetDataSet);
    const auto& trackables = targetDataSet->GetTrackables();
    if (targetDataSet->HasReachedTrackableLimit() || !trackables.empty()) {
        // The lowest id counts as the oldest: with ids 7 and 4 the loop ends on 4. The pointer is
        // borrowed from the set and must not be used after Destroy.
        Trackable* oldest = trackables.front().get();
        for (const auto& t : trackables)
            if (t->id() < oldest->id()) oldest = t.get();
        Log("Destroying oldest trackable in UDT dataset: " + oldest->name());
        // The board may ride on the old target: it steps off before the target's object goes, and the
        // placement hangs it on the new one.
        if (XARController* c = XARController::Instance.Get())
            if (StateManager* sm = TrackerManager::Instance().GetStateManager())
                for (TrackableBehaviour* b : sm->GetTrackableBehaviours())
                    if (b->trackable() == oldest) c->ReleaseContentRootFrom(b->transform());
        targetDataSet->Destroy(oldest, true);
    }
    GameObject* copy = CopyTemplate();
    copy->name = "UserDefinedTarget-" + std::to_string(targetCounter);
    // The cast gives null if the created behaviour is no image target; currentTarget is then empty
    // and the controller's placement goes on waiting.
    auto* behaviour = dynamic_cast<ImageTargetBehaviour*>(targetDataSet->CreateTrackable(&source, copy));
    tracker->ActivateDataSet(targetDataSet);
    ExtendedTrackingOnFirstTarget();
    tracker->Stop();
    tracker->ResetExtendedTracking();
    tracker->Start();
    if (UserDefinedTargetBuilder* b = targetBuilder.Get()) b->StartScanning();
    // Handing over the target comes last, because the controller's PlacementRoutine goes ahead as
    // soon as it sees a currentTarget different from the previous one.
    if (XARController* c = XARController::Instance.Get())
        c->currentTarget = Ref<ImageTargetBehaviour>(behaviour);
}

// Extended tracking is stopped on every image target that has a trackable, then started on the
// first of them in the state manager's order, so at most one image target has it afterwards.
void UDTEventHandler::ExtendedTrackingOnFirstTarget() {
    StateManager* sm = TrackerManager::Instance().GetStateManager();
    if (sm == nullptr) return;
    ImageTargetBehaviour* first = nullptr;
    for (TrackableBehaviour* b : sm->GetTrackableBehaviours()) {
        auto* image = dynamic_cast<ImageTargetBehaviour*>(b);
        if (image == nullptr || !b->trackable()) continue;
        b->trackable()->StopExtendedTracking();
        // Among the image targets only: the anchor of a desk placement may come first in the list.
        if (first == nullptr) first = image;
    }
    if (first && first->trackable()->StartExtendedTracking())
        Log("Extended Tracking successfully enabled for " + first->gameObject()->name);
}

}  // namespace QentGame
