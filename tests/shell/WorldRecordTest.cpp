/*
 * Checks how the progress of each world is stored and what a reader gets when the stored data is
 * missing, damaged or altered. In file mode SetWorldRecord writes a text record into the world's
 * fixed slot, and a digest of the file is kept in the preferences. PrepareLevelData plays the part
 * of a game start: it compares the two and empties the file when they differ. In preference mode
 * each record carries its own check, and a bad one spoils only that world. The mode has to be
 * chosen before the first record is written, which each fixture does in SetUp.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ShellFixture.h"
#include "support/TextFiles.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

using namespace QentGame;
using namespace QentGame::Testing;

namespace {

using QentTest::ReadFile;
using QentTest::WriteFile;

// What a read gives for a world that was never written, is damaged or lies outside the list.
const WorldRecord kDefault{1, 1, 0};

class WorldRecordFile : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The pack id goes into the digest, so it is set before the file is prepared or written.
        // Changing it later makes the digest mismatch, which the "other pack" case relies on.
        GlobalGameHelper::run.packId = "qent.classic";
        UseProgressFileInDataDir();
        GlobalHelper::PrepareLevelData();
    }
};

}  // namespace

TEST_F(WorldRecordFile, FreshInstallCreatesAnEmptyFileAndNoDigest) {
    ASSERT_TRUE(std::filesystem::exists(ProgressFilePath()));
    EXPECT_EQ(std::filesystem::file_size(ProgressFilePath()), 0u);
    EXPECT_FALSE(Qent::PlayerPrefs::HasKey("LevelDataHash"));
    // maxWorld is itself a valid world, so the loop includes it; the first refused index is
    // maxWorld + 1.
    for (int w = 0; w <= GlobalGameHelper::maxWorld; ++w)
        EXPECT_EQ(GlobalHelper::GetWorldRecord(w), kDefault) << w;
    // The next start finds no digest and empties the (already empty) file: nothing changes for play.
    GlobalHelper::PrepareLevelData();
    EXPECT_EQ(std::filesystem::file_size(ProgressFilePath()), 0u);
}

TEST_F(WorldRecordFile, WritingWorldThreeIntoAnEmptyFileLeavesZeroSlotsBeforeIt) {
    ASSERT_TRUE(GlobalHelper::SetWorldRecord(3, 5, 7, 2, true));
    const std::string bytes = ReadFile(ProgressFilePath());
    // Each slot is 50 bytes wide, so world 3 starts at 3 * 50 = 150. The three slots skipped over
    // are filled with zero bytes, which must read as the default record and not as damage.
    ASSERT_EQ(bytes.size(), 150u + std::string("5,7,2,").size());
    EXPECT_EQ(bytes.substr(0, 150), std::string(150, '\0'));
    EXPECT_EQ(bytes.substr(150), "5,7,2,");
    for (int w = 0; w < 3; ++w) EXPECT_EQ(GlobalHelper::GetWorldRecord(w), kDefault) << w;
    EXPECT_EQ(GlobalHelper::GetWorldRecord(3), (WorldRecord{5, 7, 2}));
    // A slot past the end of the file reads as the default.
    EXPECT_EQ(GlobalHelper::GetWorldRecord(4), kDefault);
    EXPECT_EQ(GlobalHelper::GetWorldRecord(GlobalGameHelper::maxWorld), kDefault);
}

TEST_F(WorldRecordFile, AShorterRewriteLeavesTheOldTailAndStillReads) {
    GlobalHelper::SetWorldRecord(0, 10, 10, 0, true);
    GlobalHelper::SetWorldRecord(1, 3, 4, 1, true);
    // "10,10,0," has 8 bytes and "9,10,0," has 7, so the last comma of the old text stays behind
    // the new one. A reader must stop after the third number, and the digest must match the file
    // with that leftover byte in it.
    GlobalHelper::SetWorldRecord(0, 9, 10, 0, true);
    const std::string bytes = ReadFile(ProgressFilePath());
    EXPECT_EQ(bytes.substr(0, 8), "9,10,0,,");  // the old text was one byte longer
    EXPECT_EQ(GlobalHelper::GetWorldRecord(0), (WorldRecord{9, 10, 0}));
    EXPECT_EQ(GlobalHelper::GetWorldRecord(1), (WorldRecord{3, 4, 1}));
    EXPECT_TRUE(GlobalHelper::CheckLevelData(false));
}

TEST_F(WorldRecordFile, NegativeNumbersRoundTrip) {
    // The last number is one above the lowest int, so the sign and all ten digits have to survive
    // both writing and parsing.
    GlobalHelper::SetWorldRecord(2, -1, 100, -2147483647, false);
    EXPECT_EQ(GlobalHelper::GetWorldRecord(2), (WorldRecord{-1, 100, -2147483647}));
}

TEST_F(WorldRecordFile, AMatchingDigestKeepsTheFileAcrossStarts) {
    GlobalHelper::SetWorldRecord(0, 4, 6, 1, true);
    // SetUp has already prepared the file once, so this second call stands for the next start. It
    // must find the digest left by the write and keep the record.
    GlobalHelper::PrepareLevelData();
    EXPECT_EQ(GlobalHelper::GetWorldRecord(0), (WorldRecord{4, 6, 1}));
}

TEST_F(WorldRecordFile, ADigestMismatchAtStartEmptiesTheFile) {
    struct Tamper {
        const char* what;
        std::function<void(const std::string&)> apply;
    };
    // "4,9,1," is as long as the original record, so only its content gives the edit away. The
    // garbage string is built with an explicit length of 12 because the zero byte inside it would
    // otherwise end it early. The last case leaves the file alone and changes only the pack id.
    const std::vector<Tamper> tampers = {
        {"edited digit", [](const std::string& p) { WriteFile(p, "4,9,1,"); }},
        {"foreign bytes",
         [](const std::string& p) { WriteFile(p, std::string("\xff\x00garbage\x80,,", 12)); }},
        {"other pack", [](const std::string&) { GlobalGameHelper::run.packId = "qent.extra"; }},
    };
    for (const auto& t : tampers) {
        SCOPED_TRACE(t.what);
        // The last case changes the pack id, so each round sets it again and writes a good record
        // before tampering with it.
        GlobalGameHelper::run.packId = "qent.classic";
        GlobalHelper::SetWorldRecord(0, 4, 6, 1, true);
        const std::string digest = Qent::PlayerPrefs::GetString("LevelDataHash", "");
        t.apply(ProgressFilePath());
        Qent::LogCapture log;
        GlobalHelper::PrepareLevelData();
        EXPECT_EQ(std::filesystem::file_size(ProgressFilePath()), 0u);
        EXPECT_EQ(GlobalHelper::GetWorldRecord(0), kDefault);
        EXPECT_EQ(Qent::PlayerPrefs::GetString("LevelDataHash", ""), digest);  // left as it was
        EXPECT_TRUE(log.Contains("digest"));
    }
}

TEST_F(WorldRecordFile, ADamagedSlotBehindAValidDigestReadsAsDefault) {
    // The broken text is 7 bytes long, and 43 zero bytes fill the slot up to 50, so "1,2,3,"
    // starts exactly at world 1.
    WriteFile(ProgressFilePath(), std::string("x,\xc3(,7,") + std::string(43, '\0') + "1,2,3,");
    // Makes the digest match the damaged bytes. Otherwise PrepareLevelData would empty the file,
    // and the test could not show that a bad slot 0 leaves world 1 readable.
    GlobalHelper::UpdateLevelDataHash();
    GlobalHelper::PrepareLevelData();
    Qent::LogCapture log;
    EXPECT_EQ(GlobalHelper::GetWorldRecord(0), kDefault);
    EXPECT_TRUE(log.Contains(Qent::LogLevel::Warning, "damaged"));
    EXPECT_EQ(GlobalHelper::GetWorldRecord(1), (WorldRecord{1, 2, 3}));
}

TEST_F(WorldRecordFile, WorldsOutsideTheListAreNeverSoughtTo) {
    GlobalHelper::SetWorldRecord(0, 2, 2, 0, true);
    const std::string before = ReadFile(ProgressFilePath());
    // The range has to be checked before a file offset is worked out: 50 times 1 << 30 no longer
    // fits a 32-bit int, and a negative world would point before the start of the file.
    for (int world : {-1, -50, GlobalGameHelper::maxWorld + 1, 1 << 30, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(world);
        Qent::LogCapture log;
        EXPECT_EQ(GlobalHelper::GetWorldRecord(world), kDefault);
        EXPECT_FALSE(GlobalHelper::SetWorldRecord(world, 3, 3, 0, true));
        EXPECT_TRUE(log.Contains(Qent::LogLevel::Error, "Refused"));
    }
    EXPECT_EQ(ReadFile(ProgressFilePath()), before);
}

TEST_F(WorldRecordFile, AnUnwritableFileIsLoggedNotThrown) {
    // A plain file stands where the path needs a folder, so opening anything below it fails
    // whatever permissions the test runs with.
    WriteFile(dataDir + "/not-a-folder", "x");
    GlobalHelper::run.levelDataPath = dataDir + "/not-a-folder/BriskLevelData.txt";
    Qent::LogCapture log;
    GlobalHelper::PrepareLevelData();
    EXPECT_FALSE(GlobalHelper::SetWorldRecord(0, 2, 2, 0, true));
    EXPECT_EQ(GlobalHelper::GetWorldRecord(0), kDefault);
    EXPECT_GE(log.Count(Qent::LogLevel::Error), 2);
}

// Preference mode: each record is a key with a three-character check.
class WorldRecordPrefs : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        auto* helper = Qent::GameObject::Create("GlobalHelper")->AddComponent<GlobalHelper>();
        // Set once the component exists, then confirmed with a fatal check, because the tests
        // below would otherwise use the progress file.
        helper->useLevelDataFile = false;
        ASSERT_FALSE(GlobalHelper::UsesLevelDataFile());
    }
};

TEST_F(WorldRecordPrefs, RecordsCarryTheirCheck) {
    GlobalHelper::SetWorldRecord(5, 12, 30, 4, true);
    const std::string stored = Qent::PlayerPrefs::GetString("DATA:LEVEL:5", "");
    // The check is computed over the record text with its trailing comma and appended without a
    // separator, so "12,30,4," is stored as 8 characters plus 3.
    EXPECT_EQ(stored, "12,30,4," + GlobalHelper::RecordCheck("12,30,4,"));
    EXPECT_EQ(GlobalHelper::RecordCheck("12,30,4,").size(), 3u);
    EXPECT_EQ(GlobalHelper::GetWorldRecord(5), (WorldRecord{12, 30, 4}));
    EXPECT_EQ(GlobalHelper::GetWorldRecord(6), kDefault);
    EXPECT_FALSE(std::filesystem::exists(ProgressFilePath()));
}

TEST_F(WorldRecordPrefs, ATamperedRecordReadsAsDefaultAndStaysUntilTheNextWrite) {
    GlobalHelper::SetWorldRecord(1, 12, 30, 4, true);
    const std::string stored = Qent::PlayerPrefs::GetString("DATA:LEVEL:1", "");
    // The first entry keeps the old check while 30 becomes 90. The second picks a last character
    // that is sure to differ from the stored one. "12,30,4," holds three good numbers but must
    // still be turned down, because it has no check.
    const std::vector<std::string> tampered = {
        "12,90,4," + stored.substr(stored.size() - 3),                             // a digit edited
        stored.substr(0, stored.size() - 1) + (stored.back() == '0' ? "1" : "0"),  // the check edited
        "12,30,4,",                                                                // check removed
        "12,30",                                                                   // cut short
        "",
    };
    for (const auto& value : tampered) {
        SCOPED_TRACE(value);
        Qent::PlayerPrefs::SetString("DATA:LEVEL:1", value);
        EXPECT_EQ(GlobalHelper::GetWorldRecord(1), kDefault);
        // Reading must not repair or remove the bad value; only the next write replaces it.
        EXPECT_EQ(Qent::PlayerPrefs::GetString("DATA:LEVEL:1", ""), value);
    }
}

TEST_F(WorldRecordPrefs, TheSaltEntersTheCheck) {
    // Taken before the salt changes, with the same record text both times, so the salt is the only
    // thing that can make the two checks differ.
    const std::string withDefault = GlobalHelper::RecordCheck("1,1,0,");
    GlobalHelper::run.recordSalt = "Other!7";
    // Three digits of an unrelated hash: equal by chance once in a thousand salts at most.
    EXPECT_NE(GlobalHelper::RecordCheck("1,1,0,"), withDefault);
}
