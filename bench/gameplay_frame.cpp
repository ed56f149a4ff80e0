// One headless frame of the main scene while a stream pours into the ball, and the fill cut of
// the largest ball mesh.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "content/Content.h"
#include "content/art/BallMeshes.h"
#include "gameplay/BlockManager.h"
#include "gameplay/PlayerController.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/MeshFilter.h"
#include "platform/runtime/PlatformRuntime.h"
#include "shell/GameRunState.h"
#include "shell/GlobalGameHelper.h"
#include "shell/MainController.h"

namespace {

using namespace QentGame;

std::string TempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qent-bench-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    return made ? std::string(made) : std::string("/tmp");
}

void BM_MainSceneFramePouring(benchmark::State& state) {
    // The benchmark library may call this more than once: every call starts like a new run.
    const std::string dir = TempDataDir();
    Qent::Input::ResetForTests();
    GameRunState::ResetAll();
    Qent::Application::SetDataDirOverride(dir);
    RegisterResources();
    RegisterScenes();
    Qent::EngineOptions options;
    options.fixedDt = 1.0f / 60.0f;
    auto engine = std::make_unique<Qent::Engine>(options);
    Qent::PlatformRuntime::Install(*engine);
    Qent::SceneManager::LoadScene("IntroScene");
    engine->RunFrames(3);
    Qent::SceneManager::LoadScene("MainScene");
    engine->RunFrames(3);
    PlayerController* play = PlayerController::Instance.Get();
    play->shownLevelLabel = "00-01";
    play->StartRound();
    for (int i = 0; i < 600 && play->pourState != 0; ++i) engine->Step();
    GlobalGameHelper::inputCooldown = 0;
    Qent::InputFeed::PointerDown(540, 960);
    engine->Step();
    // Let the held stream reach the ball, so every measured frame pours.
    for (int i = 0; i < 600 && play->fillAmount <= 0.0f; ++i) engine->Step();
    if (play->fillAmount <= 0.0f) {
        state.SkipWithError(("the stream never reached the ball: pour state " + std::to_string(play->pourState) + ", phase " + std::to_string(MainController::Instance ? MainController::Instance->playPhase : -9)).c_str());
        return;
    }
    for (auto _ : state) {
        // Keep the ball from overflowing into the end of the round.
        if (play->fillAmount > 0.8f * play->capacity) play->fillAmount = 0.1f * play->capacity;
        engine->Step();
    }
    state.counters["fill%"] = play->fillPercent;
    Qent::InputFeed::PointerUp(540, 960);
    engine.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MainSceneFramePouring)->Unit(benchmark::kMicrosecond);

void BM_SetFillLevelLargestMesh(benchmark::State& state) {
    Qent::EngineOptions options;
    options.fixedDt = 1.0f / 60.0f;
    Qent::Engine engine(options);
    Qent::PlatformRuntime::Install(engine);
    // Every ball mesh has the same ring layout; take the one with the most vertices.
    std::shared_ptr<Qent::Mesh> largest;
    for (int m = 0; m <= BallMeshes::kLastMesh; ++m) {
        auto mesh = BallMeshes::Build(m);
        if (!largest || mesh->vertexCount() > largest->vertexCount()) largest = mesh;
    }
    Qent::GameObject* go = Qent::GameObject::Create("ball");
    Qent::GameObject* fill = Qent::GameObject::Create("fill", go->transform());
    fill->AddComponent<Qent::MeshFilter>()->sharedMesh = largest;
    auto* body = go->AddComponent<BlockManager>();
    body->fillObject = Qent::Ref<Qent::GameObject>(fill);
    body->InitFillMesh();
    float level = 0.0f;
    for (auto _ : state) {
        level = level >= 1.0f ? 0.0f : level + 0.01f;
        body->SetFillLevel(level);
    }
    state.counters["vertices"] = largest->vertexCount();
}
BENCHMARK(BM_SetFillLevelLargestMesh)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
