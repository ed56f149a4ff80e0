#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/SaveWriter.h"

using namespace Qent;
namespace fs = std::filesystem;

namespace {

class SaveWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "qent-writer-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        writer_.SetBackground(false);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir_ + "/" + name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    SaveFile File(const std::string& name, const std::string& content) const { return {dir_, name, content}; }
    // A commit whose steps for `name` fail while `failing` is set.
    SaveJob Failing(SaveJob job, const std::string& name, std::shared_ptr<std::atomic<bool>> failing,
                    SafeFile::Step step = SafeFile::Step::Write) {
        job.fault = [name, failing, step](SafeFile::Step s, std::string_view n) {
            return !(*failing && s == step && n == name);
        };
        return job;
    }
    std::string dir_;
    SaveWriter writer_;
};

}  // namespace

// The guarding file is renamed first; a stop before the second rename leaves the guarded file's
// synced copy beside the old one.
TEST_F(SaveWriterTest, FilesAreStagedThenRenamedInOrder) {
    auto failing = std::make_shared<std::atomic<bool>>(true);
    LogCapture log;
    EXPECT_FALSE(writer_.Submit(
        Failing(SaveJob{{File("digest", "d2"), File("data", "v2")}, {}}, "data", failing, SafeFile::Step::Rename)));
    EXPECT_EQ(Read("digest"), "d2");
    EXPECT_FALSE(fs::exists(dir_ + "/data"));
    EXPECT_EQ(Read("data.tmp"), "v2");
    EXPECT_TRUE(log.Contains(LogLevel::Error, dir_));
    // The reader sees what is on its way.
    EXPECT_EQ(writer_.Pending(dir_, "data").value_or(""), "v2");
    *failing = false;
    EXPECT_TRUE(writer_.Drain());
    EXPECT_EQ(Read("data"), "v2");
    EXPECT_FALSE(writer_.Pending(dir_, "data"));
}

// A commit that fails before its first rename (a full disk, say) leaves nothing of itself behind:
// its temporary files would hold the space the next attempt needs. Only one that fails after it
// keeps the guarded file's copy, which the next start finishes the commit with.
TEST_F(SaveWriterTest, AFailedCommitLeavesOnlyTheCopiesANextStartNeeds) {
    const struct {
        const char* file;
        SafeFile::Step step;
        const char* digest;  // on disk after the failure
        bool dataCopyKept;
    } cases[] = {
        {"digest", SafeFile::Step::Write, "d1", false},
        {"digest", SafeFile::Step::Sync, "d1", false},
        {"data", SafeFile::Step::Write, "d1", false},
        {"data", SafeFile::Step::Sync, "d1", false},
        {"digest", SafeFile::Step::Rename, "d1", false},
        {"data", SafeFile::Step::Rename, "d2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(static_cast<int>(c.step)));
        ASSERT_TRUE(writer_.Submit(SaveJob{{File("digest", "d1"), File("data", "v1")}, {}}));
        auto failing = std::make_shared<std::atomic<bool>>(true);
        EXPECT_FALSE(writer_.Submit(
            Failing(SaveJob{{File("digest", "d2"), File("data", "v2")}, {}}, c.file, failing, c.step)));
        EXPECT_EQ(Read("digest"), c.digest);
        EXPECT_EQ(Read("data"), "v1");
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ + "/digest.tmp")));
        EXPECT_EQ(fs::exists(fs::symlink_status(dir_ + "/data.tmp")), c.dataCopyKept);
        *failing = false;
        EXPECT_TRUE(writer_.Drain());
        EXPECT_EQ(Read("digest"), "d2");
        EXPECT_EQ(Read("data"), "v2");
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ + "/data.tmp")));
    }
}

TEST_F(SaveWriterTest, AFailedCommitIsRetriedAndLaterOnesOfItsFilesWaitBehindIt) {
    auto failing = std::make_shared<std::atomic<bool>>(true);
    EXPECT_FALSE(writer_.Submit(Failing(SaveJob{{File("prefs", "p1"), File("data", "v1")}, {}}, "data", failing)));
    // Shares "prefs": must not overtake (its "p2" would hold a digest of a "data" not yet written).
    EXPECT_FALSE(writer_.Submit(SaveJob{{File("prefs", "p2")}, {}}));
    // Shares nothing: goes ahead.
    EXPECT_TRUE(writer_.Submit(SaveJob{{File("level", "")}, {}}));
    EXPECT_FALSE(fs::exists(dir_ + "/prefs"));
    EXPECT_TRUE(fs::exists(dir_ + "/level"));
    EXPECT_EQ(writer_.status().queued, 2u);
    *failing = false;
    EXPECT_TRUE(writer_.Drain());
    EXPECT_EQ(Read("prefs"), "p2");
    EXPECT_EQ(Read("data"), "v1");
    EXPECT_EQ(writer_.status().queued, 0u);
}

TEST_F(SaveWriterTest, ANewerCommitOfTheSameFilesReplacesAWaitingOne) {
    auto failing = std::make_shared<std::atomic<bool>>(true);
    EXPECT_FALSE(writer_.Submit(Failing(SaveJob{{File("prefs", "p1")}, {}}, "prefs", failing)));
    EXPECT_TRUE(writer_.Submit(SaveJob{{File("prefs", "p2"), File("data", "v2")}, {}}));
    EXPECT_EQ(Read("prefs"), "p2");
    EXPECT_EQ(writer_.status().queued, 0u);
}

TEST_F(SaveWriterTest, ACommitThatKeepsFailingIsReportedStuckUntilItSucceeds) {
    auto failing = std::make_shared<std::atomic<bool>>(true);
    LogCapture log;
    writer_.Submit(Failing(SaveJob{{File("level", "")}, {}}, "level", failing, SafeFile::Step::Sync));
    for (int i = 1; i < SaveWriter::kAttemptsBeforeStuck; ++i) {
        EXPECT_FALSE(writer_.status().stuck) << i;
        EXPECT_FALSE(writer_.Drain());
    }
    EXPECT_TRUE(writer_.status().stuck);
    EXPECT_FALSE(writer_.status().lastError.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << "the first failure and the stuck one, not every attempt";
    *failing = false;
    EXPECT_TRUE(writer_.Drain());
    EXPECT_FALSE(writer_.status().stuck);
    EXPECT_TRUE(writer_.status().lastError.empty());
}

TEST_F(SaveWriterTest, RetriesWaitBeforeTryingAgain) {
    auto failing = std::make_shared<std::atomic<bool>>(true);
    writer_.Submit(Failing(SaveJob{{File("level", "")}, {}}, "level", failing));
    *failing = false;
    writer_.Pump();  // too soon
    EXPECT_EQ(writer_.status().queued, 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    writer_.Pump();
    EXPECT_EQ(writer_.status().queued, 0u);
}

// In the background the caller only hands the content over; the thread writes, retries a failure
// on its own, and Drain waits for everything.
TEST_F(SaveWriterTest, BackgroundWritingKeepsTheOrderAndDrainWaitsForIt) {
    writer_.SetBackground(true);
    auto failing = std::make_shared<std::atomic<bool>>(true);
    EXPECT_TRUE(writer_.Submit(Failing(SaveJob{{File("prefs", "p0"), File("data", "v0")}, {}}, "data", failing)));
    for (int i = 1; i <= 50; ++i) {
        EXPECT_TRUE(writer_.Submit(SaveJob{{File("prefs", "p" + std::to_string(i))}, {}}));
        EXPECT_TRUE(writer_.Pending(dir_, "prefs"));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(dir_ + "/data"));
    EXPECT_FALSE(fs::exists(dir_ + "/prefs")) << "the preferences waited behind the failing commit";
    *failing = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (writer_.status().queued > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(writer_.status().queued, 0u) << "the thread retried on its own";
    EXPECT_EQ(Read("data"), "v0");
    EXPECT_EQ(Read("prefs"), "p50");
    EXPECT_TRUE(writer_.Submit(SaveJob{{File("prefs", "last")}, {}}));
    EXPECT_TRUE(writer_.Drain());
    EXPECT_EQ(Read("prefs"), "last");
    EXPECT_TRUE(writer_.background());
}
