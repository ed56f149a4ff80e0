// One headless frame of the main scene while a stream pours into the ball (in the normal view and in
// the AR view with the board placed), and the fill cut of the largest ball mesh.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <cmath>

#include "ar/XARController.h"
#include "content/Content.h"
#include "content/art/BallMeshes.h"
#include "gameplay/BlockManager.h"
#include "gameplay/PlayerController.h"
#include "platform/ar/ARSimulation.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/render/MeshFilter.h"
#include "platform/runtime/PlatformRuntime.h"
#include "flow/GameRunState.h"
#include "shell/GlobalGameHelper.h"
#include "shell/LoadSceneManager.h"
#include "flow/MainController.h"

namespace {

using namespace QentGame;

std::string TempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qent-bench-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    return made ? std::string(made) : std::string("/tmp");
}

// An engine as the program makes it, through the real intro to the main scene, on the data folder `dir`.
std::unique_ptr<Qent::Engine> StartMainScene(const std::string& dir) {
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
    // The scene came without the intro's loader, whose curtain would cover the board and take the press.
    if (LoadSceneManager* loader = LoadSceneManager::Instance.Get()) Qent::Destroy(loader->gameObject());
    engine->RunFrames(1);
    return engine;
}

void BM_MainSceneFramePouring(benchmark::State& state) {
    // The benchmark library may call this more than once: every call starts like a new run.
    const std::string dir = TempDataDir();
    auto engine = StartMainScene(dir);
    PlayerController* play = PlayerController::Instance.Get();
    play->shownLevelLabel = "00-01";
    play->StartRound();
    for (int i = 0; i < 600 && play->pourState != kPourReady; ++i) engine->Step();
    GlobalGameHelper::run.inputCooldown = 0;
    Qent::InputFeed::PointerDown(540, 960);
    engine->Step();
    // Let the held stream reach the ball, so every measured frame pours.
    for (int i = 0; i < 600 && play->fillAmount <= 0.0f; ++i) engine->Step();
    if (play->fillAmount <= 0.0f) {
        state.SkipWithError(
            ("the stream never reached the ball: pour state " + std::to_string(play->pourState) + ", phase " +
             std::to_string(MainController::Instance ? MainController::Instance->playPhase : -9))
                .c_str());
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

// The same frame in the AR view: the board placed on the simulated desk by a tap, the tracking step,
// the camera image and the device pose running with it, and a stream pouring.
// state.range(0) 1: the device sways a little every frame (a hand never holds still), so the camera
// image is drawn anew each frame; 0: it holds still and the image stands.
void BM_MainSceneFramePouringInAR(benchmark::State& state) {
    const bool moving = state.range(0) != 0;
    Qent::SetLogThreshold(Qent::LogLevel::Warning);
    const std::string dir = TempDataDir();
    auto engine = StartMainScene(dir);
    PlayerController* play = PlayerController::Instance.Get();
    XARController* ar = XARController::Instance.Get();
    play->shownLevelLabel = "00-01";
    ar->EnterAR();
    for (int i = 0; i < 60 && !(ar->arStarted && ar->arMode == 1); ++i) engine->Step();
    engine->RunFrames(2);
    // The place button: the board goes on the desk under the middle of the view and the round starts.
    ar->ConfirmPlacement();
    for (int i = 0; i < 120 && !ar->boardPlaced; ++i) engine->Step();
    const float cx = Qent::Screen::width() * 0.5f, cy = Qent::Screen::height() * 0.5f;
    for (int i = 0; i < 600 && play->pourState != kPourReady; ++i) engine->Step();
    GlobalGameHelper::run.inputCooldown = 0;
    Qent::InputFeed::PointerDown(cx, cy);
    engine->Step();
    for (int i = 0; i < 600 && play->fillAmount <= 0.0f; ++i) engine->Step();
    if (!ar->boardPlaced || play->fillAmount <= 0.0f) {
        state.SkipWithError("the board was not placed, or the stream never reached the ball");
        return;
    }
    const Qent::Vector3 device = Qent::ARSimulation::devicePosition();
    const Qent::Quaternion facing = Qent::ARSimulation::deviceRotation();
    float t = 0.0f;
    for (auto _ : state) {
        if (play->fillAmount > 0.8f * play->capacity) play->fillAmount = 0.1f * play->capacity;
        if (moving) {
            t += 0.05f;
            Qent::ARSimulation::SetDevicePose(device + Qent::Vector3(std::sin(t), 0, std::cos(t)) * 0.05f,
                                              facing);
        }
        engine->Step();
    }
    state.counters["fill%"] = play->fillPercent;
    Qent::InputFeed::PointerUp(cx, cy);
    engine.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MainSceneFramePouringInAR)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
