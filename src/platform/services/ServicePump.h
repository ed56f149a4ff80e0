#pragma once
// Delivers the services' callbacks on the main thread, a given number of frames after the request, the
// way a platform package answers on a later frame. Each service also hangs its end-of-run cleanup here:
// loaded adverts, pending answers and sign-in state end with the engine.
#include <functional>

namespace Qent {

class Engine;

class ServicePump {
public:
    // Runs `fn` in the frames-th Update phase still to come (0 and 1: the next one, which is this
    // frame's when called before it). Without a running engine nothing is delivered.
    static void After(int frames, std::function<void()> fn);
    // Called once when the running engine is torn down.
    static void OnTeardown(std::function<void()> fn);
    static int pending();

    // Runs every callback that is due; callbacks queued meanwhile wait for the next frame.
    static void Pump();
    // Hangs Pump on the engine's update phase and the end-of-run cleanups on its teardown.
    static void Install(Engine& engine);
};

}  // namespace Qent
