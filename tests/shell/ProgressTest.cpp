/*
 * Tests how saved progress is kept on the device and exchanged with a remote store: coins, plays,
 * unlocked sticks, the furthest world and the level record of each world. The tests write local
 * values through PlayerPrefs or GlobalHelper, put strings into a fake remote store, run a merge or
 * a push, and then read both sides back. A merge brings remote values into the local ones, while a
 * push writes the combined result to the remote store. Several tests also check that the total of
 * levels and the digest over the records still agree with the records afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ShellFixture.h"
#include "platform/core/Log.h"

using namespace QentGame;
using namespace QentGame::Testing;
using Qent::PlayerPrefs;

namespace {

class Progress : public ShellTest {
protected:
    // The pack and the progress file are chosen before PrepareLevelData runs. A test that restarts
    // the app has to repeat these three steps in the same order before it reads records.
    void SetUp() override {
        ShellTest::SetUp();
        GlobalGameHelper::run.packId = "qent.classic";
        UseProgressFileInDataDir();
        GlobalHelper::PrepareLevelData();
        remote.Install();
    }

    // Reads the file directly instead of asking PlayerPrefs, so a value that is set in memory but
    // not yet written does not show up. A missing file gives an empty string.
    std::string PrefsFileOnDisk() const {
        std::ifstream in(dataDir + "/prefs.tsv", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    FakeRemoteStore remote;
};

}  // namespace

TEST_F(Progress, FreshInstallation) {
    EXPECT_EQ(GlobalHelper::GetCoins(), 0);
    EXPECT_EQ(GlobalHelper::GetPlayTimes(), 0);
    for (int w = 0; w <= GlobalGameHelper::maxWorld; ++w)
        EXPECT_EQ(GlobalHelper::GetWorldRecord(w), (WorldRecord{1, 1, 0}));
    GlobalGameHelper::MergeRemoteProgress();  // an empty remote store changes nothing
    // The odd defaults "?" and -1 tell a stored value from a missing key: the stick list and the
    // total must really have been written.
    EXPECT_EQ(PlayerPrefs::GetString("StickUnlocked", "?"), ",0,");
    EXPECT_EQ(PlayerPrefs::GetInt("WorldMax", 0), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalLevel", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("StickId", 0), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("HintTotal", 0), 0);
}

TEST_F(Progress, StickListMerge) {
    // The merged list keeps the local order and appends new remote items in their own order, each
    // once: ",0,7," with "7,12,1," gives ",0,7,12,1,". Numbers can be foreign too: -1 and 57 are
    // dropped, yet the 2 after them is still taken.
    struct Case {
        std::string local, remote, merged;
    };
    const std::vector<Case> cases = {
        {",0,", ",3,0,", ",0,3,"},
        {",0,3,", ",3,0,", ",0,3,"},  // merging again changes nothing
        {",0,", "", ",0,"},
        {",0,7,", "7,12,1,", ",0,7,12,1,"},
        {",0,", ",3,3,", ",0,3,"},
        {",0,1,", ",11,", ",0,1,11,"},    // 1 is not 11
        {",0,", ",x,-1,57,2,", ",0,2,"},  // foreign items are skipped
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GlobalGameHelper::MergeStickLists(c.local, c.remote), c.merged)
            << c.local << " + " << c.remote;
    }

    remote.values["StickUnlocked"] = ",3,0,";
    GlobalGameHelper::MergeRemoteProgress();
    EXPECT_EQ(PlayerPrefs::GetString("StickUnlocked", ""), ",0,3,");
    GlobalGameHelper::MergeRemoteProgress();
    EXPECT_EQ(PlayerPrefs::GetString("StickUnlocked", ""), ",0,3,");
}

TEST_F(Progress, RemoteReachedLevelsRaiseLocalOnesAndRecountTheTotal) {
    PlayerPrefs::SetInt("WorldMax", 1);
    GlobalHelper::SetWorldRecord(0, 2, 4, 3, true);
    GlobalHelper::SetWorldRecord(1, 6, 6, 1, true);
    remote.values["WorldLevelData"] = "9,";
    GlobalGameHelper::MergeRemoteProgress();
    // Only the reached level is raised, from 4 to 9; the current level and the attempts stay
    // local. The remote list has no item for world 1, so its record is unchanged.
    EXPECT_EQ(GlobalHelper::GetWorldRecord(0), (WorldRecord{2, 9, 3}));
    EXPECT_EQ(GlobalHelper::GetWorldRecord(1), (WorldRecord{6, 6, 1}));
    EXPECT_EQ(PlayerPrefs::GetInt("TotalLevel", 0), 8 + 5);
    EXPECT_TRUE(GlobalHelper::CheckLevelData(false));  // the digest was refreshed once

    // Lower, empty and foreign items keep the local levels.
    remote.values["WorldLevelData"] = "3,,abc,";
    // World 2 now counts as well, and "abc" is the item that falls on it. Its record is still the
    // fresh one with reached level 1, which adds 1 - 1 = 0 to the total.
    PlayerPrefs::SetInt("WorldMax", 2);
    GlobalGameHelper::MergeRemoteProgress();
    EXPECT_EQ(GlobalHelper::GetWorldRecord(0).reachedLevel, 9);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalLevel", 0), 8 + 5 + 0);
}

TEST_F(Progress, RemoteWorldMax) {
    // The larger value wins, but only if the remote text is a number in the range of worlds: "3"
    // raises 0 to 3, while "400" leaves 2 alone.
    struct Case {
        int local;
        std::string remote;
        int after;
    };
    const std::vector<Case> cases = {{0, "3", 3},  {5, "3", 5},   {2, "", 2},
                                     {2, "x7", 2}, {2, "400", 2}, {1, "-3", 1}};
    for (const auto& c : cases) {
        PlayerPrefs::SetInt("WorldMax", c.local);
        remote.values["WorldMax"] = c.remote;
        GlobalGameHelper::MergeRemoteProgress();
        EXPECT_EQ(PlayerPrefs::GetInt("WorldMax", 0), c.after) << c.local << " vs \"" << c.remote << "\"";
    }
}

TEST_F(Progress, ADamagedWorldMaxNeverWalksPastTheLastWorld) {
    PlayerPrefs::SetInt("WorldMax", 2000000000);
    GlobalGameHelper::MergeRemoteProgress();
    // Each world that is walked has a fresh record and adds 0. The push below writes twelve items,
    // one for each world up to the last, instead of two billion.
    EXPECT_EQ(PlayerPrefs::GetInt("TotalLevel", -1), 0);
    GlobalGameHelper::PushRemoteProgress(2);
    EXPECT_EQ(remote.values["WorldLevelData"], "1,1,1,1,1,1,1,1,1,1,1,1,");
}

TEST_F(Progress, PushWritesEachKind) {
    PlayerPrefs::SetString("StickUnlocked", ",0,5,");
    remote.values["StickUnlocked"] = ",2,";
    // The argument picks what is pushed: 0 the stick list, 1 the furthest world, 2 the reached
    // levels.
    GlobalGameHelper::PushRemoteProgress(0);
    EXPECT_EQ(remote.values["StickUnlocked"], ",0,5,2,");
    EXPECT_EQ(PlayerPrefs::GetString("StickUnlocked", ""), ",0,5,");  // local key untouched

    PlayerPrefs::SetInt("WorldMax", 2);
    remote.values["WorldMax"] = "4";
    GlobalGameHelper::PushRemoteProgress(1);
    // A push does not lower the remote value: 4 stays against a local 2, but 1 is raised to 2.
    EXPECT_EQ(remote.values["WorldMax"], "4");
    remote.values["WorldMax"] = "1";
    GlobalGameHelper::PushRemoteProgress(1);
    EXPECT_EQ(remote.values["WorldMax"], "2");

    PlayerPrefs::SetInt("WorldMax", 2);
    GlobalHelper::SetWorldRecord(0, 1, 12, 0, true);
    GlobalHelper::SetWorldRecord(1, 1, 5, 0, true);
    GlobalGameHelper::PushRemoteProgress(2);
    // One item is written for each world from 0 to WorldMax. World 2 has no saved progress and
    // gives the 1 at the end.
    EXPECT_EQ(remote.values["WorldLevelData"], "12,5,1,");
}

TEST_F(Progress, TheRemoteStoreOfOurPlatformsIsEmpty) {
    // With both hooks cleared a write goes nowhere and a read gives the empty string, which a
    // merge takes as no remote value.
    GlobalMarketHelper::run.remoteRead = nullptr;
    GlobalMarketHelper::run.remoteWrite = nullptr;
    GlobalMarketHelper::WriteRemote("WorldMax", "3");
    EXPECT_EQ(GlobalMarketHelper::ReadRemote("WorldMax"), "");
}

TEST_F(Progress, Prices) {
    // The listed world prices rise by 50 a world up to 200. The stick prices start at 50 and rise
    // by 10 up to 100, so stick 2 costs 50 + 20 = 70.
    const std::vector<std::pair<int, int>> worlds = {{0, 0},   {1, 50},  {3, 150},
                                                     {4, 200}, {5, 200}, {11, 200}};
    for (auto [n, price] : worlds) EXPECT_EQ(GlobalGameHelper::WorldPrice(n), price) << "world " << n;
    const std::vector<std::pair<int, int>> sticks = {{0, 50}, {2, 70}, {5, 100}, {9, 100}, {56, 100}};
    for (auto [n, price] : sticks) EXPECT_EQ(GlobalGameHelper::StickPrice(n), price) << "stick " << n;
}

TEST_F(Progress, WinningLevelsMovesOnAndWrapsAfterTheLast) {
    // SaveLevelWon returns true when the level won was the furthest one. Attempts go back to 0
    // when the new current level equals the reached one. After level 100 the current level wraps
    // to 1 while the reached level becomes 101, so the two differ and the 2 attempts stay.
    struct Case {
        WorldRecord before;
        int level;
        WorldRecord after;
        bool newLevel;
    };
    const std::vector<Case> cases = {
        {{1, 1, 3}, 1, {2, 2, 0}, true},          // the furthest level: attempts start again
        {{3, 9, 4}, 3, {4, 9, 4}, false},         // replaying an earlier level keeps the attempts
        {{8, 9, 4}, 8, {9, 9, 0}, false},         // back at the furthest level
        {{100, 100, 2}, 100, {1, 101, 2}, true},  // the last level wraps to level 1
        {{1, 101, 2}, 1, {2, 101, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        GlobalHelper::SetWorldRecord(0, c.before.currentLevel, c.before.reachedLevel, c.before.attempts,
                                     true);
        EXPECT_EQ(GlobalGameHelper::SaveLevelWon(0, c.level), c.newLevel);
        EXPECT_EQ(GlobalHelper::GetWorldRecord(0), c.after);
        // The push recounts the total from the records: reached − 1 of world 0.
        EXPECT_EQ(PlayerPrefs::GetInt("TotalLevel", 0), c.after.reachedLevel - 1);
        EXPECT_TRUE(GlobalHelper::CheckLevelData(false));
    }
}

TEST_F(Progress, CoinsAndPlaysAreSavedAtOnce) {
    GlobalHelper::AddSavedCoins(0);
    // Adding 0 coins must not even create the key.
    EXPECT_FALSE(PlayerPrefs::HasKey("COINS"));
    GlobalHelper::AddSavedCoins(120);
    GlobalHelper::AddSavedCoins(-70);
    EXPECT_EQ(GlobalHelper::GetCoins(), 50);
    GlobalHelper::run.playsSinceInterstitial = -1;
    GlobalHelper::CountPlay();
    GlobalHelper::CountPlay();
    EXPECT_EQ(GlobalHelper::GetPlayTimes(), 2);
    EXPECT_EQ(GlobalHelper::run.playsSinceInterstitial, 1);
    const std::string onDisk = PrefsFileOnDisk();
    // A line in the file is key, type and value with tabs between them. The test itself makes no
    // save call, so the helpers must have written the file.
    EXPECT_NE(onDisk.find("COINS\ti\t50"), std::string::npos) << onDisk;
    EXPECT_NE(onDisk.find("playTimes\ti\t2"), std::string::npos) << onDisk;
}

TEST_F(Progress, ABoughtStickIsOnDiskBeforeAnythingElseHappens) {
    GlobalHelper::AddSavedCoins(100);
    std::string sticks = ",0,";
    // The price of 70 leaves 30 of the 100 coins. UnlockStick then updates the caller's list, the
    // saved list and the remote list, and all three are checked below.
    GlobalHelper::AddSavedCoins(-GlobalGameHelper::StickPrice(2));
    GlobalGameHelper::UnlockStick(2, sticks);
    EXPECT_EQ(sticks, ",0,2,");
    // What a kill at this point would leave behind:
    const std::string onDisk = PrefsFileOnDisk();
    EXPECT_NE(onDisk.find("StickUnlocked\ts\t,0,2,"), std::string::npos) << onDisk;
    EXPECT_NE(onDisk.find("COINS\ti\t30"), std::string::npos) << onDisk;
    EXPECT_EQ(remote.values["StickUnlocked"], ",0,2,");
}

TEST_F(Progress, SavedValuesSurviveARestart) {
    GlobalHelper::AddSavedCoins(40);
    GlobalHelper::SetWorldRecord(2, 3, 5, 1, true);
    // Restart begins a new run on the same data folder, so the values below have to come from
    // storage.
    Restart();
    GlobalGameHelper::run.packId = "qent.classic";
    UseProgressFileInDataDir();
    GlobalHelper::PrepareLevelData();
    EXPECT_EQ(GlobalHelper::GetCoins(), 40);
    EXPECT_EQ(GlobalHelper::GetWorldRecord(2), (WorldRecord{3, 5, 1}));
}
