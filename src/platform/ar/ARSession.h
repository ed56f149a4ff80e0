#pragma once
// The life of the tracking package in a run: started when an AR session behaviour is enabled, then
// stepped once a frame in the engine's AR phase (device pose, targets, anchors, the user-defined target
// builder, surface finders, the simulated camera image). Callbacks tell the game about start, pause,
// tracker start, device pose changes and initialisation errors.
#include <memory>

#include "platform/ar/ARTypes.h"
#include "platform/engine/Event.h"

namespace Qent {

class Engine;
class Trackable;

enum class ARSessionState { Off, Started, Failed };

class ARSession {
public:
    static Event<>& onStarted();
    static Event<bool>& onPaused();
    static Event<>& onTrackerStarted();
    static Event<TrackingStatus>& onDevicePoseStatusChanged();
    static Event<int>& onInitError();

    static ARSessionState state();
    static bool started() { return state() == ARSessionState::Started; }
    static bool paused();
    static TrackingStatus devicePoseStatus();

    // Start at the next tracking step, if an enabled session behaviour is still there then.
    static void RequestStart();
    static void SetPaused(bool paused);
    // Trackers, anchors and camera go; the session can start again.
    static void Shutdown();

    // One frame of tracking (the engine's AR phase runs it).
    static void Step();

    // Package internals shared by its parts.
    static int NextTrackableId();
    static std::shared_ptr<Trackable> KeepAnchor(std::shared_ptr<Trackable> anchor);
    static void ForgetAnchor(const Trackable* anchor);
    static int anchorCount();

    // Everything back to a fresh process (a new engine does this).
    static void Reset();
    // Resets the package, then hangs Step on the engine's AR phase and Reset on its teardown.
    static void Install(Engine& engine);
};

}  // namespace Qent
