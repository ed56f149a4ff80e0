/*
 * Runs the simulated AR session as a state machine driven once per frame by Step. RequestStart
 * only leaves a flag; the next Step brings up the camera and trackers through StartNow and reports
 * the outcome by events. While the session is started and not paused, Step then updates the device
 * pose, targets and anchors before the builders and surface finders. All session state sits in one
 * static object reached through S(), while the camera and trackers are singletons of their own
 * that Shutdown has to release separately.
 */
#include "platform/ar/ARSession.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/ar/ARCameraDevice.h"
#include "platform/ar/ARSessionBehaviour.h"
#include "platform/ar/ARSimulation.h"
#include "platform/ar/AnchorBehaviour.h"
#include "platform/ar/CameraImage.h"
#include "platform/ar/DataSet.h"
#include "platform/ar/ImageTargetBehaviour.h"
#include "platform/ar/ObjectTracker.h"
#include "platform/ar/PositionalDeviceTracker.h"
#include "platform/ar/SurfaceFinder.h"
#include "platform/ar/Trackable.h"
#include "platform/ar/TrackerManager.h"
#include "platform/ar/UserDefinedTargetBuilder.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LiveList.h"
#include "platform/engine/Time.h"

namespace Qent {

namespace {

struct SessionState {
    Event<> started, trackerStarted;
    Event<bool> paused;
    Event<TrackingStatus> devicePose;
    Event<int> initError;
    ARSessionState state = ARSessionState::Off;
    bool startRequested = false;
    bool isPaused = false;
    // Whether the camera ran when the pause began; resuming restarts it only then.
    bool cameraWasRunning = false;
    TrackingStatus devicePoseStatus = TrackingStatus::NoPose;
    int lastTrackableId = 0;
    // The tracker's reset count at the last StepTargets; a different count means a reset since.
    int seenResets = 0;
    uint32_t noiseState = 20240611u;
    std::vector<std::shared_ptr<Trackable>> anchors;
};

SessionState& S() {
    static SessionState s;
    return s;
}

bool Found(TrackingStatus s) {
    return s == TrackingStatus::Detected || s == TrackingStatus::Tracked ||
           s == TrackingStatus::ExtendedTracked;
}

// A real tracker's pose is a little off each frame, a fresh error every time. The noise has a stream of
// its own, so it changes none of the game's random draws, and starts alike in every run.
float NoiseSample() {
    uint32_t& state = S().noiseState;
    // Unsigned arithmetic wraps by definition, so the sequence is the same on every platform.
    state = state * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly: 0 gives -1, 8388608 gives 0 and 16777215 gives just
    // under 1.
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;  // -1..1
}

Vector3 NoiseVector(float amount) {
    // Drawn in separate declarators, which run left to right; as constructor arguments their order
    // would be up to the compiler and runs could differ.
    const float x = NoiseSample(), y = NoiseSample(), z = NoiseSample();
    return Vector3(x, y, z) * amount;
}

// Where the tracker reports a target it sees: the picture's pose, with the noise on it.
void PlaceSeenTarget(Transform* t) {
    const ARWorldSettings& w = ARSimulation::world();
    Vector3 position = w.pictureCenter;
    Quaternion rotation = Quaternion::identity;
    // An amount of zero draws no samples, so the noise stream does not advance.
    if (w.trackingJitter > 0.0f) position += NoiseVector(w.trackingJitter);
    if (w.trackingJitterDegrees > 0.0f) rotation = Quaternion::Euler(NoiseVector(w.trackingJitterDegrees));
    t->SetPosition(position);
    t->SetRotation(rotation);
}

void StartNow() {
    const int error = ARSimulation::faults().initError;
    ARCameraDevice& camera = ARCameraDevice::Instance();
    // The && chain stops at the first failure, so a preset error code leaves the camera untouched.
    const bool cameraOk = error == 0 && camera.Init(CameraDirection::Default) && camera.Start();
    if (!cameraOk) {
        // RequestStart accepts requests only in the Off state, so after a failure Shutdown or
        // Reset has to come before another attempt.
        S().state = ARSessionState::Failed;
        const int code = error != 0 ? error : ARInitError::Error;
        LogWarning("AR session: initialisation failed with code " + std::to_string(code));
        S().initError.Invoke(code);
        return;
    }
    TrackerManager::Instance().CreateTrackers();
    TrackerManager::Instance().GetObjectTracker()->Start();
    // The trackers are running and the state is set before the events go out, so a handler already
    // finds a started session.
    S().state = ARSessionState::Started;
    S().started.Invoke();
    S().trackerStarted.Invoke();
}

void StepDevicePose() {
    const PositionalDeviceTracker* t = TrackerManager::Instance().GetPositionalDeviceTracker();
    const bool tracked = t && t->isActive() && ARCameraDevice::Instance().isRunning();
    const TrackingStatus next = tracked ? TrackingStatus::Tracked : TrackingStatus::NoPose;
    if (next == S().devicePoseStatus) return;
    // Stored before the event, so a handler that asks devicePoseStatus() gets the new value.
    S().devicePoseStatus = next;
    S().devicePose.Invoke(next);
}

void StepTargets() {
    const ObjectTracker* tracker = TrackerManager::Instance().GetObjectTracker();
    const bool running = tracker && tracker->isActive() && ARCameraDevice::Instance().isRunning();
    // True only in the first step after a tracker reset, since the count is taken over on the next
    // line.
    const bool reset = tracker && tracker->resetCount() != S().seenResets;
    if (tracker) S().seenResets = tracker->resetCount();
    const ARWorldSettings& w = ARSimulation::world();
    const bool inView = running && ARSimulation::PictureShareInView() >= w.trackedShare;
    for (TrackableBehaviour* found : LiveList<TrackableBehaviour>::Of().live(true)) {
        auto* b = dynamic_cast<ImageTargetBehaviour*>(found);
        if (!b) continue;
        const Trackable* t = b->trackable();
        // A behaviour without a trackable, or one about to be destroyed, keeps its last status.
        if (t == nullptr || b->destroyRequested()) continue;
        bool inActiveSet = false;
        if (running)
            for (const auto& set : tracker->GetActiveDataSets())
                inActiveSet = inActiveSet || set->Contains(t);
        // Extended tracking can only continue an earlier find. With it on, a target that leaves
        // the view goes from Tracked to ExtendedTracked and stays there; a reset drops it to
        // NoPose, and since Found is then false it remains so until the picture is seen again. A
        // stopped camera or tracker also gives NoPose, because inActiveSet stays false.
        TrackingStatus next = TrackingStatus::NoPose;
        if (inActiveSet && inView)
            next = TrackingStatus::Tracked;
        else if (inActiveSet && t->extendedTracking() && Found(b->currentStatus()) && !reset)
            next = TrackingStatus::ExtendedTracked;
        // The pose is written before the status, so anything SetStatus runs finds the target in
        // place. Without a pose the transform stays where it was.
        if (Found(next)) PlaceSeenTarget(b->transform());
        b->SetStatus(next);
    }
}

void StepAnchors() {
    const PositionalDeviceTracker* t = TrackerManager::Instance().GetPositionalDeviceTracker();
    // Anchors depend on the positional tracker alone, so a stopped camera does not change their
    // status here.
    const TrackingStatus s = t && t->isActive() ? TrackingStatus::Tracked : TrackingStatus::Limited;
    for (TrackableBehaviour* found : LiveList<TrackableBehaviour>::Of().live(true)) {
        auto* b = dynamic_cast<AnchorBehaviour*>(found);
        if (b && b->trackable() != nullptr && !b->destroyRequested()) b->SetStatus(s);
    }
}

}  // namespace

Event<>& ARSession::onStarted() {
    return S().started;
}
Event<bool>& ARSession::onPaused() {
    return S().paused;
}
Event<>& ARSession::onTrackerStarted() {
    return S().trackerStarted;
}
Event<TrackingStatus>& ARSession::onDevicePoseStatusChanged() {
    return S().devicePose;
}
Event<int>& ARSession::onInitError() {
    return S().initError;
}

ARSessionState ARSession::state() {
    return S().state;
}
bool ARSession::paused() {
    return S().isPaused;
}
TrackingStatus ARSession::devicePoseStatus() {
    return S().devicePoseStatus;
}

void ARSession::RequestStart() {
    if (S().state == ARSessionState::Off) S().startRequested = true;
}

void ARSession::SetPaused(bool paused) {
    // A repeated pause must end here: the camera is already stopped, so cameraWasRunning would be
    // overwritten with false and resuming would leave it off.
    if (S().isPaused == paused) return;
    S().isPaused = paused;
    ARCameraDevice& camera = ARCameraDevice::Instance();
    if (paused) {
        S().cameraWasRunning = camera.isRunning();
        // Stopping also puts out the torch, and resuming does not light it again.
        camera.Stop();
    } else if (S().cameraWasRunning) {
        camera.Start();
    }
    S().paused.Invoke(paused);
}

// Ends the session without raising this class's events. The id counter and the noise stream carry
// on, so a later session does not reuse trackable ids; Reset is what starts them afresh.
void ARSession::Shutdown() {
    TrackerManager::Instance().DestroyTrackers();
    ARCameraDevice::Instance().Reset();
    S().anchors.clear();
    S().state = ARSessionState::Off;
    S().startRequested = false;
    S().isPaused = false;
    S().devicePoseStatus = TrackingStatus::NoPose;
}

void ARSession::Step() {
    ARSimulation::StepInputPose(Time::unscaledDeltaTime());
    // Looked up only when the step needs it: an idle package costs a frame nothing.
    const auto enabledBehaviour = [] {
        const auto all = LiveList<ARSessionBehaviour>::Of().live();
        // Only the first live behaviour counts; if it is disabled, no other is tried.
        ARSessionBehaviour* b = all.empty() ? nullptr : all.front();
        return b && b->isActiveAndEnabled() ? b : nullptr;
    };
    if (S().startRequested) {
        // Cleared before the attempt, so a request is spent even when no behaviour is enabled, and
        // one made by a handler during StartNow survives for the next step.
        S().startRequested = false;
        if (S().state == ARSessionState::Off && enabledBehaviour()) StartNow();
    }
    // Checked after the start, so a successful start goes on to its first update in the same
    // frame, unless a handler has paused it.
    if (S().state != ARSessionState::Started || S().isPaused) return;
    if (ARSessionBehaviour* behaviour = enabledBehaviour()) behaviour->ApplyDevicePose();
    StepDevicePose();
    StepTargets();
    StepAnchors();
    for (UserDefinedTargetBuilder* b : LiveList<UserDefinedTargetBuilder>::Of().live())
        if (b->isActiveAndEnabled()) b->Step();
    for (SurfaceFinder* f : LiveList<SurfaceFinder>::Of().live())
        if (f->isActiveAndEnabled()) f->Step();
    if (ARSimulation::world().renderCameraImage) CameraImage::Render();
}

int ARSession::NextTrackableId() {
    // Incremented first, so the first id is 1.
    return ++S().lastTrackableId;
}

std::shared_ptr<Trackable> ARSession::KeepAnchor(std::shared_ptr<Trackable> anchor) {
    // The session shares ownership, keeping the anchor alive until ForgetAnchor or Shutdown drops
    // it.
    S().anchors.push_back(anchor);
    return anchor;
}

void ARSession::ForgetAnchor(const Trackable* anchor) {
    std::erase_if(S().anchors, [anchor](const auto& a) { return a.get() == anchor; });
}

int ARSession::anchorCount() {
    return static_cast<int>(S().anchors.size());
}

void ARSession::Reset() {
    // Shutdown is needed as well as the assignment below, which does not reach the trackers or the
    // camera.
    Shutdown();
    S() = SessionState{};
    ARSimulation::Reset();
    CameraImage::Reset();
}

void ARSession::Install(Engine& engine) {
    // The state is static and outlives an engine, so it is cleared before the hooks are added.
    Reset();
    engine.AddFrameHook(FramePhase::ARStep, [] { Step(); });
    engine.AddFrameHook(FramePhase::Teardown, [] { Reset(); });
}

}  // namespace Qent
