// The two-player side of a frame: one state message from each of several other players, drained and
// handled (a glide of each figure), and the ranking rebuilt over a full room.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/Content.h"
#include "gameplay/PlayerController.h"
#include "net/BriskP2PNet.h"
#include "net/PlayerP2PNet.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/runtime/PlatformRuntime.h"
#include "flow/GameRunState.h"

namespace {

using namespace QentGame;

struct MainScene {
    std::string dir;
    std::unique_ptr<Qent::Engine> engine;

    MainScene() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qent-bench-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        dir = made ? std::string(made) : std::string("/tmp");
        GameRunState::ResetAll();
        Qent::Application::SetDataDirOverride(dir);
        RegisterResources();
        RegisterScenes();
        Qent::EngineOptions options;
        options.fixedDt = 1.0f / 60.0f;
        options.savePrefsOnExit = false;
        engine = std::make_unique<Qent::Engine>(options);
        Qent::PlatformRuntime::Install(*engine);
        Qent::SceneManager::LoadScene("IntroScene");
        engine->RunFrames(3);
        Qent::SceneManager::LoadScene("MainScene");
        engine->RunFrames(3);
    }
    ~MainScene() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void AddPeers(BriskP2PNet& net, int count) {
        for (int i = 0; i < count; ++i) net.AddPeer("127.0.0.1," + std::to_string(7000 + i));
    }
};

void BM_FrameWithStateFromEachPlayer(benchmark::State& state) {
    MainScene scene;
    BriskP2PNet* net = BriskP2PNet::Instance.Get();
    PlayerP2PNet* two = PlayerP2PNet::Instance.Get();
    PlayerController::Instance->twoPlayerMode = 1;
    const int players = static_cast<int>(state.range(0));
    scene.AddPeers(*net, players + 1);
    net->selfIndex = 0;
    for (int p = 1; p <= players; ++p) net->peerInbox.EnqueueMessage("1003", p);
    scene.engine->RunFrames(3);
    two->ResetPeersForRound();
    int sequence = 0;
    float clock = 1.0f;
    for (auto _ : state) {
        ++sequence;
        clock += 0.05f;
        const std::string body = std::to_string(sequence % 7) + "_" + std::to_string(sequence % 360) +
                                 "_1.5_" + std::to_string(sequence) + "_" + std::to_string(clock) + "_";
        for (int p = 1; p <= players; ++p) net->peerInbox.EnqueueMessage("120" + body, p);
        scene.engine->Step();
    }
    int figures = 0;
    for (const PeerRecord& p : net->CopyPeers()) figures += p.avatar ? 1 : 0;
    state.counters["figures"] = figures;
    state.counters["players"] = players;
}
BENCHMARK(BM_FrameWithStateFromEachPlayer)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_RefreshRankingFullRoom(benchmark::State& state) {
    MainScene scene;
    BriskP2PNet* net = BriskP2PNet::Instance.Get();
    PlayerP2PNet* two = PlayerP2PNet::Instance.Get();
    scene.AddPeers(*net, static_cast<int>(BriskP2PNet::kMaxPeers));
    two->ResetPeersForRound();
    for (auto _ : state) {
        two->RefreshRanking();
        benchmark::DoNotOptimize(two->ranking.data());
    }
}
BENCHMARK(BM_RefreshRankingFullRoom)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
