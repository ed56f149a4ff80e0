// Headless frame cost of a mid-sized scene, and the cost of asking a transform for its world position.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/runtime/PlatformRuntime.h"

using namespace Qent;

namespace {

constexpr int kObjects = 2000;
constexpr int kDepth = 4;

// Bobs up and down a little every frame, so every world cache under it goes stale.
class Bobber : public Component {
public:
    float phase = 0;
    void Update() override {
        const Vector3 p = transform()->localPosition();
        transform()->SetLocalPosition({p.x, std::sin(Time::time() + phase) * 0.01f, p.z});
    }
};

EngineOptions Headless() {
    EngineOptions o;
    o.fixedDt = 1.0f / 60.0f;
    o.savePrefsOnExit = false;
    return o;
}

// kObjects objects in chains of kDepth, each with one Bobber. Returns every transform.
std::vector<Transform*> BuildScene() {
    std::vector<Transform*> all;
    all.reserve(kObjects);
    for (int chain = 0; chain < kObjects / kDepth; ++chain) {
        Transform* parent = nullptr;
        for (int d = 0; d < kDepth; ++d) {
            GameObject* go = GameObject::Create("node", parent);
            go->transform()->SetLocalPosition({static_cast<float>(chain % 50), 0, 1});
            go->transform()->SetLocalEulerAngles({0, 10.0f * d, 0});
            go->transform()->SetLocalScale({1.1f, 1.1f, 1.1f});
            go->AddComponent<Bobber>()->phase = static_cast<float>(chain);
            parent = go->transform();
            all.push_back(parent);
        }
    }
    return all;
}

void BM_HeadlessFrame(benchmark::State& state) {
    SetLogToStderr(false);
    Engine engine(Headless());
    PlatformRuntime::Install(engine);
    BuildScene();
    engine.RunFrames(2);  // past the Starts
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

// Nothing moved since the last query: the cached value.
void BM_WorldPositionCached(benchmark::State& state) {
    SetLogToStderr(false);
    Engine engine(Headless());
    PlatformRuntime::Install(engine);
    const auto all = BuildScene();
    Vector3 sum;
    for (auto _ : state) {
        for (Transform* t : all) sum += t->position();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(all.size()));
}
BENCHMARK(BM_WorldPositionCached);

// Every object moved since the last query (as after a frame of the scene above): the recompute cost
// is spread over the queries of the frame.
void BM_WorldPositionAfterFrame(benchmark::State& state) {
    SetLogToStderr(false);
    Engine engine(Headless());
    PlatformRuntime::Install(engine);
    const auto all = BuildScene();
    Vector3 sum;
    float y = 0;
    for (auto _ : state) {
        state.PauseTiming();
        y = y > 0 ? 0.0f : 0.01f;
        for (Transform* t : all) {
            const Vector3 p = t->localPosition();
            t->SetLocalPosition({p.x, y, p.z});
        }
        state.ResumeTiming();
        for (Transform* t : all) sum += t->position();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(all.size()));
}
BENCHMARK(BM_WorldPositionAfterFrame);

}  // namespace

BENCHMARK_MAIN();
