#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "platform/runtime/PlatformRuntime.h"

using namespace Qent;
using QentTest::ServicesTest;

namespace {

class GameServicesTest : public ServicesTest {
public:
    std::vector<bool> answers;
    // The callback holds this fixture, and answers lands in call order, which lets a test match
    // each result to its request by position.
    std::function<void(bool)> Collect() {
        return [this](bool ok) { answers.push_back(ok); };
    }
    // Relies on the default script, under which sign-in succeeds. The ASSERT returns from this
    // helper alone, so the calling test carries on after a failure here.
    void SignIn() {
        GameServices::Authenticate();
        Frames(1);
        ASSERT_TRUE(GameServices::IsAuthenticated());
    }
};

TEST_F(GameServicesTest, SignInAnswersOnALaterFrameAsScripted) {
    struct Case {
        bool available;
        bool already;
        bool succeeds;
        bool signedIn;
    };
    // An existing sign-in wins over a failing script (third row), while unavailable services win
    // over both other flags (last two rows).
    const Case cases[] = {
        {true, false, true, true},   {true, false, false, false}, {true, true, false, true},
        {false, false, true, false}, {false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.available << c.already << c.succeeds);
        GameServices::ResetForTests();
        answers.clear();
        std::vector<bool> events;
        GameServices::signInResult.Add([&](bool ok) { events.push_back(ok); });
        GameServices::Script().servicesAvailable = c.available;
        GameServices::Script().alreadyAuthenticated = c.already;
        GameServices::Script().signInSucceeds = c.succeeds;
        GameServices::Script().userName = "Ada";
        GameServices::Authenticate(Collect());
        // The answer must not come from inside the call, so a caller can finish its own setup
        // before the callback runs.
        EXPECT_TRUE(answers.empty());
        Frames(1);
        EXPECT_EQ(answers, std::vector<bool>{c.signedIn});
        EXPECT_EQ(events, std::vector<bool>{c.signedIn});
        EXPECT_EQ(GameServices::IsAuthenticated(), c.signedIn);
        EXPECT_EQ(GameServices::localUserName(), c.signedIn ? "Ada" : "");
    }
}

TEST_F(GameServicesTest, EverySignInRequestIsAnswered) {
    GameServices::Authenticate(Collect());
    GameServices::Authenticate(Collect());
    Frames(1);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    // The player is signed in by now, so the failing script no longer matters and the request is
    // answered true.
    GameServices::Script().signInSucceeds = false;
    GameServices::Authenticate(Collect());
    Frames(1);
    EXPECT_TRUE(answers.back()) << "a signed-in user stays signed in";
}

TEST_F(GameServicesTest, ScoresCountOnlyWhenSignedInAndKeepTheBestPerBoard) {
    GameServices::ReportScore(50, "q7.l.0", Collect());  // before sign-in: dropped
    SignIn();
    GameServices::ReportScore(120, "q7.l.0", Collect());
    GameServices::ReportScore(80, "q7.l.0", Collect());
    GameServices::ReportScore(3, "q7.l.1", Collect());
    GameServices::ReportScore(9, "", Collect());
    Frames(1);
    // The refused entries are the report before sign-in and the one with an empty board name. The
    // 80 is answered true although 120 stays the best: true means accepted, not a new record.
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true, true, false}));
    EXPECT_EQ(GameServices::BestScore("q7.l.0"), 120);
    EXPECT_EQ(GameServices::BestScore("q7.l.1"), 3);
    EXPECT_EQ(GameServices::BestScore("q7.l.2"), 0);
    // Refused reports are recorded too, so five calls leave five entries, the first marked as not
    // accepted.
    ASSERT_EQ(GameServices::Reports().size(), 5u);
    EXPECT_FALSE(GameServices::Reports()[0].accepted);
    EXPECT_EQ(GameServices::Calls()[0], "ReportScore q7.l.0 50");

    GameServices::Script().reportsSucceed = false;
    // 500 would beat 120, so an unchanged best shows that a failed report stores nothing.
    GameServices::ReportScore(500, "q7.l.0", Collect());
    Frames(1);
    EXPECT_FALSE(answers.back());
    EXPECT_EQ(GameServices::BestScore("q7.l.0"), 120);
}

TEST_F(GameServicesTest, LeaderboardScreenListsTheBestScores) {
    GameServices::ShowLeaderboardUI();
    ASSERT_TRUE(NativePopup::IsOpen());
    EXPECT_EQ(NativePopup::Top()->message, "Sign in to see the leaderboards.");
    // Closes the sign-in notice, so the open dialog checked below can only be the leaderboard.
    NativePopup::Answer(0);
    SignIn();
    GameServices::ReportScore(7, "q7.l.1");
    GameServices::ReportScore(42, "q7.l.0");
    // No frame runs after the reports: scores count at once and only their callbacks wait. The
    // list does not follow report order, as q7.l.1 was reported first but is shown second.
    GameServices::ShowLeaderboardUI();
    ASSERT_TRUE(NativePopup::IsOpen());
    EXPECT_EQ(NativePopup::Top()->title, "Leaderboards");
    EXPECT_EQ(NativePopup::Top()->message, "q7.l.0: 42\nq7.l.1: 7");
}

TEST_F(GameServicesTest, StoreIsEmptyAndIgnoresWritesUnlessScripted) {
    GameServices::WriteValue("progress", "3,4,");
    EXPECT_EQ(GameServices::ReadValue("progress"), "");
    GameServices::Script().store["coins"] = "120";
    EXPECT_EQ(GameServices::ReadValue("coins"), "120");
    // Reading a scripted value works without this flag; it governs writes alone.
    GameServices::Script().storeKeepsWrites = true;
    GameServices::WriteValue("progress", "3,4,");
    EXPECT_EQ(GameServices::ReadValue("progress"), "3,4,");
}

TEST_F(GameServicesTest, AchievementsUnlockAtFullProgressOnceSignedIn) {
    // Refused before sign-in and not kept for later, so first.win is still locked after SignIn.
    GameServices::ReportAchievement("first.win", 100, Collect());
    SignIn();
    EXPECT_FALSE(GameServices::IsAchievementUnlocked("first.win"));
    GameServices::ReportAchievement("five.wins", 40, Collect());
    GameServices::ReportAchievement("five.wins", 20, Collect());  // progress never goes back
    EXPECT_FALSE(GameServices::IsAchievementUnlocked("five.wins"));
    GameServices::ReportAchievement("five.wins", 100, Collect());
    Frames(1);
    EXPECT_TRUE(GameServices::IsAchievementUnlocked("five.wins"));
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true, true}));
}

// Uses plain TEST because it needs two engines in a row, the first destroyed before the second is
// built. Nothing resets the services in between, so the sign-in has to end with the engine change
// itself.
TEST(GameServicesRun, SignInEndsWithTheEngine) {
    QentTest::ResetServices();
    {
        Engine engine(QentTest::TestOptions());
        PlatformRuntime::Install(engine);
        GameServices::Authenticate();
        engine.RunFrames(1);
        ASSERT_TRUE(GameServices::IsAuthenticated());
    }
    Engine engine(QentTest::TestOptions());
    PlatformRuntime::Install(engine);
    EXPECT_FALSE(GameServices::IsAuthenticated());
    EXPECT_EQ(GameServices::localUserName(), "");
    QentTest::ResetServices();
}

}  // namespace
