/*
 * Exercises SafeFile on a real temporary folder, with a sentinel file beside it that no operation
 * may change. A table of hostile directory entries is planted under the target name and under the
 * temporary name, and reading and replacing are then checked against each. Further tests cover
 * which names are accepted, the exact size cap, numbered aside copies and simulated failures of
 * single steps.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/core/SafeFile.h"
#include "platform/core/SaveWriter.h"

using namespace Qent;
namespace fs = std::filesystem;

namespace {

class SafeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "qent-safefile-XXXXXX").string();
        // mkdtemp fills in the XXXXXX within the buffer it is given, so tmpl has to be a writable
        // string and holds the real path only after this call.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root_ = tmpl;
        dir_ = root_ + "/data";
        outside_ = root_ + "/outside.txt";
        fs::create_directories(dir_);
        Write(outside_, "not the game's");
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw, so a failed cleanup cannot fail the
        // test.
        fs::remove_all(root_, ec);
    }
    // Unlike SafeFile::Read, this helper follows links and yields an empty string when the file
    // cannot be opened.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const std::string& path, const std::string& text) {
        // The stream is a temporary that is destroyed at the end of the statement, so the text is
        // flushed and the file closed before the caller goes on.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    std::string root_, dir_, outside_;
};

// One kind of entry: make plants it at path, and read is the status SafeFile::Read must then
// report for it.
struct Hostile {
    const char* what;
    std::function<void(const std::string& path, const std::string& outside)> make;
    SafeFile::ReadStatus read;
};

const Hostile kHostile[] = {
    {"a link to a file outside", [](const std::string& p, const std::string& o) { fs::create_symlink(o, p); },
     SafeFile::ReadStatus::NotRegular},
    {"a link to a missing file outside",
     [](const std::string& p, const std::string& o) { fs::create_symlink(o + ".new", p); },
     SafeFile::ReadStatus::NotRegular},
    {"a link to /dev/zero", [](const std::string& p, const std::string&) { fs::create_symlink("/dev/zero", p); },
     SafeFile::ReadStatus::NotRegular},
    {"a FIFO", [](const std::string& p, const std::string&) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
     SafeFile::ReadStatus::NotRegular},
    {"a folder", [](const std::string& p, const std::string&) { fs::create_directories(p); },
     SafeFile::ReadStatus::NotRegular},
    {"a file too large for its format",
     [](const std::string& p, const std::string&) { std::ofstream(p) << std::string(5000, '1'); },
     SafeFile::ReadStatus::TooLarge},
};

}  // namespace

// Whatever sits under a name, reading never blocks, never follows a link, never reads past the
// cap; writing replaces the name itself and never touches what a link points to.
TEST_F(SafeFileTest, HostileEntriesAreRefusedAndReplacedNeverFollowed) {
    for (const Hostile& h : kHostile) {
        SCOPED_TRACE(h.what);
        // Each case needs an empty folder, since a link or a FIFO cannot be created where an entry
        // already exists.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Write(outside_, "not the game's");
        h.make(dir_ + "/progress.txt", outside_);
        const SafeFile::ReadResult r = SafeFile::Read(dir_, "progress.txt", 4096);
        EXPECT_EQ(r.status, h.read);
        EXPECT_FALSE(r.error.empty());

        // A planted temporary name is removed, not written through.
        h.make(dir_ + "/" + SafeFile::TempName("other.txt"), outside_);
        // Replace returns an error text on failure and nothing on success. The text is streamed
        // only when the expectation fails, which is when there is one to dereference.
        const auto planted = SafeFile::Replace(dir_, "other.txt", "fresh");
        EXPECT_FALSE(planted.has_value()) << *planted;
        EXPECT_EQ(Read(dir_ + "/other.txt"), "fresh");

        // Replacing the hostile entry itself puts a regular file in its place (a folder stays).
        const auto replaced = SafeFile::Replace(dir_, "progress.txt", "1,2,0,");
        if (h.read == SafeFile::ReadStatus::NotRegular && std::string(h.what) == "a folder") {
            EXPECT_TRUE(replaced.has_value());
        } else {
            EXPECT_FALSE(replaced.has_value()) << *replaced;
            // symlink_status looks at the entry itself; a check that followed links would accept a
            // link to a regular file.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ + "/progress.txt")));
            EXPECT_EQ(SafeFile::Read(dir_, "progress.txt", 4096).content, "1,2,0,");
        }
        EXPECT_EQ(Read(outside_), "not the game's");
        // Writing through the link to the missing file would have created this one.
        EXPECT_FALSE(fs::exists(outside_ + ".new"));
    }
}

TEST_F(SafeFileTest, OnlyPlainNamesInsideTheFolder) {
    for (const char* name : {"", ".", "..", "../outside.txt", "sub/file", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SafeFile::IsPlainName(name));
        EXPECT_TRUE(SafeFile::Replace(dir_, name, "x").has_value());
        // A refused name is reported as Error, which keeps it apart from Missing, the result for a
        // valid name with no file or no folder.
        EXPECT_EQ(SafeFile::Read(dir_, name, 100).status, SafeFile::ReadStatus::Error);
    }
    EXPECT_EQ(Read(outside_), "not the game's");
    EXPECT_EQ(SafeFile::Read(dir_, "missing", 100).status, SafeFile::ReadStatus::Missing);
    EXPECT_EQ(SafeFile::Read(dir_ + "/none", "missing", 100).status, SafeFile::ReadStatus::Missing);
}

TEST_F(SafeFileTest, ReadsUpToTheCapExactly) {
    Write(dir_ + "/f", std::string(100, 'a'));
    EXPECT_EQ(SafeFile::Read(dir_, "f", 100).content.size(), 100u);
    // The cap is inclusive: 100 bytes pass with a cap of 100 and fail with 99. An empty file even
    // passes with a cap of 0.
    EXPECT_EQ(SafeFile::Read(dir_, "f", 99).status, SafeFile::ReadStatus::TooLarge);
    Write(dir_ + "/empty", "");
    const auto empty = SafeFile::Read(dir_, "empty", 0);
    EXPECT_TRUE(empty.ok());
    EXPECT_EQ(empty.content, "");
}

TEST_F(SafeFileTest, AsideCopiesNeverOverwriteEachOther) {
    Write(dir_ + "/p", "first");
    // value_or turns a failed call into an empty name, so it shows up as a plain mismatch instead
    // of an access to an empty optional.
    EXPECT_EQ(SafeFile::MoveAside(dir_, "p").value_or(""), "p.damaged");
    EXPECT_FALSE(fs::exists(dir_ + "/p"));
    EXPECT_EQ(SafeFile::CopyAside(dir_, "p", "second").value_or(""), "p.damaged.1");
    // A link occupies number 2, so the third copy has to take number 3 rather than write through
    // it.
    fs::create_symlink(outside_, dir_ + "/p.damaged.2");
    EXPECT_EQ(SafeFile::CopyAside(dir_, "p", "third").value_or(""), "p.damaged.3");
    EXPECT_EQ(Read(dir_ + "/p.damaged"), "first");
    EXPECT_EQ(Read(dir_ + "/p.damaged.1"), "second");
    EXPECT_EQ(Read(dir_ + "/p.damaged.3"), "third");
    EXPECT_EQ(Read(outside_), "not the game's");
}

// A failure at any step of a replacement leaves the previous content under the name, and no
// temporary file holding disk space beside it.
TEST_F(SafeFileTest, AFailedStepKeepsThePreviousContent) {
    for (SafeFile::Step step : {SafeFile::Step::Write, SafeFile::Step::Sync, SafeFile::Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        Write(dir_ + "/f", "old");
        const auto error =
            SafeFile::Replace(dir_, "f", "new", [step](SafeFile::Step s, std::string_view) { return s != step; });
        EXPECT_TRUE(error.has_value());
        EXPECT_EQ(Read(dir_ + "/f"), "old");
        EXPECT_FALSE(SafeFile::Exists(dir_, SafeFile::TempName("f")));
    }
}
