// 5,000 running tweens advanced once per frame; the goal is well under 1 ms a frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/PlatformRuntime.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

using namespace Qent;

namespace {

EngineOptions Options() {
    EngineOptions o;
    o.fixedDt = 1.0f / 60.0f;
    o.savePrefsOnExit = false;
    return o;
}

// Each object gets one looping tween; `mixed` spreads them over moves, scales, rotations and jumps.
void MakeTweens(int count, bool mixed) {
    for (int i = 0; i < count; ++i) {
        Transform* t = GameObject::Create("t")->transform();
        t->SetLocalPosition(Vector3(static_cast<float>(i % 100), static_cast<float>(i / 100), 0));
        int kind = mixed ? i % 4 : 0;
        TweenHandle h;
        switch (kind) {
            case 0:
                h = Tween::LocalMove(t, Vector3(5, 5, 5), 2.0f);
                break;
            case 1:
                h = Tween::Scale(t, 2.0f, 2.0f);
                break;
            case 2:
                h = Tween::LocalRotate(t, Vector3(0, 180, 0), 2.0f);
                break;
            default:
                h = Tween::LocalJump(t, Vector3(1, 0, 0), 2, 2, 2.0f);
                break;
        }
        h.SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
    }
}

void BM_TweenUpdate(benchmark::State& state) {
    SetLogToStderr(false);
    Engine engine(Options());
    PlatformRuntime::Install(engine);
    MakeTweens(static_cast<int>(state.range(0)), state.range(1) != 0);
    TweenManager& m = TweenManager::Instance();
    m.Update(1.0f / 60.0f);  // past the first-update hold
    for (auto _ : state) {
        m.Update(1.0f / 60.0f);
    }
    state.counters["tweens"] = static_cast<double>(m.ActiveCount());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same through a whole engine frame, to show the tween phase is the cost of a frame full of tweens.
void BM_EngineFrameWithTweens(benchmark::State& state) {
    SetLogToStderr(false);
    Engine engine(Options());
    PlatformRuntime::Install(engine);
    MakeTweens(static_cast<int>(state.range(0)), true);
    engine.Step();
    for (auto _ : state) {
        engine.Step();
    }
}

}  // namespace

BENCHMARK(BM_TweenUpdate)->Args({5000, 0})->Args({5000, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrameWithTweens)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
