// Cost of one tracking step in a frame: device pose, a tracked user-defined target, the surface finder's
// hit test, the frame-quality judgement and the simulated camera image (with and without the image).
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/ar/ARSession.h"
#include "platform/ar/ARSessionBehaviour.h"
#include "platform/ar/ARSimulation.h"
#include "platform/ar/DataSet.h"
#include "platform/ar/ObjectTracker.h"
#include "platform/ar/PositionalDeviceTracker.h"
#include "platform/ar/SurfaceFinder.h"
#include "platform/ar/SurfaceTracker.h"
#include "platform/ar/TrackerManager.h"
#include "platform/ar/UserDefinedTargetBuilder.h"
#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/PlatformRuntime.h"

using namespace Qent;

namespace {

void RunARFrames(benchmark::State& state, bool withImage) {
    SetLogToStderr(false);
    EngineOptions o;
    o.fixedDt = 1.0f / 60.0f;
    o.savePrefsOnExit = false;
    Engine engine(o);
    PlatformRuntime::Install(engine);
    GameObject* cam = GameObject::Create("ARCamera");
    cam->AddComponent<Camera>();
    cam->AddComponent<ARSessionBehaviour>();
    GameObject::Create("Builder")->AddComponent<UserDefinedTargetBuilder>();
    int hits = 0;
    GameObject::Create("Finder")->AddComponent<SurfaceFinder>()->onAutomaticHitTest.Add(
        [&](const HitTestResult&) { ++hits; });
    ARSimulation::world().renderCameraImage = withImage;
    ARSimulation::LookFrom({0, 10, -10}, {0, 0, 0});
    engine.Step();
    TrackerManager& m = TrackerManager::Instance();
    m.GetPositionalDeviceTracker()->Start();
    m.GetSurfaceTracker()->Start();
    auto set = m.GetObjectTracker()->CreateDataSet();
    TrackableSource source{"Desk-0", 10.0f, 1.0f};
    set->CreateTrackable(&source, GameObject::Create("Target"));
    m.GetObjectTracker()->ActivateDataSet(set);
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        ARSimulation::LookFrom({std::sin(t) * 3.0f, 10, -10}, {0, 0, 0});
        engine.Step();
    }
    benchmark::DoNotOptimize(hits);
    SetLogToStderr(true);
}

void BM_ARFrameWithCameraImage(benchmark::State& state) {
    RunARFrames(state, true);
}
void BM_ARFrameWithoutCameraImage(benchmark::State& state) {
    RunARFrames(state, false);
}

BENCHMARK(BM_ARFrameWithCameraImage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ARFrameWithoutCameraImage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
