// A run that starts in any scene, or on hand-edited settings, is a game that plays and saves: each
// scene holds its own copies of the managers, and a stored world outside the owned ones is read as
// the nearest owned one. Played through the real scenes with the pointer.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/MainSceneFixture.h"
#include "platform/core/Log.h"
#include "shell/BriskGlobalConfig.h"
#include "shell/BriskGlobalManager.h"
#include "shell/LevelDataFile.h"
#include "shell/SoundManager.h"

namespace QentGame::Testing {
namespace {

class SceneStart : public MainSceneTest {
protected:
    // A new run on an empty data folder, with the settings a player wrote into it by hand.
    void FreshRun(const std::string& prefs = "") {
        engine.reset();
        ResetRunValues();
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec))
            std::filesystem::remove_all(entry.path(), ec);
        if (!prefs.empty()) std::ofstream(dataDir + "/prefs.tsv", std::ios::binary) << prefs;
        StartEngine();
        RegisterResources();
        RegisterScenes();
    }

    // The main scene's ready panel, reached from the scene the run started in (the intro moves on by
    // itself).
    void ReachReadyPanel(const std::string& first) {
        if (first != "IntroScene" && first != "MainScene") Qent::SceneManager::LoadScene("MainScene");
        WaitForReadyPanel();
    }

    // Play, the card, five good pours: the level is won.
    void WinALevel() {
        StartRoundByHand();
        for (int ball = 0; ball < 5; ++ball) ScoreBallByHand();
        ASSERT_TRUE(RunUntil([&] { return flow->state == kStateResult; }, Seconds(4)));
        ASSERT_EQ(play->roundWon, 1);
    }

    // The first three numbers of a world's slot in the progress file on disk.
    std::string RecordOnDisk(int world) const {
        std::ifstream in(ProgressFilePath(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        const std::string slot = LevelDataFile::Slot(s.str(), world);
        size_t cut = 0;
        for (int commas = 0; commas < 3 && cut != std::string::npos; ++commas) cut = slot.find(',', cut + 1);
        return cut == std::string::npos ? "<none>" : slot.substr(0, cut);
    }

    template <class T>
    static int Live() {
        int n = 0;
        for (T* c : Qent::FindObjectsOfType<T>(true)) n += Qent::IsDestroyed(c) ? 0 : 1;
        return n;
    }
};

// Every scene started alone (as --scene does) wakes one live copy of each manager, the progress
// file is where it belongs, and the level won in the main scene reaches the disk.
TEST_F(SceneStart, EverySceneStartsAGameThatPlaysAndSaves) {
    for (const char* scene :
         {"IntroScene", "MainScene", "StickScene", "LevelScene", "StoreScene", "1-About"}) {
        SCOPED_TRACE(scene);
        FreshRun();
        Qent::SceneManager::LoadScene(scene);
        Frames(5);
        if (std::string(scene) != "IntroScene") {
            ASSERT_EQ(Qent::SceneManager::GetActiveSceneName(), scene);
        }
        EXPECT_EQ(Live<BriskGlobalConfig>(), 1);
        EXPECT_EQ(Live<BriskGlobalManager>(), 1);
        EXPECT_EQ(Live<GlobalGameHelper>(), 1);
        EXPECT_EQ(Live<GlobalHelper>(), 1);
        EXPECT_EQ(Live<ScoreManager>(), 1);
        EXPECT_EQ(Live<SoundManager>(), 1);
        EXPECT_EQ(GlobalHelper::run.levelDataPath, ProgressFilePath());
        ReachReadyPanel(scene);
        ASSERT_FALSE(HasFatalFailure());
        // The copies the main scene brings remove themselves beside the live managers.
        EXPECT_EQ(Live<GlobalHelper>(), 1);
        EXPECT_EQ(Live<SoundManager>(), 1);
        WinALevel();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(RecordOnDisk(0), "2,2,0");
    }
}

// "World" written by hand beyond the owned worlds (or below the first) plays the nearest owned
// world, builds its ball with that world's markers and saves the won level there.
TEST_F(SceneStart, AStoredWorldOutsideTheOwnedOnesPlaysAndSavesTheNearestOne) {
    struct Case {
        long long stored;
        int worldMax;
        int played;
    };
    for (const Case& c : {Case{50, 0, 0}, Case{999, 0, 0}, Case{INT_MAX, 0, 0}, Case{-5, 0, 0},
                          Case{50, 3, 3}, Case{2, 1, 1}, Case{2, 60, 2}}) {
        SCOPED_TRACE("World " + std::to_string(c.stored) + ", WorldMax " + std::to_string(c.worldMax));
        FreshRun("World\ti\t" + std::to_string(c.stored) + "\nWorldMax\ti\t" + std::to_string(c.worldMax) +
                 "\n");
        Qent::LogCapture log;
        EnterMainScene();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(PlayerController::run.world, c.played);
        WinALevel();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(static_cast<int>(play->markers.size()), c.played + 1);
        EXPECT_EQ(RecordOnDisk(c.played), "2,2,0");
        EXPECT_EQ(log.Count(Qent::LogLevel::Error), 0) << "a save was refused";
    }
}

}  // namespace
}  // namespace QentGame::Testing
