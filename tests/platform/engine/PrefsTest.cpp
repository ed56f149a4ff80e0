/*
 * Checks how preferences are kept on disk: the exact text format, recovery from damaged files,
 * failed saves and writing at exit. Most tests use PrefStore directly on a temporary folder, set
 * values, save or let the store go out of scope, and then read the file or open a second store on
 * it. The last ones go through PlayerPrefs, which finds its folder through Application. A store
 * that goes out of scope writes its unsaved values, so tests that must leave the file alone call
 * Discard first.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/PrefStore.h"

using namespace Qent;
namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder of its own and resets the process-wide PlayerPrefs and
// Application state before and after it.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "qent-prefs-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the writable buffer, and tmpl
        // then holds the real folder name.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        PlayerPrefs::ResetForTests();
        Application::ResetForTests();
    }
    void TearDown() override {
        PlayerPrefs::ResetForTests();
        Application::ResetForTests();
        std::error_code ec;
        // The error_code form does not throw, so a failed clean-up cannot end the test run with an
        // exception.
        fs::remove_all(dir_, ec);
    }
    std::string File() const { return dir_ + "/prefs.tsv"; }
    // Reads in binary mode so that carriage returns and zero bytes are compared as they are on
    // disk. A missing file reads as an empty string.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const std::string& path, std::string_view text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    std::string dir_;
};

TEST_F(PrefsTest, FileFormatIsExact) {
    {
        PrefStore store(dir_);
        store.SetInt("COINS", 120);
        store.SetFloat("Volume", 0.1f);
        store.SetString("P2PUserName", "Anna\tB\\C\nD");
        store.SetString("empty", "");
        store.SetString("key\twith\\odd\nchars", "x");
        ASSERT_TRUE(store.Save());
    }
    // One line per value: key, type letter and value with tabs between. Lines are sorted by the
    // bytes of the key, so capitals come before small letters whatever the order of the Set calls.
    // Tab, newline and backslash are escaped in keys and values alike, which keeps a real tab or
    // newline a separator.
    EXPECT_EQ(Read(File()),
              "COINS\ti\t120\n"
              "P2PUserName\ts\tAnna\\tB\\\\C\\nD\n"
              "Volume\tf\t0.1\n"
              "empty\ts\t\n"
              "key\\twith\\\\odd\\nchars\ts\tx\n");
    EXPECT_FALSE(fs::exists(File() + ".tmp"));
}

TEST_F(PrefsTest, EveryValueRoundTrips) {
    // The awkward cases for escaping: a literal backslash followed by t must not come back as a
    // tab, and a backslash at the end must not swallow the line end. The explicit length 8 keeps
    // the text after the zero byte, where a plain literal would stop.
    const std::string strings[] = {"",
                                   "plain",
                                   "tab\there",
                                   "line\nbreak",
                                   "back\\slash",
                                   "\\t literal",
                                   "trailing\\",
                                   "cr\r\n",
                                   "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
                                   std::string("nul\0byte", 8),
                                   "\xFF\xFE not utf-8",
                                   "a\tb\tc"};
    const int ints[] = {0, -1, INT_MIN, INT_MAX, 42};
    // Covers both zeros, the largest and smallest normal values, the smallest subnormal and the
    // infinities, so the written text must carry enough digits to give back the same float.
    const float floats[] = {0.0f,    -0.0f,  0.1f,        -3.5f,    FLT_MAX,
                            FLT_MIN, 1e-45f, 3.14159274f, INFINITY, -INFINITY};
    {
        PrefStore store(dir_);
        for (size_t i = 0; i < std::size(strings); ++i) store.SetString("s" + std::to_string(i), strings[i]);
        for (size_t i = 0; i < std::size(ints); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < std::size(floats); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
        // Kept out of the table because NaN is not equal to itself and needs isnan.
        store.SetFloat("nan", NAN);
        // Here the tab is in the key, so keys must go through the same escaping.
        store.SetString(strings[2], "key with a tab");
        ASSERT_TRUE(store.Save());
    }
    LogCapture log;
    PrefStore back(dir_);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(back.GetString("s" + std::to_string(i)), strings[i]);
    for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(back.GetInt("i" + std::to_string(i)), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) {
        // The fallback 123 is not in the table. With the fallback 0 a lost entry would pass for
        // the stored 0.0.
        const float f = back.GetFloat("f" + std::to_string(i), 123.0f);
        EXPECT_EQ(f, floats[i]) << i;
        // -0.0 equals 0.0 under ==, so only the sign bit shows that the sign was kept.
        EXPECT_EQ(std::signbit(f), std::signbit(floats[i])) << i;
    }
    EXPECT_TRUE(std::isnan(back.GetFloat("nan")));
    EXPECT_EQ(back.GetString(strings[2]), "key with a tab");
}

// A key holds one value of one type. Reading it as another type gives the caller's fallback and
// converts nothing, so the text "12" is not read as the number 12.
TEST_F(PrefsTest, TypesDoNotMix) {
    PrefStore store(dir_);
    store.SetString("k", "12");
    EXPECT_EQ(store.GetInt("k", 7), 7);
    EXPECT_EQ(store.GetFloat("k", 2.5f), 2.5f);
    store.SetInt("k", 3);  // a new type replaces the old value
    EXPECT_EQ(store.GetInt("k"), 3);
    EXPECT_EQ(store.GetString("k", "d"), "d");
    EXPECT_TRUE(store.HasKey("k"));
    store.DeleteKey("k");
    EXPECT_FALSE(store.HasKey("k"));
    EXPECT_EQ(store.GetInt("missing", -5), -5);
}

TEST_F(PrefsTest, UnsavedValuesReachTheDiskOnlyOnSaveOrNormalExit) {
    {
        PrefStore store(dir_);
        store.SetInt("a", 1);
        ASSERT_TRUE(store.Save());
        store.SetInt("a", 2);
        store.SetInt("b", 3);
        EXPECT_TRUE(store.dirty());
        // A second store on the same folder, named by a longer path, sees what is on disk: 1, and
        // not the 2 still held in memory by the first.
        EXPECT_EQ(PrefStore(dir_ + "/../" + fs::path(dir_).filename().string()).GetInt("a"), 1);
        EXPECT_EQ(Read(File()), "a\ti\t1\n");
    }  // normal exit
    PrefStore back(dir_);
    EXPECT_EQ(back.GetInt("a"), 2);
    EXPECT_EQ(back.GetInt("b"), 3);
    // Loading values does not count as changing them.
    EXPECT_FALSE(back.dirty());
    // A discarded store (a crash, as far as the file is concerned) writes nothing.
    {
        PrefStore store(dir_);
        store.SetInt("a", 99);
        store.Discard();
    }
    // The 99 was never saved and Discard kept the destructor from writing it, so the 2 stays.
    EXPECT_EQ(PrefStore(dir_).GetInt("a"), 2);
}

TEST_F(PrefsTest, InterruptedSaveKeepsThePreviousFile) {
    for (auto step :
         {PrefStore::SaveStep::WriteTemp, PrefStore::SaveStep::SyncTemp, PrefStore::SaveStep::Rename}) {
        {
            PrefStore store(dir_);
            // Each round starts from the same content, whatever the round before left in the file.
            store.DeleteAll();
            store.SetString("progress", "old");
            // This save runs before the hook is set, so "old" is really on disk when the next one
            // is made to fail.
            ASSERT_TRUE(store.Save());
            store.SetString("progress", "new");
            // The hook returns false at the chosen step to make it fail and true at the others to
            // let them go on.
            store.SetFaultHookForTests([step](PrefStore::SaveStep s) { return s != step; });
            LogCapture log;
            EXPECT_FALSE(store.Save());
            EXPECT_TRUE(log.Contains(LogLevel::Error, dir_));
            // The message must name the folder and also the option that selects another one.
            EXPECT_TRUE(log.Contains(LogLevel::Error, "--data-dir"));
            EXPECT_EQ(Read(File()), "progress\ts\told\n") << static_cast<int>(step);
            // symlink_status looks at the name itself and does not follow a link, so even a
            // dangling link left there would be noticed.
            EXPECT_FALSE(fs::exists(fs::symlink_status(File() + ".tmp")))
                << "nothing holds the space of a failed save";
            store.Discard();  // the process "dies" here
        }
        LogCapture log;
        PrefStore back(dir_);
        EXPECT_EQ(back.GetString("progress"), "old");
        EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "a left-over temporary file is not damage";
    }
}

// One damaged line costs that line only: every other value stays, the file as found is kept
// beside it, and the next save writes the good lines back.
TEST_F(PrefsTest, ADamagedLineIsDroppedAndTheRestKept) {
    const std::string good = "LevelDataHash\ts\t0123abcd\nTotalLevel\ti\t33\n";
    // A last line without a newline counts as cut short even if its fields parse, since the number
    // may have lost digits. The strings with an explicit length contain zero bytes that would
    // otherwise end them.
    const std::string damaged[] = {
        "COINS\tx\t1\n",            // unknown type
        "no tabs at all\n",         // missing fields
        "COINS\ti\n",               // missing value
        "COINS\ti\tabc\n",          // not a number
        "COINS\ti\t99999999999\n",  // out of range
        "COINS\tf\t1,5\n",          // comma as decimal point
        "COINS\tf\tnan\n",          // not a number at all
        "COINS\tf\tinf\n",          // no finite value
        "COINS\ts\tbad\\q\n",       // unknown escape
        "COINS\ts\ttrailing\\\n",   // dangling backslash
        "COINS\ti\t1\textra\n",     // a fourth field
        std::string("\x00\x01\x02\x03garbage\n", 12),
        "COINS\ti",                          // the last line cut short by a crash
        "COINS\ti\t12",                      // cut short too, though every field is there (of 12345)
        "COINS\ti\t12\r",                    // the same, of a file with CRLF line ends
        std::string("CO\0INS\ti\t5\n", 11),  // a zero byte inside the key
    };
    int n = 0;
    for (const std::string& bad : damaged) {
        SCOPED_TRACE(n++);
        // A fresh folder each round, as a copy left by the last round would push this one to the
        // name ".damaged.1".
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const std::string text = good + bad;
        Write(File(), text);
        LogCapture log;
        PrefStore store(dir_);
        EXPECT_EQ(store.GetString("LevelDataHash"), "0123abcd");
        EXPECT_EQ(store.GetInt("TotalLevel"), 33);
        EXPECT_FALSE(store.HasKey("COINS"));
        // Parsing the same text directly must give the two good keys and no third, for instance a
        // key cut off at the zero byte.
        EXPECT_EQ(PrefStore::Parse(text).size(), 2u) << "nothing of the line is kept under another name";
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "damaged"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "line 3"));
        // The copy holds the whole file byte for byte, not just the bad line.
        EXPECT_EQ(Read(File() + ".damaged"), text);
        // The store keeps working and saves a clean file.
        store.SetInt("COINS", 10);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(Read(File()), "COINS\ti\t10\n" + good);
    }
}

TEST_F(PrefsTest, LineEndsAndAByteOrderMarkReadAsAnEditorWroteThem) {
    // The mark is a separate literal because a hex escape takes in as many hex digits as follow,
    // and the C of COINS is one.
    const std::string texts[] = {
        "COINS\ti\t7\r\nP2PUserName\ts\tAnna\r\n",
        "\xEF\xBB\xBF" "COINS\ti\t7\nP2PUserName\ts\tAnna\n",
        "\xEF\xBB\xBF" "COINS\ti\t7\r\nP2PUserName\ts\tAnna\n",
    };
    for (const std::string& text : texts) {
        Write(File(), text);
        LogCapture log;
        PrefStore store(dir_);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        EXPECT_EQ(store.GetInt("COINS"), 7);
        // Without removal of the carriage return this would read "Anna\r". Unlike the number, a
        // string value would keep it without any parse error.
        EXPECT_EQ(store.GetString("P2PUserName"), "Anna");
        EXPECT_FALSE(fs::exists(File() + ".damaged"));
    }
    // A key that happens to begin with the mark's bytes still reads back as itself.
    PrefStore::Map odd;
    // This key is first in the file, exactly where a byte order mark would stand. Serialize must
    // write it so that Parse does not strip its first three bytes.
    odd["\xEF\xBB\xBFk"] = PrefStore::Value{PrefStore::Type::Int, 1, 0, {}};
    EXPECT_EQ(PrefStore::Parse(PrefStore::Serialize(odd)).count("\xEF\xBB\xBFk"), 1u);
}

TEST_F(PrefsTest, AValueOfAnotherTypeWarnsOnceAndReadsTheFallback) {
    PrefStore store(dir_);
    store.SetFloat("COINS", 2.5f);
    LogCapture log;
    EXPECT_EQ(store.GetInt("COINS", -1), -1);
    EXPECT_EQ(store.GetInt("COINS", -1), -1);
    EXPECT_EQ(store.GetString("COINS", "x"), "x");
    // Three mismatched reads, two as int and one as string, give one warning for the key, so a
    // value read every frame does not flood the log.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "COINS"));
    store.Discard();
}

TEST_F(PrefsTest, EarlierDamagedCopiesAreKept) {
    // A line without tabs is damaged, so merely opening the store sets the file's content aside.
    // The second round must pick a new name and leave the first copy alone.
    Write(File(), "first\n");
    { PrefStore s(dir_); s.Discard(); }
    Write(File(), "second\n");
    { PrefStore s(dir_); s.Discard(); }
    EXPECT_EQ(Read(File() + ".damaged"), "first\n");
    EXPECT_EQ(Read(File() + ".damaged.1"), "second\n");
}

TEST_F(PrefsTest, UnreadableFileIsMovedAside) {
    fs::create_directories(File());  // a folder where the file should be
    LogCapture log;
    PrefStore store(dir_);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "damaged"));
    EXPECT_TRUE(fs::is_directory(File() + ".damaged"));
    store.SetInt("x", 1);
    // Works only because the folder was moved away: a file cannot be renamed over a directory.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PrefStore(dir_).GetInt("x"), 1);
}

TEST_F(PrefsTest, ToleratesWhatAnEditorMightLeave) {
    Write(File(), "a\ti\t1\n\nb\ts\tafter an empty line\n");
    LogCapture log;
    PrefStore store(dir_);
    // An empty line is skipped and is not damage, so there is no warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetString("b"), "after an empty line");
    const auto twice = PrefStore::Parse("k\ti\t1\nk\ti\t2\n");
    EXPECT_EQ(twice.at("k").i, 2);  // the later line wins
}

TEST_F(PrefsTest, SaveRecreatesAMissingFolderAndReportsAnUnwritableOne) {
    PrefStore store(dir_ + "/gone");
    store.SetInt("x", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(fs::exists(dir_ + "/gone/prefs.tsv"));
    // A plain file where a parent folder is needed makes creation fail for any user, while
    // permission bits would not stop root.
    Write(dir_ + "/file", "not a folder");
    PrefStore blocked(dir_ + "/file/sub");
    blocked.SetInt("x", 1);
    LogCapture log;
    EXPECT_FALSE(blocked.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, dir_ + "/file/sub"));
    // Otherwise the destructor would try the hopeless save once more.
    blocked.Discard();
}

TEST_F(PrefsTest, PlayerPrefsUseTheDataFolder) {
    Application::SetDataDirOverride(dir_ + "/data");
    PlayerPrefs::SetInt("COINS", 7);
    PlayerPrefs::SetString("game_language", "DE");
    // Setting values changes memory only; the file appears with Save.
    EXPECT_FALSE(fs::exists(dir_ + "/data/prefs.tsv"));
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(Read(dir_ + "/data/prefs.tsv"), "COINS\ti\t7\ngame_language\ts\tDE\n");
    PlayerPrefs::SetFloat("Volume", 0.5f);
    EXPECT_TRUE(PlayerPrefs::Flush());
    EXPECT_TRUE(PlayerPrefs::Flush());  // nothing new: no write needed
    PlayerPrefs::Close();
    // Read after Close, so the value comes back from the file, where Flush had put it.
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.5f);
    EXPECT_TRUE(PlayerPrefs::HasKey("COINS"));
    // This stays in memory too. It is not saved before the folder changes below, which is why the
    // old folder still holds COINS as 7 at the end.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("COINS"));

    // Moving to another folder never writes the old folder's unsaved values anywhere.
    PlayerPrefs::SetInt("unsaved", 1);
    // Switching folders drops the open values and starts from the new folder, which has no file
    // yet.
    Application::SetDataDirOverride(dir_ + "/other");
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    EXPECT_FALSE(PlayerPrefs::HasKey("COINS"));
    EXPECT_EQ(PrefStore(dir_ + "/data").GetInt("COINS"), 7);
}

// Runs the exit path in a child process, since it cannot be tried in the test process without
// ending it.
TEST_F(PrefsTest, NormalProcessExitWritesUnsavedValues) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Application::SetDataDirOverride(dir_);
        PlayerPrefs::SetInt("COINS", 33);
        // std::exit runs static destructors and exit handlers, which _exit would skip. It does not
        // return to the test, so the child never reaches TearDown and the folder is still there
        // for the parent to read.
        std::exit(0);  // no Save, no engine: only the exit path writes
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // True only if the child ended by exiting, so a child killed by a signal is not taken for a
    // normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(Read(File()), "COINS\ti\t33\n");
}

}  // namespace
