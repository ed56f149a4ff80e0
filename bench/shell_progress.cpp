// Costs of the progress helpers the level play calls: a seeded draw per layout choice, a world
// record read (open, seek, close) or a rehashing write per round, and what a won level's saving
// costs the frame when the syncing happens on the save writer's thread (as in the game).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SaveWriter.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/runtime/PlatformRuntime.h"
#include "shell/GlobalGameHelper.h"
#include "shell/GlobalHelper.h"

using namespace QentGame;

namespace {

void BM_SeededRangeInt(benchmark::State& state) {
    const std::string seed = "world: 3, level 57, packId qent.classic  StickId ";
    int sum = 0;
    for (auto _ : state) {
        sum += GlobalHelper::SeededRangeInt(seed, 0, 11, 100000);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SeededRangeInt);

void BM_SeededRangeFloat(benchmark::State& state) {
    const std::string seed = "world: 3, level 57, packId qent.classic  Scale X";
    float sum = 0;
    for (auto _ : state) {
        sum += GlobalHelper::SeededRangeFloat(seed, 1.0f, 2.0f, 100000);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SeededRangeFloat);

struct ProgressFolder {
    ProgressFolder() {
        Qent::PlatformRuntime::Install(engine);
        Qent::SetLogToStderr(false);
        dir = (std::filesystem::temp_directory_path() / "qent-bench-progress").string();
        std::filesystem::create_directories(dir);
        Qent::Application::SetDataDirOverride(dir);
        GlobalGameHelper::run.packId = "qent.classic";
        GlobalHelper::run.levelDataPath = dir + "/BriskLevelData.txt";
        GlobalHelper::PrepareLevelData();
        for (int w = 0; w <= GlobalGameHelper::maxWorld; ++w) GlobalHelper::SetWorldRecord(w, 5, 9, 2, false);
        GlobalHelper::UpdateLevelDataHash();
    }
    ~ProgressFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    Qent::Engine engine;
    std::string dir;
};

void BM_GetWorldRecord(benchmark::State& state) {
    ProgressFolder folder;
    int world = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GlobalHelper::GetWorldRecord(world));
        world = (world + 1) % (GlobalGameHelper::maxWorld + 1);
    }
}
BENCHMARK(BM_GetWorldRecord);

// Includes reading the file back for the digest and saving the preference file.
void BM_SetWorldRecordWithRehash(benchmark::State& state) {
    ProgressFolder folder;
    int level = 1;
    for (auto _ : state) {
        GlobalHelper::SetWorldRecord(3, level, 100, 0, true);
        level = level % 100 + 1;
    }
}
BENCHMARK(BM_SetWorldRecordWithRehash)->Unit(benchmark::kMillisecond);

// Everything a won level saves, as the round end and the result do it: the record, "TotalLevel",
// the digest, the coins and the emptied level file. The game writes in the background: this is
// the time the frame pays.
void SaveAfterWin(const std::string& dir, int& level) {
    GlobalGameHelper::SaveLevelWon(3, level);
    GlobalHelper::AddSavedCoins(2);
    Qent::SaveWriter::Shared().Submit(Qent::SaveJob{{Qent::SaveFile{dir, "LevelWorld_3.txt", ""}}, {}});
    level = level % 100 + 1;
}

void BM_SaveAfterWinOnTheMainThread(benchmark::State& state) {
    ProgressFolder folder;
    Qent::SaveWriter::Shared().SetBackground(true);
    int level = 1;
    for (auto _ : state) {
        SaveAfterWin(folder.dir, level);
        // One win per round: let the writer finish this one outside the measured time.
        state.PauseTiming();
        Qent::SaveWriter::Shared().Drain();
        state.ResumeTiming();
    }
    Qent::SaveWriter::Shared().SetBackground(false);
}
BENCHMARK(BM_SaveAfterWinOnTheMainThread)->Unit(benchmark::kMillisecond);

// The same saves until they are on disk (the writer thread's work: write, sync, rename).
void BM_SaveAfterWinUntilOnDisk(benchmark::State& state) {
    ProgressFolder folder;
    Qent::SaveWriter::Shared().SetBackground(true);
    int level = 1;
    for (auto _ : state) {
        SaveAfterWin(folder.dir, level);
        Qent::SaveWriter::Shared().Drain();
    }
    Qent::SaveWriter::Shared().SetBackground(false);
}
BENCHMARK(BM_SaveAfterWinUntilOnDisk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
