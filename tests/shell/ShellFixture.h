#pragma once
// A fresh engine, data folder and set of run-long values per test, so every test starts like a new
// installation.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"
#include "gameplay/PlayerController.h"
#include "platform/runtime/PlatformRuntime.h"
#include "platform/engine/GameObject.h"
#include "flow/BtnManager.h"
#include "flow/GameRunState.h"
#include "shell/GlobalGameHelper.h"
#include "shell/GlobalHelper.h"
#include "shell/GlobalMarketHelper.h"
#include "flow/MainController.h"
#include "shell/QentConfig.h"

namespace QentGame::Testing {

inline std::string MakeTempDir(const std::string& tag) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("qent-shell-" + tag + "-XXXXXX")).string();
    char* made = ::mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

// A game-services store that keeps what is written (the real one on our platforms is empty).
struct FakeRemoteStore {
    std::map<std::string, std::string, std::less<>> values;
    void Install() {
        GlobalMarketHelper::run.remoteRead = [this](std::string_view key) {
            auto it = values.find(key);
            return it == values.end() ? std::string() : it->second;
        };
        GlobalMarketHelper::run.remoteWrite = [this](std::string_view key, std::string_view value) {
            values.insert_or_assign(std::string(key), std::string(value));
        };
    }
};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = MakeTempDir("data");
        ASSERT_FALSE(dataDir.empty());
        ResetRunValues();
        StartEngine();
    }

    void TearDown() override {
        engine.reset();
        ResetRunValues();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // A new run of the game on the same data folder.
    void Restart() {
        engine.reset();
        ResetRunValues();
        StartEngine();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }

    bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine->Step();
        }
        return done();
    }

    void StartEngine() {
        Qent::Application::ResetForTests();
        Qent::Screen::ResetForTests();
        Qent::Input::ResetForTests();
        Qent::PlayerPrefs::ResetForTests();  // the next read loads the file, as a new process would
        Qent::Application::SetDataDirOverride(dataDir);
        Qent::EngineOptions options;
        options.fixedDt = frameSeconds;
        engine = std::make_unique<Qent::Engine>(options);
        Qent::PlatformRuntime::Install(*engine);
    }

    // A new run, without the platform's game services and advert package unless a test installs them.
    static void ResetRunValues() {
        GameRunState::ResetAll();
        GlobalMarketHelper::run.remoteRead = nullptr;
        GlobalMarketHelper::run.remoteWrite = nullptr;
        GlobalMarketHelper::run.signIn = nullptr;
        GlobalHelper::run.advertSetup = nullptr;
    }

    // A silent button of the active scene with this action number, pressed once.
    static void PressAction(int actionId) {
        auto* button = Qent::GameObject::Create("ActionButton")->AddComponent<BtnManager>();
        button->actionId = actionId;
        button->soundMode = kClickSilent;
        button->DoAction();
    }

    // File mode without the start-up scene: the path the manager would compose.
    void UseProgressFileInDataDir() { GlobalHelper::run.levelDataPath = dataDir + "/BriskLevelData.txt"; }

    std::string ProgressFilePath() const { return dataDir + "/BriskLevelData.txt"; }

    std::string dataDir;
    // Game time of a frame; a test that needs another sets it before the engine starts.
    float frameSeconds = 1.0f / 60.0f;
    std::unique_ptr<Qent::Engine> engine;
};

}  // namespace QentGame::Testing
