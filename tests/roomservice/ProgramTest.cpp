/*
 * Starts the built service program as a child process, talks to it over UDP on the loopback
 * address, and checks replies, exit codes and printed text. Start leaves the child in pid_ and the
 * read end of its output pipe in out_; ReadUntil gathers that output in output_, which the checks
 * search. WaitForExit or StopAndWait then resets pid_, so TearDown has no child left to kill. The
 * last test uses a service that is already running, found through environment variables.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "net/protocol/MessageSalt.h"
#include "net/protocol/ServiceReply.h"
#include "roomservice/TestUdpClient.h"

using namespace QentGame;

namespace {

const char* kProgram = QENT_BINARY_DIR "/src/app/roomservice";
constexpr const char* kFileSalt = "FileSalt987";

// Runs the real `roomservice` program on 127.0.0.1 and reads what it prints.
class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here leaves out the test body, but TearDown still runs with dir_ empty, which is
        // why it checks for that before remove_all.
        if (access(kProgram, X_OK) != 0) GTEST_SKIP() << "roomservice program not built";
        dir_ = std::filesystem::temp_directory_path() /
               ("qent-rs-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        saltFile_ = (dir_ / "qent.conf").string();
        std::ofstream(saltFile_) << "service_host=127.0.0.1\nmessage_salt=" << kFileSalt << "\n";
    }
    void TearDown() override {
        // -1 stands for no child: passed to kill, it would signal every process this user may
        // signal.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    // Takes args by value because argv needs writable pointers into the strings. Overwrites pid_
    // and out_, so an earlier run must be reaped and its pipe closed first.
    void Start(std::vector<std::string> args) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_ = fork();
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) {
            dup2(fds[1], 1);
            dup2(fds[1], 2);
            close(fds[0]);
            std::vector<char*> argv{const_cast<char*>(kProgram)};
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(kProgram, argv.data());
            // Reached only when execv fails. _exit leaves the forked copy of the test process
            // without running its exit handlers, and 127 matches none of the codes the tests
            // expect.
            _exit(127);
        }
        // While the parent held this write end, read could not report end of file after the
        // child's exit.
        close(fds[1]);
        out_ = fds[0];
    }
    // Reads output until `needle` shows up, the pipe closes or about `millis` pass.
    bool ReadUntil(const std::string& needle, int millis = 5000) {
        // A pass counts as 50 ms even when poll returns early, so 5000 means at most 100 passes.
        // The search covers all of output_, so text gathered earlier ends the loop without a read.
        for (int waited = 0; output_.find(needle) == std::string::npos && waited < millis; waited += 50) {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            char buf[4096];
            const ssize_t n = read(out_, buf, sizeof buf);
            if (n <= 0) break;
            output_.append(buf, static_cast<size_t>(n));
        }
        return output_.find(needle) != std::string::npos;
    }
    uint16_t ListeningPort() {
        if (!ReadUntil("\n")) return 0;
        const auto at = output_.find("127.0.0.1:");
        if (at == std::string::npos) return 0;
        return static_cast<uint16_t>(std::stoi(output_.substr(at + 10)));
    }
    // The exit code once the program ends within `millis`; -1 (and the program killed) when it does not.
    int WaitForExit(int millis) {
        int status = 0;
        pid_t done = 0;
        for (int waited = 0; (done = waitpid(pid_, &status, WNOHANG)) == 0 && waited < millis; waited += 20)
            usleep(20000);
        if (done == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        // The child is reaped by now and its number may be reused, so TearDown must not signal it.
        pid_ = -1;
        return done == 0 || !WIFEXITED(status) ? -1 : WEXITSTATUS(status);
    }
    int StopAndWait() {
        kill(pid_, SIGTERM);
        int status = 0;
        for (int i = 0; i < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++i) usleep(50000);
        // The needle is a byte not expected in the output, so reading goes on until the pipe
        // closes or the time is up, and the last lines land in output_.
        ReadUntil("\x01", 500);  // drain
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::filesystem::path dir_;
    std::string saltFile_;
    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
};

TEST_F(ProgramFixture, PairsTwoDevicesAndPrintsStatsWithoutTheSalt) {
    Start({"--bind", "127.0.0.1", "--port", "0", "--salt-file", saltFile_, "--stats"});
    const uint16_t port = ListeningPort();
    ASSERT_NE(port, 0) << output_;

    TestUdpClient a(kFileSalt), b(kFileSalt), stranger(MessageSalt::Default());
    EXPECT_EQ(stranger.Ask(port, "000"), std::nullopt);  // signed with another salt: silence
    EXPECT_EQ(a.Ask(port, "000"), "001");
    EXPECT_EQ(a.Ask(port, "001A"), "002");
    EXPECT_EQ(b.Ask(port, "000"), "001");
    const auto rb = b.Ask(port, "001A");
    const auto ra = a.Receive(port);
    ASSERT_TRUE(ra && rb);
    const auto ma = MatchFound::Parse(ra->substr(3)), mb = MatchFound::Parse(rb->substr(3));
    ASSERT_TRUE(ma && mb);
    EXPECT_EQ(ma->seed, mb->seed);
    EXPECT_EQ(ma->peers[ma->selfIndex].address, a.AddressText());
    EXPECT_EQ(mb->peers[mb->selfIndex].address, b.AddressText());

    TestUdpClient owner(kFileSalt);
    EXPECT_EQ(owner.Ask(port, "100", '1'), "100");
    const auto created = owner.Ask(port, "101A", '1');
    ASSERT_TRUE(created && created->substr(0, 3) == "102");

    EXPECT_EQ(StopAndWait(), 0);
    EXPECT_NE(output_.find("matches_formed=1"), std::string::npos) << output_;
    EXPECT_NE(output_.find("dropped_signature=1"), std::string::npos) << output_;
    EXPECT_NE(output_.find("rooms_created=1"), std::string::npos) << output_;
    EXPECT_EQ(output_.find(kFileSalt), std::string::npos);
    EXPECT_EQ(output_.find(MessageSalt::Default()), std::string::npos);
}

// Each refusal comes at once with its reason: a salt file is read only when it is a regular file of a
// sensible size (a FIFO in its place must not hold the start, a link is not followed).
TEST_F(ProgramFixture, RefusesBadFlagsAndBadSaltFiles) {
    const std::string fifo = (dir_ / "fifo").string();
    const std::string folder = (dir_ / "folder").string();
    const std::string link = (dir_ / "link").string();
    const std::string big = (dir_ / "big").string();
    // Nobody opens the writing side, so a plain blocking open would wait forever; WaitForExit
    // would then return -1 instead of the expected 1.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder);
    std::filesystem::create_symlink(saltFile_, link);
    // The first line is valid and the rest brings the file to 70026 bytes, leaving its size as the
    // reason to refuse.
    std::ofstream(big) << "message_salt=" << kFileSalt << "\n" << std::string(70000, '#') << "\n";
    auto withSalt = [](const std::string& path) {
        return std::vector<std::string>{"--bind", "127.0.0.1", "--port", "0", "--salt-file", path};
    };
    // Exit code 2 goes with bad flags, 1 with an address or salt file that cannot be used; says is
    // a piece of text the output must contain.
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    } cases[] = {
        {{"--port", "70000"}, 2, "port"},
        {{"--port"}, 2, "--port"},
        {{"--frobnicate"}, 2, "--frobnicate"},
        {{"--bind", "localhost", "--port", "0"}, 1, "localhost"},
        {withSalt("/nonexistent/salt"), 1, "/nonexistent/salt"},
        {withSalt(fifo), 1, "not a regular file"},
        {withSalt(folder), 1, "not a regular file"},
        {withSalt(link), 1, "link"},
        {withSalt(big), 1, "bytes"},
    };
    for (auto& c : cases) {
        const std::string shown = c.args.back();
        output_.clear();
        Start(c.args);
        const int code = WaitForExit(3000);
        ReadUntil("\x01", 200);
        // Each case opens a new pipe, so this one is closed here; -1 keeps TearDown from closing
        // the same number again.
        close(out_);
        out_ = -1;
        EXPECT_EQ(code, c.code) << shown << ": " << output_;
        EXPECT_NE(output_.find(c.says), std::string::npos) << shown << ": " << output_;
        EXPECT_EQ(output_.find(kFileSalt), std::string::npos) << shown;
    }
}

}  // namespace

namespace {

// Runs against a service started outside the test (tests/e2e/roomservice.sh sets the variables).
TEST(LiveService, AnswersDevicesAfterAFlood) {
    const char* portText = std::getenv("QENT_LIVE_ROOMSERVICE_PORT");
    const char* saltPath = std::getenv("QENT_LIVE_SALT_FILE");
    if (!portText || !saltPath) GTEST_SKIP() << "no live service given";
    const auto salt = MessageSalt::LoadFile(saltPath);
    ASSERT_TRUE(salt);
    const auto port = static_cast<uint16_t>(std::atoi(portText));

    TestUdpClient a(*salt), b(*salt), owner(*salt), joiner(*salt);
    EXPECT_EQ(a.Ask(port, "000"), "001");
    EXPECT_EQ(a.Ask(port, "001A"), "002");
    // a is already queued, so a repeated search gets "002" again and not the "001" of a first one.
    EXPECT_EQ(a.Ask(port, "000"), "002");
    EXPECT_EQ(b.Ask(port, "000"), "001");
    const auto rb = b.Ask(port, "001A");
    ASSERT_TRUE(rb);
    EXPECT_EQ(rb->substr(0, 3), "004");
    EXPECT_EQ(a.Receive(port).value_or("").substr(0, 3), "004");

    EXPECT_EQ(owner.Ask(port, "100", '1'), "100");
    const auto created = owner.Ask(port, "101A", '1');
    ASSERT_TRUE(created);
    const auto room = RoomCreated::Parse(created->substr(3));
    ASSERT_TRUE(room);
    EXPECT_EQ(joiner.Ask(port, "110" + room->roomId, '1'), "110" + owner.AddressText());
    EXPECT_EQ(owner.Receive(port), "112" + joiner.AddressText());
    EXPECT_EQ(joiner.Ask(port, "110nothing.here", '1'), "111");
    EXPECT_EQ(joiner.Ask(port, "555"), "000");
}

}  // namespace
