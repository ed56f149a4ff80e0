// A new run starts from the one reset of the run-long values: whatever a run left behind in any
// subsystem is back to how a fresh process has it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "gameplay/LevelSceneController.h"
#include "gameplay/PlayerController.h"
#include "net/BriskP2PNet.h"
#include "net/PlayerP2PNet.h"
#include "shell/AndroidGameServices.h"
#include "shell/AppleGameServices.h"
#include "flow/GameRunState.h"
#include "shell/GlobalGameHelper.h"
#include "shell/GlobalHelper.h"
#include "shell/GlobalMarketHelper.h"
#include "shell/HiddenText.h"
#include "flow/MainController.h"
#include "shell/QentConfig.h"
#include "shell/ScoreManager.h"

namespace QentGame::Testing {
namespace {

// Both closures work on static state, so the test body needs to know nothing of the subsystem
// behind a case. A further run-long value is covered once it appears in both closures.
struct RunValueCase {
    // Used as the test's name suffix and as its printed form, so it must be unique in the suite
    // and hold only characters GoogleTest accepts in a test name.
    const char* name;
    std::function<void()> leaveBehind;  // what a run may leave
    // Called three times per case: before the run, after leaveBehind and after the last reset. It
    // must not disturb the value it looks at.
    std::function<bool()> fresh;        // as a new process starts
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RunValueCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const RunValueCase& c, std::ostream* os) {
    *os << c.name;
}

class RunValues : public ::testing::TestWithParam<RunValueCase> {
protected:
    // Runs even when an ASSERT ends the body early, so a case that stops after leaveBehind does
    // not pass its values on to the next test in the process.
    void TearDown() override { GameRunState::ResetAll(); }
};

TEST_P(RunValues, TheOneResetPutsThemBack) {
    const RunValueCase& c = GetParam();
    // Gives a known start whatever ran earlier in this process.
    GameRunState::ResetAll();
    ASSERT_TRUE(c.fresh()) << "not fresh before the run";
    c.leaveBehind();
    // If leaveBehind changed nothing that fresh looks at, the last check would pass even with a
    // reset that does nothing.
    ASSERT_FALSE(c.fresh()) << "the case leaves nothing behind";
    GameRunState::ResetAll();
    EXPECT_TRUE(c.fresh());
}

// At namespace scope because the listener outlives the closure that adds it. It is not set back to
// 0, so a reader compares it with an earlier reading.
int scoreHeard = 0;

INSTANTIATE_TEST_SUITE_P(
    EverySubsystem, RunValues,
    ::testing::Values(
        RunValueCase{"coins",
                     [] {
                         GlobalHelper::run.coins = 40;
                         GlobalHelper::run.advertsStarted = true;
                         GlobalHelper::run.captureMode = kCaptureAndShare;
                         GlobalHelper::run.advertSetup = nullptr;
                     },
                     [] {
                         // The reset must restore all four parts, while one changed part is enough
                         // to count as left behind. Fresh coins are -1, not 0, and advertSetup
                         // must be filled again after the nullptr.
                         return GlobalHelper::run.coins == -1 && !GlobalHelper::run.advertsStarted &&
                                GlobalHelper::run.captureMode == kCaptureIdle && GlobalHelper::run.advertSetup;
                     }},
        RunValueCase{"input", [] { GlobalGameHelper::run.inputCooldown = 3; },
                     [] { return GlobalGameHelper::run.inputCooldown == 0; }},
        RunValueCase{"signIn",
                     [] {
                         GlobalMarketHelper::run.servicesMode = 1;
                         AndroidGameServices::run.signedIn = true;
                         AppleGameServices::run.signedIn = true;
                     },
                     [] {
                         return GlobalMarketHelper::run.servicesMode == 0 && !AndroidGameServices::run.signedIn &&
                                !AppleGameServices::run.signedIn;
                     }},
        RunValueCase{"reward", [] { MainController::run.pendingReward = 25.0f; },
                     [] { return MainController::run.pendingReward == 0.0f; }},
        RunValueCase{"round",
                     [] {
                         PlayerController::run.world = 3;
                         PlayerController::run.level = 7;
                         PlayerController::run.hintUsed = 1;
                     },
                     [] {
                         return PlayerController::run.world == 0 && PlayerController::run.level == 0 &&
                                PlayerController::run.hintUsed == 0;
                     }},
        RunValueCase{"levelList",
                     [] {
                         LevelSceneController::run.world = 2;
                         LevelSceneController::run.levelAttempts = 5;
                     },
                     [] { return LevelSceneController::run.world == 0 && LevelSceneController::run.levelAttempts == 0; }},
        RunValueCase{"match",
                     [] {
                         PlayerP2PNet::run.matchState = 1;
                         // frameStamp is a member of its own beside run, so replacing run alone
                         // would not clear it.
                         BriskP2PNet::frameStamp = 1234;
                     },
                     [] { return PlayerP2PNet::run.matchState == 0 && BriskP2PNet::frameStamp.load() == 0; }},
        RunValueCase{"scoreListener",
                     [] {
                         ScoreManager::ScoreChanged.Add([](int32_t) { ++scoreHeard; });
                     },
                     [] {
                         // The event is raised to see whether anyone still listens. In the first
                         // pass the count stays 0 before the run, goes from 0 to 1 after
                         // leaveBehind, and must stay 1 after the reset.
                         const int before = scoreHeard;
                         ScoreManager::ScoreChanged.Invoke(1);
                         return scoreHeard == before;
                     }},
        RunValueCase{"config", [] { QentConfig::Current().Set("serviceHost", "10.1.2.3"); },
                     [] { return QentConfig::Current().Get("serviceHost", "") != "10.1.2.3"; }},
        RunValueCase{"keyRecord", [] { HiddenText::SetKeyRecord({1, 2, 3}); },
                     [] { return HiddenText::KeyRecord().size() != 3; }}),
    [](const ::testing::TestParamInfo<RunValueCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace QentGame::Testing
