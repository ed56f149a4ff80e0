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

struct RunValueCase {
    const char* name;
    std::function<void()> leaveBehind;  // what a run may leave
    std::function<bool()> fresh;        // as a new process starts
};

void PrintTo(const RunValueCase& c, std::ostream* os) {
    *os << c.name;
}

class RunValues : public ::testing::TestWithParam<RunValueCase> {
protected:
    void TearDown() override { GameRunState::ResetAll(); }
};

TEST_P(RunValues, TheOneResetPutsThemBack) {
    const RunValueCase& c = GetParam();
    GameRunState::ResetAll();
    ASSERT_TRUE(c.fresh()) << "not fresh before the run";
    c.leaveBehind();
    ASSERT_FALSE(c.fresh()) << "the case leaves nothing behind";
    GameRunState::ResetAll();
    EXPECT_TRUE(c.fresh());
}

int scoreHeard = 0;

INSTANTIATE_TEST_SUITE_P(
    EverySubsystem, RunValues,
    ::testing::Values(
        RunValueCase{"coins",
                     [] {
                         GlobalHelper::coins = 40;
                         GlobalHelper::advertsStarted = true;
                         GlobalHelper::captureMode = kCaptureAndShare;
                         GlobalHelper::advertSetup = nullptr;
                     },
                     [] {
                         return GlobalHelper::coins == -1 && !GlobalHelper::advertsStarted &&
                                GlobalHelper::captureMode == kCaptureIdle && GlobalHelper::advertSetup;
                     }},
        RunValueCase{"input", [] { GlobalGameHelper::inputCooldown = 3; },
                     [] { return GlobalGameHelper::inputCooldown == 0; }},
        RunValueCase{"signIn",
                     [] {
                         GlobalMarketHelper::servicesMode = 1;
                         AndroidGameServices::signedIn = true;
                         AppleGameServices::signedIn = true;
                     },
                     [] {
                         return GlobalMarketHelper::servicesMode == 0 && !AndroidGameServices::signedIn &&
                                !AppleGameServices::signedIn;
                     }},
        RunValueCase{"reward", [] { MainController::pendingReward = 25.0f; },
                     [] { return MainController::pendingReward == 0.0f; }},
        RunValueCase{"round",
                     [] {
                         PlayerController::world = 3;
                         PlayerController::level = 7;
                         PlayerController::hintUsed = 1;
                     },
                     [] {
                         return PlayerController::world == 0 && PlayerController::level == 0 &&
                                PlayerController::hintUsed == 0;
                     }},
        RunValueCase{"levelList",
                     [] {
                         LevelSceneController::world = 2;
                         LevelSceneController::levelAttempts = 5;
                     },
                     [] { return LevelSceneController::world == 0 && LevelSceneController::levelAttempts == 0; }},
        RunValueCase{"match",
                     [] {
                         PlayerP2PNet::matchState = 1;
                         BriskP2PNet::frameStamp = 1234;
                     },
                     [] { return PlayerP2PNet::matchState == 0 && BriskP2PNet::frameStamp.load() == 0; }},
        RunValueCase{"scoreListener",
                     [] {
                         ScoreManager::ScoreChanged = [](int32_t) { ++scoreHeard; };
                     },
                     [] {
                         const int before = scoreHeard;
                         ScoreManager::ScoreChanged(1);
                         return scoreHeard == before;
                     }},
        RunValueCase{"config", [] { QentConfig::Current().Set("serviceHost", "10.1.2.3"); },
                     [] { return QentConfig::Current().Get("serviceHost", "") != "10.1.2.3"; }},
        RunValueCase{"keyRecord", [] { HiddenText::SetKeyRecord({1, 2, 3}); },
                     [] { return HiddenText::KeyRecord().size() != 3; }}),
    [](const ::testing::TestParamInfo<RunValueCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace QentGame::Testing
