/*
 * Step does the work and is the one place that calls handlers, in the order ready, new source,
 * quality. The public calls only change the state that the next step acts on.
 */
#include "platform/ar/UserDefinedTargetBuilder.h"

#include "platform/ar/ARSession.h"
#include "platform/ar/ARSimulation.h"
#include "platform/ar/TrackerManager.h"

namespace Qent {

namespace {

// A share exactly on a threshold gets the better grade. None is never returned, so the first
// judged frame after a fresh start always counts as a change.
FrameQuality QualityFor(float share) {
    const ARWorldSettings& w = ARSimulation::world();
    if (share >= w.highQualityShare) return FrameQuality::High;
    if (share >= w.mediumQualityShare) return FrameQuality::Medium;
    return FrameQuality::Low;
}

}  // namespace

bool UserDefinedTargetBuilder::StartScanning() {
    if (!ready_) return false;
    if (!scanning_) quality_ = FrameQuality::None;  // the next frame is reported afresh
    scanning_ = true;
    return true;
}

// A pending build is kept and still delivered at the next step.
void UserDefinedTargetBuilder::StopScanning() {
    scanning_ = false;
}

bool UserDefinedTargetBuilder::BuildNewTarget(const std::string& name, float width) {
    if (!scanning_ || pending_ || name.empty() || width <= 0.0f) return false;
    // The quality is the one last judged by Step, so a build right after a fresh StartScanning is
    // refused until a step has run.
    if (quality_ != FrameQuality::Medium && quality_ != FrameQuality::High) return false;
    pending_ = TrackableSource{name, width, ARSimulation::PictureShareInView()};
    return true;
}

void UserDefinedTargetBuilder::Step() {
    if (!ARSession::started() || TrackerManager::Instance().GetObjectTracker() == nullptr) return;
    if (!ready_) {
        ready_ = true;
        handlers_.ForEach([](IUserDefinedTargetEventHandler& h) { h.OnInitialized(); });
        if (startScanningAutomatically) StartScanning();
    }
    if (pending_) {
        // Copied and cleared, with scanning stopped, before the handlers run: a handler that calls
        // StartScanning keeps it on, and the frame is judged in this same step.
        const TrackableSource source = *pending_;
        pending_.reset();
        scanning_ = false;
        handlers_.ForEach([&](IUserDefinedTargetEventHandler& h) { h.OnNewTrackableSource(source); });
    }
    if (!scanning_) return;
    const FrameQuality q = QualityFor(ARSimulation::PictureShareInView());
    if (q == quality_) return;
    quality_ = q;
    handlers_.ForEach([q](IUserDefinedTargetEventHandler& h) { h.OnFrameQualityChanged(q); });
}

}  // namespace Qent
