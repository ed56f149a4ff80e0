// Game services: sign-in per platform, the leaderboard ids, reports that wait for the sign-in, the
// empty key-value store, and the three leaderboards reported at the moments of a real round.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/Autoplay.h"
#include "content/Content.h"
#include "gameplay/PlayServices.h"
#include "gameplay/PlayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/GameServices.h"
#include "platform/services/Services.h"
#include "shell/AndroidGameServices.h"
#include "shell/AppleGameServices.h"
#include "flow/BtnManager.h"
#include "shell/GlobalMarketHelper.h"
#include "shell/LoadSceneManager.h"
#include "flow/MainController.h"
#include "shell/ShellFixture.h"

namespace QentGame::Testing {
namespace {

using Qent::GameServices;
using Qent::RuntimePlatform;

class GameServicesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Calls, reports and scripted answers are shared by the whole process, and so is the
        // helper's run state, so both are reset before a helper starts.
        Qent::Services::ResetForTests();
        GlobalMarketHelper::ResetRunState();
    }

    void TearDown() override {
        Qent::Services::ResetForTests();
        ShellTest::TearDown();
        // This comes last so that run state touched while the base class tears down is reset too.
        GameRunState::ResetAll();
    }

    // The platform is set first because the helper chooses its service by it. The ids go in after
    // AddComponent but before any frame runs; an empty list leaves the helper's own. Three frames
    // are enough for the scripted sign-in to answer, unless a test sets a longer wait.
    GlobalMarketHelper* StartHelper(RuntimePlatform platform, std::vector<std::string> ids = {}) {
        Qent::Application::SetPlatform(platform);
        auto* helper = Qent::GameObject::Create("GlobalMarketHelper")->AddComponent<GlobalMarketHelper>();
        if (!ids.empty()) helper->leaderboardIds = std::move(ids);
        Frames(3);
        return helper;
    }

    // A refused report stays in Reports() but is left out here. An accepted one becomes its board
    // and score, such as "q7.l.1 4", in the order of the list.
    static std::vector<std::string> AcceptedReports() {
        std::vector<std::string> out;
        for (const auto& r : GameServices::Reports()) {
            if (r.accepted) out.push_back(r.boardId + " " + std::to_string(r.score));
        }
        return out;
    }
};

// The three flags after the platform script the services; mode and signedIn are what the helper
// must make of them.
struct SignInCase {
    const char* name;
    RuntimePlatform platform;
    bool available;
    bool alreadyIn;
    bool succeeds;
    int mode;
    bool signedIn;
};

class SignInTable : public GameServicesTest, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(SignInTable, ModeAndSignInFollowThePlatformAndTheAnswer) {
    const SignInCase c = GetParam();
    GameServices::Script().servicesAvailable = c.available;
    GameServices::Script().alreadyAuthenticated = c.alreadyIn;
    GameServices::Script().signInSucceeds = c.succeeds;
    StartHelper(c.platform);
    EXPECT_EQ(GlobalMarketHelper::run.servicesMode, c.mode);
    EXPECT_EQ(AndroidGameServices::run.signedIn || AppleGameServices::run.signedIn, c.signedIn);
    // A board report lands only with a signed-in user.
    GlobalMarketHelper::ReportScore(0, 42);
    Frames(3);
    EXPECT_EQ(AcceptedReports().size(), c.signedIn ? 1u : 0u);
}

// The mode follows the platform alone: 0, 1 and 2 for desktop, Android and iPhone. A refused
// sign-in or missing services keep Android at 1 and only leave the user signed out. The lambda
// turns name into the test's suffix, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Platforms, SignInTable,
    ::testing::Values(SignInCase{"Desktop", RuntimePlatform::Desktop, true, false, true, 0, false},
                      SignInCase{"Android", RuntimePlatform::Android, true, false, true, 1, true},
                      SignInCase{"AndroidAlreadyIn", RuntimePlatform::Android, true, true, true, 1, true},
                      SignInCase{"AndroidRefused", RuntimePlatform::Android, true, false, false, 1, false},
                      SignInCase{"AndroidNoServices", RuntimePlatform::Android, false, false, true, 1, false},
                      SignInCase{"Apple", RuntimePlatform::IPhone, true, false, true, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameServicesTest, WithoutServicesTheAndroidSignInIsNotEvenAttempted) {
    GameServices::Script().servicesAvailable = false;
    StartHelper(RuntimePlatform::Android);
    for (const std::string& call : GameServices::Calls()) {
        EXPECT_EQ(call.find("Authenticate"), std::string::npos) << call;
        EXPECT_EQ(call.find("Activate"), std::string::npos) << call;
    }
}

TEST_F(GameServicesTest, AReportBeforeTheSignInAnswersIsDropped) {
    GameServices::Script().answerFrames = 5;
    Qent::Application::SetPlatform(RuntimePlatform::Android);
    // The helper is made by hand to get a report in after one frame, while the answer takes five.
    // The 8 frames that follow go past the answer, so a report held back until then would have
    // shown up; only the later one, with score 4, is accepted.
    Qent::GameObject::Create("GlobalMarketHelper")->AddComponent<GlobalMarketHelper>();
    Frames(1);
    GlobalMarketHelper::ReportScore(1, 3);
    Frames(8);
    ASSERT_TRUE(AndroidGameServices::run.signedIn);
    EXPECT_TRUE(AcceptedReports().empty());
    GlobalMarketHelper::ReportScore(1, 4);
    Frames(3);
    EXPECT_EQ(AcceptedReports(), (std::vector<std::string>{"q7.l.1 4"}));
}

TEST_F(GameServicesTest, ConfiguredIdsNameTheFirstBoardsAndThePrefixTheRest) {
    StartHelper(RuntimePlatform::Android, {"board-best", "board-level"});
    EXPECT_EQ(GlobalMarketHelper::LeaderboardId(0), "board-best");
    EXPECT_EQ(GlobalMarketHelper::LeaderboardId(1), "board-level");
    EXPECT_EQ(GlobalMarketHelper::LeaderboardId(2), "q7.l.2");
    // Two ids cover boards 0 and 1; board 2 lies past the list and gets the prefix with its
    // number. Scores 10, 11 and 12 show that no report lands on another board.
    for (int board = 0; board < 3; ++board) GlobalMarketHelper::ReportScore(board, 10 + board);
    Frames(3);
    EXPECT_EQ(AcceptedReports(), (std::vector<std::string>{"board-best 10", "board-level 11", "q7.l.2 12"}));
}

TEST_F(GameServicesTest, TheConfiguredIdsOutliveTheHelper) {
    GlobalMarketHelper* helper = StartHelper(RuntimePlatform::Android, {"board-best"});
    Qent::Destroy(helper->gameObject());  // the intro's helper goes with its scene
    Frames(2);
    // The helper is gone by now and its pointer must not be used. The static call still finds
    // "board-best", so the ids are kept outside the component.
    GlobalMarketHelper::ReportScore(0, 5);
    Frames(3);
    EXPECT_EQ(AcceptedReports(), (std::vector<std::string>{"board-best 5"}));
}

TEST_F(GameServicesTest, TheIdsCanComeFromTheSettings) {
    // The empty middle entry keeps its place: board 1 falls back to the prefix, and "third" stays
    // with board 2 rather than moving up.
    QentConfig::Current().Set("leaderboardIds", "first,,third");
    StartHelper(RuntimePlatform::Android);
    EXPECT_EQ(GlobalMarketHelper::LeaderboardId(0), "first");
    EXPECT_EQ(GlobalMarketHelper::LeaderboardId(1), "q7.l.1");
    EXPECT_EQ(GlobalMarketHelper::LeaderboardId(2), "third");
}

TEST_F(GameServicesTest, AppleAlwaysUsesThePrefixAndItsStoreStaysEmpty) {
    StartHelper(RuntimePlatform::IPhone, {"board-best"});
    GlobalMarketHelper::ReportScore(0, 7);
    Frames(3);
    EXPECT_EQ(AcceptedReports(), (std::vector<std::string>{"q7.l.0 7"}));
    // The write has no effect that can be read back: the same key still gives an empty string.
    GlobalMarketHelper::WriteRemote("StickUnlocked", ",0,3,");
    EXPECT_EQ(GlobalMarketHelper::ReadRemote("StickUnlocked"), "");
}

TEST_F(GameServicesTest, OnTheDesktopNothingIsReportedAndTheStoreIsEmpty) {
    StartHelper(RuntimePlatform::Desktop);
    // The report goes in through PlayServices, not through the helper. Reports() itself must be
    // empty, which is stricter than having no accepted report.
    PlayServices::ReportScore(0, 99);
    Frames(3);
    EXPECT_TRUE(GameServices::Reports().empty());
    for (const char* key : {"StickUnlocked", "WorldMax", "TotalLevel"}) {
        EXPECT_EQ(GlobalMarketHelper::ReadRemote(key), "") << key;
    }
}

TEST_F(GameServicesTest, TheLeaderboardButtonOpensTheBoards) {
    StartHelper(RuntimePlatform::Android);
    GlobalMarketHelper::ShowLeaderboards();
    const auto& calls = GameServices::Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ShowLeaderboardUI"), calls.end());
}

// A real game on Android: a won level reports the total of levels (2) and the level (1), and its
// result the score that beat the best of the run (0).
TEST_F(GameServicesTest, TheBoardsAreReportedWhenARoundEnds) {
    // The platform is chosen before the scenes load, since the helper in the intro picks its
    // service by it.
    Qent::Application::SetPlatform(RuntimePlatform::Android);
    RegisterResources();
    RegisterScenes();
    ASSERT_TRUE(InstallAutoplay());
    AutoplayBot* bot = Qent::FindObjectOfType<AutoplayBot>();
    ASSERT_NE(bot, nullptr);
    bot->quitWhenDone = false;
    bot->roundsToWin = 1;
    Qent::SceneManager::LoadScene("IntroScene");
    // The condition is tested before each step and once more after the last, so success on the
    // final frame still counts. 9000 frames are 150 s at 60 frames a second.
    const auto runUntil = [&](const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) engine->Step();
        return done();
    };
    ASSERT_TRUE(
        runUntil([] { return MainController::Instance && MainController::Instance->state == 1; }, 9000))
        << bot->status;
    ASSERT_TRUE(PlayerController::Instance->roundWon);
    Frames(3);
    // The round's end reports the new total and the level; the result then reports the score that
    // beat the run's best.
    EXPECT_EQ(AcceptedReports(), (std::vector<std::string>{"q7.l.2 1", "q7.l.1 1", "q7.l.0 5"}));

    // Showing the same result again reports nothing more.
    MainController::Instance->ChangeState(1);
    Frames(3);
    EXPECT_EQ(AcceptedReports().size(), 3u);
}

}  // namespace
}  // namespace QentGame::Testing
