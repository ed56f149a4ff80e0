// Saved progress against damaged and hostile data folders, failing disks and a process killed at
// any moment: what was committed is read at the next start, or kept aside when it truly does not
// belong to us.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ShellFixture.h"
#include "support/TextFiles.h"
#include "content/Content.h"
#include "platform/core/Log.h"
#include "platform/core/SaveWriter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/NativePopup.h"
#include "flow/MainController.h"

using namespace QentGame;
using namespace QentGame::Testing;
using Qent::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

constexpr const char* kPack = "qent.classic";

using QentTest::ReadFile;
using QentTest::WriteFile;

std::vector<std::string> DamagedCopies(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.find(".damaged") != std::string::npos) names.push_back(name);
    }
    return names;
}

class SaveSafety : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        outside = dataDir + "-outside.txt";
        WriteFile(outside, "not the game's");
        StartRun();
    }
    void TearDown() override {
        ShellTest::TearDown();
        std::error_code ec;
        fs::remove(outside, ec);
    }

public:
    using ShellTest::dataDir;
    using ShellTest::engine;
    using ShellTest::ProgressFilePath;

    // What a start does for the saved progress, without the scenes.
    void StartRun() {
        GlobalGameHelper::run.packId = kPack;
        QentConfig::Current();
        UseProgressFileInDataDir();
        GlobalHelper::PrepareLevelData();
    }
    // Normal exit, then a new process on the same folder.
    void NextStart() {
        Restart();
        StartRun();
    }
    // The child side of the kill test (this test process is single-threaded when it forks): wins
    // level after level with the writer in the background, as the game runs, and after each win
    // has reached the disk reports world 0's reached level.
    [[noreturn]] void ChildWinsLevelsUntilKilled(int fd) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        NextStart();
        Qent::SaveWriter& writer = Qent::SaveWriter::Shared();
        writer.SetBackground(true);
        (void)!::write(fd, "ready\n", 6);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            Win();
            writer.Submit(Qent::SaveJob{{Qent::SaveFile{dataDir, "LevelWorld_0.txt", ""}}, {}});
            while (writer.status().queued > 0) std::this_thread::sleep_for(std::chrono::microseconds(100));
            const std::string line = std::to_string(GlobalHelper::GetWorldRecord(0).reachedLevel) + "\n";
            (void)!::write(fd, line.data(), line.size());
        }
        ::_exit(0);
    }
    static void Win() {
        GlobalGameHelper::SaveLevelWon(0, GlobalHelper::GetWorldRecord(0).currentLevel);
        GlobalHelper::AddSavedCoins(2);
    }
    std::string Path(const std::string& name) const { return dataDir + "/" + name; }

    std::string outside;
};

// One entry in the data folder that a crash, an editor, another program or an attacker left.
struct Damage {
    const char* what;
    std::function<void(SaveSafety&)> make;  // between two runs
    int reached;                            // world 0's reached level read at the next start
    const char* aside;                      // the copy kept aside, if any
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void EditPrefs(SaveSafety& t, const std::function<std::string(std::string)>& edit) {
    const std::string path = t.Path("prefs.tsv");
    WriteFile(path, edit(ReadFile(path)));
}

// The crash between the preference file's rename and the progress file's: the new digest is on
// disk, the new progress only as its synced temporary copy.
void StopBetweenTheTwoRenames(SaveSafety& t) {
    const std::string before = ReadFile(t.ProgressFilePath());
    t.StartRun();
    SaveSafety::Win();
    t.engine.reset();  // the win reaches the disk
    fs::rename(t.ProgressFilePath(), t.ProgressFilePath() + ".tmp");
    WriteFile(t.ProgressFilePath(), before);
}

// The crash before the preference file's rename: a synced progress copy the digest never saw.
void StopBeforeTheDigest(SaveSafety& t) {
    const std::string before = ReadFile(t.ProgressFilePath());
    const std::string prefs = ReadFile(t.Path("prefs.tsv"));
    t.StartRun();
    SaveSafety::Win();
    t.engine.reset();
    fs::rename(t.ProgressFilePath(), t.ProgressFilePath() + ".tmp");
    WriteFile(t.ProgressFilePath(), before);
    WriteFile(t.Path("prefs.tsv"), prefs);
}

const Damage kDamage[] = {
    // A damaged preference line costs that line only; the digest line is kept.
    {"a NaN float line", [](SaveSafety& t) { EditPrefs(t, [](std::string s) { return s + "Volume\tf\tnan\n"; }); }, 4,
     "prefs.tsv.damaged"},
    {"an unknown type", [](SaveSafety& t) { EditPrefs(t, [](std::string s) { return s + "Sound\tq\t1\n"; }); }, 4,
     "prefs.tsv.damaged"},
    {"a cut last line", [](SaveSafety& t) { EditPrefs(t, [](std::string s) { return s + "playTimes\ti"; }); }, 4,
     "prefs.tsv.damaged"},
    {"CRLF line ends", [](SaveSafety& t) { EditPrefs(t, [](std::string s) { return Replace(s, "\n", "\r\n"); }); },
     4, nullptr},
    {"a byte-order mark", [](SaveSafety& t) { EditPrefs(t, [](std::string s) { return "\xEF\xBB\xBF" + s; }); }, 4,
     nullptr},
    {"coins of the wrong type",
     [](SaveSafety& t) { EditPrefs(t, [](std::string s) { return Replace(s, "COINS\ti\t", "COINS\tf\t"); }); }, 4,
     nullptr},
    // Links planted under the names a save writes through.
    {"a link as the progress file's temporary name",
     [](SaveSafety& t) { fs::create_symlink(t.outside, t.ProgressFilePath() + ".tmp"); }, 4, nullptr},
    {"a link as the preference file's temporary name",
     [](SaveSafety& t) { fs::create_symlink(t.outside, t.Path("prefs.tsv.tmp")); }, 4, nullptr},
    {"a folder as the preference file's temporary name",
     [](SaveSafety& t) { fs::create_directories(t.Path("prefs.tsv.tmp/inside")); }, 4, nullptr},
    {"a link as the level file", [](SaveSafety& t) { fs::create_symlink(t.outside, t.Path("LevelWorld_0.txt")); },
     4, nullptr},
    {"a FIFO as the level file",
     [](SaveSafety& t) { ASSERT_EQ(::mkfifo(t.Path("LevelWorld_0.txt").c_str(), 0644), 0); }, 4, nullptr},
    // Settings that cannot be read are reported, and hold nothing of the progress.
    {"a FIFO as qent.conf", [](SaveSafety& t) { ASSERT_EQ(::mkfifo(t.Path("qent.conf").c_str(), 0644), 0); }, 4,
     nullptr},
    {"a link to /dev/zero as qent.conf", [](SaveSafety& t) { fs::create_symlink("/dev/zero", t.Path("qent.conf")); },
     4, nullptr},
    {"a folder as qent.conf", [](SaveSafety& t) { fs::create_directories(t.Path("qent.conf")); }, 4, nullptr},
    // A crash inside a save.
    {"a stop between the two renames", StopBetweenTheTwoRenames, 5, nullptr},
    {"a stop before the digest was saved", StopBeforeTheDigest, 4, nullptr},
    // The progress file itself replaced: nothing of it can be ours, so it is kept aside.
    {"an edited digit in the progress file",
     [](SaveSafety& t) { WriteFile(t.ProgressFilePath(), Replace(ReadFile(t.ProgressFilePath()), "4,4", "9,9")); },
     1, "BriskLevelData.txt.damaged"},
    {"a FIFO as the progress file",
     [](SaveSafety& t) {
         fs::remove(t.ProgressFilePath());
         ASSERT_EQ(::mkfifo(t.ProgressFilePath().c_str(), 0644), 0);
     },
     1, "BriskLevelData.txt.damaged"},
    {"a link out of the folder as the progress file",
     [](SaveSafety& t) {
         fs::remove(t.ProgressFilePath());
         fs::create_symlink(t.outside, t.ProgressFilePath());
     },
     1, "BriskLevelData.txt.damaged"},
    {"a link to /dev/zero as the progress file",
     [](SaveSafety& t) {
         fs::remove(t.ProgressFilePath());
         fs::create_symlink("/dev/zero", t.ProgressFilePath());
     },
     1, "BriskLevelData.txt.damaged"},
    {"a huge progress file", [](SaveSafety& t) { WriteFile(t.ProgressFilePath(), std::string(1 << 20, '7')); }, 1,
     "BriskLevelData.txt.damaged"},
};

}  // namespace

TEST_F(SaveSafety, EachDamagedOrHostileFileKeepsTheCommittedProgress) {
    for (const Damage& d : kDamage) {
        SCOPED_TRACE(d.what);
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        WriteFile(outside, "not the game's");
        NextStart();
        for (int i = 0; i < 3; ++i) Win();  // world 0 reached level 4
        ASSERT_EQ(GlobalHelper::GetWorldRecord(0).reachedLevel, 4);
        engine.reset();
        d.make(*this);
        if (::testing::Test::HasFatalFailure()) return;

        Qent::LogCapture log;
        NextStart();
        EXPECT_EQ(GlobalHelper::GetWorldRecord(0).reachedLevel, d.reached);
        const auto aside = DamagedCopies(dataDir);
        if (d.aside) {
            EXPECT_EQ(aside, std::vector<std::string>{d.aside});
        } else {
            EXPECT_TRUE(aside.empty()) << aside.front();
        }
        if (std::string(d.what).find("qent.conf") != std::string::npos) {
            EXPECT_TRUE(log.Contains(Qent::LogLevel::Error, "qent.conf"));
        }

        // The game goes on saving: the next win, the level file, the coins, all on disk.
        Win();
        Qent::SaveWriter::Shared().Submit(Qent::SaveJob{{Qent::SaveFile{dataDir, "LevelWorld_0.txt", ""}}, {}});
        NextStart();
        EXPECT_EQ(GlobalHelper::GetWorldRecord(0).reachedLevel, d.reached + 1);
        EXPECT_EQ(PlayerPrefs::GetInt("TotalLevel"), d.reached) << "the total counts the records it was saved with";
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Path("LevelWorld_0.txt"))));
        EXPECT_EQ(ReadFile(outside), "not the game's");
        EXPECT_FALSE(fs::exists(ProgressFilePath() + ".tmp"));
        EXPECT_FALSE(fs::exists(Path("prefs.tsv.tmp")));
    }
}

TEST_F(SaveSafety, BalancesAndCountersHoldAtTheirLimits) {
    GlobalHelper::AddSavedCoins(INT_MAX);
    GlobalHelper::AddSavedCoins(20);
    EXPECT_EQ(GlobalHelper::GetCoins(), INT_MAX);
    GlobalHelper::AddSavedCoins(INT_MIN);
    GlobalHelper::AddSavedCoins(INT_MIN);
    EXPECT_EQ(GlobalHelper::GetCoins(), INT_MIN);
    PlayerPrefs::SetInt("playTimes", INT_MAX);
    GlobalHelper::run.playTimes = -1;
    GlobalHelper::CountPlay();
    EXPECT_EQ(GlobalHelper::GetPlayTimes(), INT_MAX);
    NextStart();
    EXPECT_EQ(PlayerPrefs::GetInt("COINS"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("playTimes"), INT_MAX);
}

TEST_F(SaveSafety, AFailedDigestSaveIsReportedAndRetried) {
    Win();
    // The preference file's place is taken by a folder: nothing can be renamed over it.
    fs::rename(Path("prefs.tsv"), Path("prefs.before"));
    fs::create_directories(Path("prefs.tsv/blocked"));
    Qent::LogCapture log;
    GlobalHelper::SetWorldRecord(0, 7, 7, 0, false);
    EXPECT_FALSE(GlobalHelper::UpdateLevelDataHash());
    EXPECT_TRUE(log.Contains(Qent::LogLevel::Error, "prefs.tsv"));
    EXPECT_EQ(GlobalHelper::GetWorldRecord(0).reachedLevel, 7) << "the play goes on with what is being saved";
    EXPECT_NE(ReadFile(ProgressFilePath()).substr(0, 6), "7,7,0,") << "the file waits for its digest";
    fs::remove_all(Path("prefs.tsv"));
    EXPECT_TRUE(Qent::SaveWriter::Shared().Drain());
    NextStart();
    EXPECT_EQ(GlobalHelper::GetWorldRecord(0).reachedLevel, 7);
    EXPECT_TRUE(DamagedCopies(dataDir).empty());
}

TEST_F(SaveSafety, ASaveThatKeepsFailingIsShownToThePlayerAndNotReportedAsSuccess) {
    RegisterResources();
    RegisterScenes();
    Qent::Application::SetSystemLanguageOverride(Qent::SystemLanguage::English);
    Qent::SceneManager::LoadScene("IntroScene");
    Frames(10);
    ASSERT_TRUE(GlobalHelper::Instance);
    fs::create_directories(Path("LevelWorld_0.txt/blocked"));  // a folder in its place
    Qent::NativePopup::ResetForTests();
    Qent::SaveWriter::Shared().Submit(Qent::SaveJob{{Qent::SaveFile{dataDir, "LevelWorld_0.txt", ""}}, {}});
    Frames(2);
    EXPECT_EQ(Qent::NativePopup::openCount(), 0) << "one failure is retried quietly first";
    while (!Qent::SaveWriter::Shared().status().stuck) ASSERT_FALSE(Qent::SaveWriter::Shared().Drain());
    Frames(2);
    ASSERT_EQ(Qent::NativePopup::openCount(), 1);
    EXPECT_EQ(Qent::NativePopup::Top()->message,
              "Your progress could not be saved. Free some space; the game keeps trying.");
    Frames(5);
    EXPECT_EQ(Qent::NativePopup::openCount(), 1) << "once, not every frame";
    EXPECT_FALSE(PlayerPrefs::Close()) << "normal exit says the save failed";
    fs::remove_all(Path("LevelWorld_0.txt"));
    EXPECT_TRUE(PlayerPrefs::Close());
    EXPECT_TRUE(fs::is_regular_file(Path("LevelWorld_0.txt")));
}

// Kills a child that is saving, at random moments, many times over; every start after a kill must
// read every win the child had seen on disk, with the file and its digest agreeing.
TEST_F(SaveSafety, AKillAtAnyMomentLosesNoCommittedWin) {
    std::mt19937 random(20261230);
    int committed = 1;
    int kills = 0;
    for (int run = 0; run < 40; ++run) {
        SCOPED_TRACE(run);
        engine.reset();
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            ChildWinsLevelsUntilKilled(pipeFds[1]);
        }
        ::close(pipeFds[1]);
        std::string seen;
        auto readSome = [&](int timeoutMs) {
            pollfd p{pipeFds[0], POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0) return false;
            char buf[4096];
            const ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
            if (n <= 0) return false;
            seen.append(buf, static_cast<size_t>(n));
            return true;
        };
        while (seen.find("ready\n") == std::string::npos)
            ASSERT_TRUE(readSome(10000)) << "the child did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        kills += WIFSIGNALED(status) ? 1 : 0;
        while (readSome(0)) {
        }
        ::close(pipeFds[0]);
        std::istringstream lines(seen.substr(seen.find("ready\n") + 6));
        for (int reached = 0; lines >> reached;) committed = std::max(committed, reached);

        NextStart();
        const int reached = GlobalHelper::GetWorldRecord(0).reachedLevel;
        EXPECT_GE(reached, committed);
        EXPECT_EQ(PlayerPrefs::GetInt("TotalLevel"), reached - 1) << "the total and the record are one commit";
        EXPECT_TRUE(GlobalHelper::CheckLevelData(false)) << "the file and its digest agree";
        const auto aside = DamagedCopies(dataDir);
        ASSERT_TRUE(aside.empty()) << aside.front();
        committed = std::max(committed, reached);
    }
    EXPECT_EQ(kills, 40);
    EXPECT_GT(committed, 10) << "the child got to save between the kills";
}
