/*
 * Drives the advert package through scripted loads, shows and closings, and checks its events, its
 * flags and the views it builds. Adverts is static: a test sets Script(), asks for a load or a
 * show, steps frames so that the answers arrive, and reads their order from an EventLog. A show
 * needs a finished load and uses it up. Headless, a full-screen advert ends by itself; with
 * overlays on it waits for a tap, for the overlay's removal or for EndFullScreen.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/PlatformRuntime.h"
#include "platform/services/AdvertOverlay.h"
#include "platform/services/ServiceUI.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDrawList.h"

using namespace Qent;
using QentTest::ServicesTest;

namespace {

// Counts every event of the package, in the order they arrive.
struct EventLog {
    std::vector<std::string> events;
    EventLog() { Listen(); }
    // Starts an empty record and subscribes to the events; to be called again after
    // Adverts::ResetForTests, which drops the listeners.
    void Listen() {
        events.clear();
        // Each listener keeps this log's address, so a copy of the log would record nothing of its
        // own.
        auto on = [this](Event<>& e, const char* name) { e.Add([this, name] { events.push_back(name); }); };
        on(Adverts::networkReady, "network");
        on(Adverts::bannerLoaded, "bannerLoaded");
        on(Adverts::bannerFailed, "bannerFailed");
        on(Adverts::interstitialLoaded, "interstitialLoaded");
        on(Adverts::interstitialFailed, "interstitialFailed");
        on(Adverts::interstitialShown, "interstitialShown");
        on(Adverts::interstitialAudioStarting, "audioStarting");
        on(Adverts::interstitialAudioFinished, "audioFinished");
        on(Adverts::interstitialClosed, "interstitialClosed");
        on(Adverts::rewardedLoaded, "rewardedLoaded");
        on(Adverts::rewardedFailed, "rewardedFailed");
        on(Adverts::rewardedShown, "rewardedShown");
        // This event carries a bool, so it cannot go through the helper above, which takes events
        // without arguments.
        Adverts::rewardedResult.Add(
            [this](bool done) { events.push_back(done ? "complete" : "incomplete"); });
    }
    using List = std::vector<std::string>;
};

class AdvertsTest : public ServicesTest {
public:
    EventLog log;
    // Leaves a ready video and an empty record, so a test sees only what its show brings. A failed
    // ASSERT here returns from this helper alone; the calling test goes on.
    void LoadVideo() {
        Adverts::LoadRewardedVideo();
        Frames(1);
        ASSERT_TRUE(Adverts::IsRewardedVideoReady());
        log.events.clear();
    }
};

TEST_F(AdvertsTest, LoadsBecomeReadyOnALaterFrameOrFailAsScripted) {
    struct Case {
        bool interstitial;
        bool available;
        const char* event;
    };
    const Case cases[] = {
        {true, true, "interstitialLoaded"},
        {true, false, "interstitialFailed"},
        {false, true, "rewardedLoaded"},
        {false, false, "rewardedFailed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // The reset has to come before Listen: the other way round the fresh listeners would be
        // dropped and the record would stay empty.
        Adverts::ResetForTests();
        log.Listen();
        Adverts::Script().interstitialAvailable = c.available;
        Adverts::Script().rewardedAvailable = c.available;
        // Two frames, so that the first Frames(1) below finds the load still under way and the
        // second brings the answer.
        Adverts::Script().loadFrames = 2;
        auto ready = [&] {
            return c.interstitial ? Adverts::IsInterstitialReady() : Adverts::IsRewardedVideoReady();
        };
        c.interstitial ? Adverts::LoadInterstitial() : Adverts::LoadRewardedVideo();
        c.interstitial ? Adverts::LoadInterstitial() : Adverts::LoadRewardedVideo();  // one load in flight
        EXPECT_FALSE(ready());
        Frames(1);
        EXPECT_FALSE(ready());
        EXPECT_TRUE(log.events.empty());
        Frames(1);
        EXPECT_EQ(ready(), c.available);
        EXPECT_EQ(log.events, EventLog::List{c.event});
    }
}

TEST_F(AdvertsTest, HeadlessVideoEndsOnTheNextFrameWithTheScriptedResult) {
    // Both results run in one engine, so the second pass also shows that a finished video makes
    // room for a new load and show.
    for (RewardResult result : {RewardResult::Completed, RewardResult::Skipped}) {
        LoadVideo();
        // Set after the load, because the result is not settled before the show.
        Adverts::Script().nextRewardResult = result;
        ASSERT_TRUE(Adverts::ShowRewardedVideo());
        // The flags change within the call, while the shown event waits for the next frame and the
        // result for the one after.
        EXPECT_TRUE(Adverts::IsShowingFullScreen());
        EXPECT_FALSE(Adverts::IsRewardedVideoReady()) << "a video plays once per load";
        EXPECT_FALSE(Adverts::ShowRewardedVideo());
        Frames(1);
        EXPECT_EQ(log.events, EventLog::List{"rewardedShown"});
        Frames(1);
        const char* end = result == RewardResult::Completed ? "complete" : "incomplete";
        EXPECT_EQ(log.events, (EventLog::List{"rewardedShown", end}));
        EXPECT_FALSE(Adverts::IsShowingFullScreen());
        Frames(3);
        EXPECT_EQ(log.events.size(), 2u) << "one result per video";
    }
}

TEST_F(AdvertsTest, ShowIsRefusedWithoutAReadyAdvertOrWhileOneIsUp) {
    EXPECT_FALSE(Adverts::ShowRewardedVideo());
    EXPECT_FALSE(Adverts::ShowInterstitial());

    LoadVideo();
    Adverts::Script().rewardedAvailable = false;  // the fill went away after loading
    EXPECT_FALSE(Adverts::IsRewardedVideoReady());
    EXPECT_FALSE(Adverts::ShowRewardedVideo());
    // Being ready takes both a finished load and a fill: with the fill back, the earlier load
    // counts again, and the show below succeeds without a new one.
    Adverts::Script().rewardedAvailable = true;

    // Loaded while the video is still waiting, so the refusal below can only come from the video
    // on screen. The refused show does not use this load up.
    Adverts::LoadInterstitial();
    Frames(1);
    ASSERT_TRUE(Adverts::ShowRewardedVideo());
    EXPECT_FALSE(Adverts::ShowInterstitial()) << "one full-screen advert at a time";
    EXPECT_TRUE(Adverts::IsInterstitialReady());
    // Long enough for the headless video to end, which frees the screen for the interstitial.
    Frames(3);
    EXPECT_TRUE(Adverts::ShowInterstitial());
    Frames(3);
    // Counts one kind of event, as the record also holds those of the interstitial.
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "complete"), 1);
}

TEST_F(AdvertsTest, InterstitialMutesThenUnmutesAroundItsClose) {
    Adverts::LoadInterstitial();
    Frames(1);
    log.events.clear();
    ASSERT_TRUE(Adverts::ShowInterstitial());
    Frames(2);
    // The audio events lie inside the shown and closed ones, so a game that mutes by them has its
    // sound back before it hears of the close.
    EXPECT_EQ(log.events,
              (EventLog::List{"interstitialShown", "audioStarting", "audioFinished", "interstitialClosed"}));
    EXPECT_FALSE(Adverts::IsInterstitialReady());
}

TEST_F(AdvertsTest, NetworkCallbackFollowsStartOnlyWhenScripted) {
    Adverts::Start("pub-7");
    EXPECT_TRUE(log.events.empty());
    Frames(1);
    EXPECT_EQ(log.events, EventLog::List{"network"});
    Adverts::Script().networkReady = false;
    Adverts::Start("pub-7", 1);
    Frames(3);
    // The record was not cleared, so the one event is still that of the first Start; the second
    // added none.
    EXPECT_EQ(log.events.size(), 1u);
    EXPECT_EQ(Adverts::Calls(), (std::vector<std::string>{"Start pub-7", "Start pub-7 1"}));
}

TEST_F(AdvertsTest, BannerAppearsOnceLoadedAndWhileShown) {
    // Showing also starts the load. Until the banner arrives the wish to show is only remembered,
    // and HideBanner can take it back.
    Adverts::ShowBanner(BannerPosition::Bottom);
    EXPECT_FALSE(Adverts::IsBannerVisible());
    Adverts::HideBanner();  // hidden before it loads: it must stay hidden when it arrives
    Frames(1);
    EXPECT_TRUE(Adverts::IsBannerLoaded());
    EXPECT_FALSE(Adverts::IsBannerVisible());
    EXPECT_EQ(Find("AdvertBanner"), nullptr);

    Adverts::ShowBanner(BannerPosition::Top);
    // Already loaded, so it is visible without another frame.
    EXPECT_TRUE(Adverts::IsBannerVisible());
    GameObject* view = Find("AdvertBanner");
    ASSERT_NE(view, nullptr);
    // Anchor y is 1 at the top edge and 0 at the bottom. The next ShowBanner must move this same
    // view, which the check on anchorMax through the same pointer shows.
    EXPECT_EQ(ServiceUI::RT(view)->anchorMin(), Vector2(0, 1));
    // Taps on the banner have to pass through to the game behind it.
    EXPECT_FALSE(view->GetComponent<Image>()->raycastTarget);
    Adverts::ShowBanner(BannerPosition::Bottom);
    EXPECT_EQ(ServiceUI::RT(view)->anchorMax(), Vector2(1, 0));
    Frames(2);
    EXPECT_EQ(log.events, EventLog::List{"bannerLoaded"}) << "loaded once";

    Adverts::DestroyBanner();
    EXPECT_FALSE(Adverts::IsBannerLoaded());
    // The loaded flag falls at once; the view is looked for only after a frame, which leaves room
    // for a removal at the frame's end.
    Frames(1);
    EXPECT_EQ(Find("AdvertBanner"), nullptr);
}

TEST_F(AdvertsTest, MissingBannerFailsAndNeverShows) {
    Adverts::Script().bannerAvailable = false;
    Adverts::ShowBanner(BannerPosition::Bottom);
    // Two frames but one failure: a banner that is still wanted does not start its load over
    // again.
    Frames(2);
    EXPECT_EQ(log.events, EventLog::List{"bannerFailed"});
    EXPECT_FALSE(Adverts::IsBannerVisible());
    EXPECT_EQ(Find("AdvertBanner"), nullptr);
}

TEST_F(AdvertsTest, DestroyedBannerForgetsItsLoadInFlight) {
    Adverts::ShowBanner(BannerPosition::Bottom);
    // The answer to the first call must not arrive later and mark a banner as loaded that was
    // already given up.
    Adverts::DestroyBanner();
    Frames(2);
    EXPECT_TRUE(log.events.empty());
    EXPECT_FALSE(Adverts::IsBannerLoaded());
}

class AdvertOverlayTest : public AdvertsTest {
public:
    // With overlays on, a video stays up until something ends it, and one second keeps the
    // countdown within a few frames.
    AdvertOverlayTest() {
        Adverts::Script().useOverlay = true;
        Adverts::Script().videoSeconds = 1.0f;
    }
    GameObject* Overlay() { return Find("RewardedVideoOverlay"); }
    // Looks the overlay up anew on each call, since every video builds its own, and returns null
    // when the overlay or the child is absent.
    GameObject* Child(const char* name) {
        GameObject* o = Overlay();
        Transform* t = o ? o->transform()->Find(name) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
};

TEST_F(AdvertOverlayTest, FinishWorksOnlyAfterTheCountdownAndSkipAtOnce) {
    struct Case {
        const char* button;
        int framesBeforeTap;
        const char* result;  // nullptr: the tap does nothing
    };
    // One frame falls short of the one-second video and twelve outlast it; Skip needs no wait.
    const Case cases[] = {
        {"FinishButton", 1, nullptr},
        {"FinishButton", 12, "complete"},
        {"SkipButton", 1, "incomplete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " after " + std::to_string(c.framesBeforeTap));
        LoadVideo();
        ASSERT_TRUE(Adverts::ShowRewardedVideo());
        Frames(c.framesBeforeTap);
        ASSERT_NE(Overlay(), nullptr);
        Tap(Child(c.button));
        if (!c.result) {
            EXPECT_EQ(log.events, EventLog::List{"rewardedShown"});
            EXPECT_TRUE(Adverts::IsShowingFullScreen());
            Adverts::EndFullScreen(false);  // leave it for the next case
            // Gives the ending a frame to finish. Whatever it adds to the record is cleared by
            // LoadVideo in the next case.
            Frames(1);
            continue;
        }
        EXPECT_EQ(log.events, (EventLog::List{"rewardedShown", c.result}));
        EXPECT_FALSE(Adverts::IsShowingFullScreen());
        EXPECT_EQ(Overlay(), nullptr);
    }
}

TEST_F(AdvertOverlayTest, CountdownShowsWholeSecondsLeft) {
    // Replaces the fixture's one second before the show, so the countdown passes through several
    // whole numbers.
    Adverts::Script().videoSeconds = 2.5f;
    LoadVideo();
    Adverts::ShowRewardedVideo();
    auto shown = [&] { return Child("Countdown")->GetComponent<Text>()->text; };
    Frames(1);
    // The label rounds up: a little under 2.5 s reads "3", and "1" stays until no time is left.
    EXPECT_EQ(shown(), "3");
    Frames(5);
    EXPECT_EQ(shown(), "2");
    Frames(10);
    EXPECT_EQ(shown(), "1");
    // Still locked at "1", since the last part of a second has not run out.
    auto* finish = Child("FinishButton")->GetComponent<Button>();
    EXPECT_FALSE(finish->interactable);
    EXPECT_LT(finish->targetGraphic.Get()->color.a, 1.0f) << "dimmed while it cannot be pressed";
    Frames(10);
    EXPECT_EQ(shown(), "Done");
    EXPECT_TRUE(finish->interactable);
    EXPECT_EQ(finish->targetGraphic.Get()->color.a, 1.0f);
}

TEST_F(AdvertOverlayTest, OverlayCoversTheGameAndSurvivesASceneLoad) {
    SceneManager::Register("ServicesA", [] {});
    SceneManager::Register("ServicesB", [] {});
    // Gives the game's objects a scene of their own, so that the later change to ServicesB
    // replaces something.
    SceneManager::LoadScene("ServicesA");
    Frames(1);
    // A full-screen game button under the overlay.
    auto* gameCanvas = GameObject::CreateUI("GameCanvas")->AddComponent<Canvas>();
    // A high order makes this canvas a real rival: the overlay must still be drawn after it and
    // take its taps.
    gameCanvas->sortingOrder = 100;
    Image* face = ServiceUI::FullPanel(gameCanvas->transform(), "GameButton", Color::white);
    int gameClicks = 0;
    face->gameObject()->AddComponent<Button>()->onClick.Add([&] { ++gameClicks; });
    Frames(1);

    LoadVideo();
    ASSERT_TRUE(Adverts::ShowRewardedVideo());
    Frames(1);
    TapAt(Vector2(20, 20));  // a corner: only the overlay's backdrop is there
    EXPECT_EQ(gameClicks, 0);

    // Drawn last, over the game's canvas, with the countdown among its texts.
    std::vector<UIDrawItem> drawn = UIDrawList::Collect();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().graphic.Get()->canvas(), ServiceUI::OverlayCanvas());
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const UIDrawItem& d) {
        return d.kind == UIDrawItem::Kind::Text && d.graphic.Get()->gameObject()->name == "Countdown";
    }));

    SceneManager::LoadScene("ServicesB");
    // Carries the countdown past its one second after the scene change, so Finish can be pressed
    // and the overlay is seen to go on working.
    Frames(12);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->sceneName(), "DontDestroyOnLoad");
    Tap(Child("FinishButton"));
    EXPECT_EQ(log.events, (EventLog::List{"rewardedShown", "complete"}));
}

TEST_F(AdvertOverlayTest, RemovedOverlayEndsTheVideoUnwatched) {
    LoadVideo();
    ASSERT_TRUE(Adverts::ShowRewardedVideo());
    Frames(1);
    // Removes the overlay without telling Adverts, which has to notice by itself; otherwise the
    // full-screen flag would stay up and refuse later shows.
    Destroy(Overlay());
    Frames(2);
    EXPECT_EQ(log.events, (EventLog::List{"rewardedShown", "incomplete"}));
    EXPECT_FALSE(Adverts::IsShowingFullScreen());
    LoadVideo();
    EXPECT_TRUE(Adverts::ShowRewardedVideo()) << "the next video can play";
}

TEST_F(AdvertOverlayTest, InterstitialOverlayClosesWithItsButton) {
    Adverts::LoadInterstitial();
    Frames(1);
    log.events.clear();
    ASSERT_TRUE(Adverts::ShowInterstitial());
    // A headless interstitial is over within two frames, so being up after five shows that it
    // waits.
    Frames(5);
    EXPECT_TRUE(Adverts::IsShowingFullScreen()) << "it waits for the player";
    GameObject* overlay = Find("InterstitialOverlay");
    ASSERT_NE(overlay, nullptr);
    Tap(overlay->transform()->Find("CloseButton")->gameObject());
    // The same four events in the same order as without an overlay; only what triggers the close
    // differs.
    EXPECT_EQ(log.events,
              (EventLog::List{"interstitialShown", "audioStarting", "audioFinished", "interstitialClosed"}));
    EXPECT_FALSE(Adverts::IsShowingFullScreen());
}

TEST_F(AdvertsTest, DesktopPresentationUsesOverlaysAndTheSystemClipboard) {
    std::string system;
    // Switches overlays on without touching Script().useOverlay, and shared text goes to this
    // function, which keeps it for the check below.
    Services::UseDesktopPresentation([&](const std::string& t) { system = t; });
    LoadVideo();
    ASSERT_TRUE(Adverts::ShowRewardedVideo());
    Frames(5);
    EXPECT_NE(Find("RewardedVideoOverlay"), nullptr);
    EXPECT_TRUE(Adverts::IsShowingFullScreen()) << "it waits for the player";
    ShareSheet::Share("room 12.123456", "");
    EXPECT_EQ(system, "room 12.123456");
}

// Makes its engines itself, because it looks at what is left after one has been destroyed and a
// second one started.
TEST(AdvertsRun, StateAndListenersEndWithTheEngine) {
    QentTest::ResetServices();
    int results = 0;
    {
        Engine engine(QentTest::TestOptions());
        PlatformRuntime::Install(engine);
        Adverts::rewardedResult.Add([&](bool) { ++results; });
        Adverts::LoadRewardedVideo();
        engine.RunFrames(1);
        // The scope ends with the video still up, so the teardown has to drop both the showing
        // state and the listener.
        ASSERT_TRUE(Adverts::ShowRewardedVideo());
    }
    Engine engine(QentTest::TestOptions());
    PlatformRuntime::Install(engine);
    EXPECT_FALSE(Adverts::IsShowingFullScreen());
    EXPECT_FALSE(Adverts::IsRewardedVideoReady());
    Adverts::LoadRewardedVideo();
    engine.RunFrames(1);
    ASSERT_TRUE(Adverts::ShowRewardedVideo());
    // Plays a whole video in the second run, so a count of 0 means that the listener was removed
    // and not merely that nothing happened.
    engine.RunFrames(3);
    EXPECT_EQ(results, 0) << "the old run's listener is gone";
    EXPECT_FALSE(Adverts::Calls().empty()) << "the call log stays for the test to read";
    QentTest::ResetServices();
}

}  // namespace
