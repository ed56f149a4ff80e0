// The rate pop-up schedule: when an entry shows, how its counters are kept, the followed version,
// the daily restart, and what the pop-up's buttons do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Autoplay.h"
#include "content/Content.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shell/BriskGlobalConfig.h"
#include "shell/GlobalHelper.h"
#include "shell/RatePopAd.h"
#include "shell/RatePopAdClick.h"
#include "shell/ShellFixture.h"

namespace QentGame::Testing {
namespace {

using Qent::GameObject;
using Qent::PlayerPrefs;

// A pop-up with a panel and one button; counts the pop-ups made.
struct PopupTemplate {
    // Goes up when the builder below runs, so it counts pop-ups really made and not templates. It
    // belongs to the fixture and keeps its value over a Restart.
    int made = 0;
    // The builder keeps a pointer to this object, so the PopupTemplate must outlive every template
    // it hands out. The animation and record values are copied into it.
    Qent::TemplatePtr Make(int animation = 0, bool record = true) {
        return Qent::MakeUITemplate("Pop", [this, animation, record](GameObject& root) {
            ++made;
            GameObject* panel = GameObject::CreateUI("Panel", root.transform());
            GameObject* button = GameObject::CreateUI("Button", panel->transform());
            auto* b = button->AddComponent<Qent::Button>();
            auto* click = root.AddComponent<RatePopAdClick>();
            click->buttons = {Qent::Ref<Qent::Button>(b)};
            click->panel =
                Qent::Ref<Qent::RectTransform>(static_cast<Qent::RectTransform*>(panel->transform()));
            click->entryAnimation = animation;
            click->recordOnOpen = record;
        });
    }
};

class RatePopupTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // CheckAndShow is called without an object, so this component only has to exist in the
        // scene. After a Restart a test must create a new one and set its configs again.
        scheduler = GameObject::Create("RatePopAd")->AddComponent<RatePopAd>();
    }

    // An entry shows at most total times, first when the plays exceed from, and then again once at
    // least every plays have passed since the last time.
    RatePopAdConfig Entry(int total, int from, int every, bool daily = false) {
        RatePopAdConfig e;
        e.id = "rate";
        e.popPrefab = popup.Make();
        e.urls = {"https://qentgame.example/rate"};
        e.popTriggerTotal = total;
        e.popTriggerFrom = from;
        e.popTriggerFps = every;
        e.popDaily = daily;
        return e;
    }

    // The result panel of one attempt: the check, then the play is counted.
    void Result() {
        // The check comes before the count, so it sees the number of plays before this one. In the
        // other order each pop-up would come one result earlier.
        RatePopAd::CheckAndShow();
        GlobalHelper::CountPlay();
    }

    void SetPlays(int n) {
        PlayerPrefs::SetInt("playTimes", n);
        // The count is also held in memory. Setting it to -1 makes the next read take the stored
        // number instead of the old one.
        GlobalHelper::run.playTimes = -1;
    }

    // The text holds three counters: how often the entry was shown, the plays at the last showing,
    // and the followed version as a negative number, or 0 if no link was followed.
    std::string Stored() const { return PlayerPrefs::GetString("RatePopAdData_rate", ""); }

    RatePopAd* scheduler = nullptr;
    PopupTemplate popup;
};

TEST_F(RatePopupTest, ShownAtSixThenTenPlaysApartAndNeverAFourthTime) {
    scheduler->configs = {Entry(3, 5, 10)};
    std::vector<int> shownAt;
    for (int p = 0; p <= 60; ++p) {
        const int before = popup.made;
        // Read before Result, because Result counts the play and the check inside it still sees
        // this number.
        const int plays = GlobalHelper::GetPlayTimes();
        Result();
        if (popup.made != before) shownAt.push_back(plays);
    }
    // The first play count above 5 is 6, and each next showing needs ten more: 16, then 26. That
    // makes three, so the entry switches itself off and the other passes up to 60 show nothing.
    EXPECT_EQ(shownAt, (std::vector<int>{6, 16, 26}));
    EXPECT_EQ(Stored(), "3,26,0,");
    EXPECT_FALSE(scheduler->configs[0].enable);
}

TEST_F(RatePopupTest, AFollowedLinkStopsTheEntryUntilTheVersionIsRaised) {
    // Shown once, last at 57 plays, version 1 followed. At 100 plays the gap of 43 would be wide
    // enough, so only the followed version holds the entry back.
    PlayerPrefs::SetString("RatePopAdData_rate", "1,57,-1,");
    SetPlays(100);
    scheduler->configs = {Entry(3, 5, 10)};
    Result();
    EXPECT_EQ(popup.made, 0);
    EXPECT_FALSE(scheduler->configs[0].enable);

    auto raised = Entry(3, 5, 10);
    raised.version = 2;
    scheduler->configs = {raised};
    Result();
    EXPECT_EQ(popup.made, 1);
    // The other counters went on from their stored values.
    EXPECT_EQ(Stored(), "2,101,-1,");
}

TEST_F(RatePopupTest, DailyEntriesShowOncePerRun) {
    SetPlays(10);
    // With a total of 1 a plain entry would be used up after its first showing. A daily one gets a
    // fresh start in the next run, so the two runs make two pop-ups.
    scheduler->configs = {Entry(1, 5, 0, true)};
    Result();
    Result();
    Result();
    EXPECT_EQ(popup.made, 1);

    Restart();  // a new run of the app on the same data
    scheduler = GameObject::Create("RatePopAd")->AddComponent<RatePopAd>();
    scheduler->configs = {Entry(1, 5, 0, true)};
    Result();
    Result();
    EXPECT_EQ(popup.made, 2);
}

TEST_F(RatePopupTest, UnreadableCountersReadAsZero) {
    // Each counter is read on its own: an empty, missing or non-numeric item gives 0 and the
    // others still count. 99999999999 does not fit an int and also reads as 0, while the two ones
    // after it are kept.
    const std::vector<std::pair<std::string, std::string>> cases = {{"", "0,0,0,"},
                                                                    {"x,5,", "0,5,0,"},
                                                                    {"3", "3,0,0,"},
                                                                    {"2,,-1,", "2,0,-1,"},
                                                                    {"99999999999,1,1,", "0,1,1,"}};
    RatePopAdConfig e = Entry(3, 5, 10);
    for (const auto& [stored, read] : cases) {
        PlayerPrefs::SetString("RatePopAdData_rate", stored);
        EXPECT_EQ(RatePopAd::CountersText(RatePopAd::LoadCounters(e)), read) << stored;
    }
}

TEST_F(RatePopupTest, WithoutATemplateOrLinkTheCountersStillAdvance) {
    SetPlays(6);
    auto noTemplate = Entry(3, 5, 10);
    noTemplate.popPrefab = nullptr;
    scheduler->configs = {noTemplate};
    Result();
    EXPECT_EQ(Stored(), "1,6,0,");

    auto noLinks = Entry(3, 5, 10);
    noLinks.urls.clear();
    scheduler->configs = {noLinks};
    // The first Result left 7 plays, only one after the showing noted at 6. Jumping to 20 makes
    // the gap 14, so the entry is due again.
    SetPlays(20);
    Result();
    EXPECT_EQ(popup.made, 0);
    EXPECT_EQ(Stored(), "2,20,0,");
}

TEST_F(RatePopupTest, ARatingEntryTakesTheStoreLinkOfThePlatform) {
    auto* config = GameObject::Create("BriskGlobalConfig")->AddComponent<BriskGlobalConfig>();
    config->storeLinks = {"https://qentgame.example/store", "market://details?id=qent"};
    for (auto [platform, expected] :
         {std::pair{Qent::RuntimePlatform::Desktop, "https://qentgame.example/store"},
          std::pair{Qent::RuntimePlatform::Android, "market://details?id=qent"}}) {
        Qent::Application::SetPlatform(platform);
        auto e = Entry(3, 0, 0);
        e.urls.clear();
        e.isStoreRate = true;
        scheduler->configs = {e};
        // ShowPopup takes an index into configs and is called directly here, so neither the play
        // count nor the stored counters have to fit.
        scheduler->ShowPopup(0);
        RatePopAdClick* shown = nullptr;
        for (RatePopAdClick* c : Qent::FindObjectsOfType<RatePopAdClick>()) {
            // A destroyed component may still be found, so it is passed over.
            if (!Qent::IsDestroyed(c)) shown = c;
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->link, expected);
        // Removed at once, so that the next pass finds its own pop-up and not this one.
        Qent::DestroyImmediate(shown->gameObject());
    }
    // A store list with one link only gives that link, without reading past it.
    config->storeLinks = {"https://qentgame.example/store"};
    Qent::Application::SetPlatform(Qent::RuntimePlatform::Android);
    auto e = Entry(3, 0, 0);
    e.urls.clear();
    e.isStoreRate = true;
    scheduler->configs = {e};
    scheduler->ShowPopup(0);
    // The link is also written into the scheduler's own entry, so that is where the test looks for
    // it.
    EXPECT_EQ(scheduler->configs[0].urls, std::vector<std::string>{"https://qentgame.example/store"});
}

TEST_F(RatePopupTest, TheButtonOpensTheLinkOnceRecordsTheVersionAndCloses) {
    SetPlays(6);
    scheduler->configs = {Entry(3, 5, 10)};
    // Version 4 makes the recorded value distinct: a followed link is stored as -4 below.
    scheduler->configs[0].version = 4;
    Result();
    Frames(2);
    RatePopAdClick* click = Qent::FindObjectOfType<RatePopAdClick>();
    ASSERT_NE(click, nullptr);
    // Both taps come in the same frame, before the closing pop-up is gone, so the click handler
    // itself has to ignore the second.
    click->buttons[0]->onClick.Invoke();
    click->buttons[0]->onClick.Invoke();
    const auto urls = Qent::Application::urlRequests();
    ASSERT_EQ(urls.size(), 1u) << "a second tap while closing opens nothing";
    EXPECT_EQ(urls[0].url, "https://qentgame.example/rate");
    EXPECT_EQ(Stored(), "1,6,-4,");
    Frames(20);  // 0.25 s
    EXPECT_EQ(Qent::FindObjectOfType<RatePopAdClick>(), nullptr);
}

TEST_F(RatePopupTest, AShortLinkOnlyClosesThePopup) {
    for (const char* link : {"", "x"}) {
        SetPlays(6);
        // The pass before left a showing at 6 plays in the store. Without this the second link
        // would find a gap of 0 plays and no pop-up would be made.
        PlayerPrefs::DeleteKey("RatePopAdData_rate");
        auto e = Entry(3, 5, 10);
        e.urls = {link};
        scheduler->configs = {e};
        Result();
        Frames(2);
        RatePopAdClick* click = Qent::FindObjectOfType<RatePopAdClick>();
        ASSERT_NE(click, nullptr) << link;
        click->OnClick();
        Frames(20);
        EXPECT_EQ(Qent::FindObjectOfType<RatePopAdClick>(), nullptr) << link;
        EXPECT_TRUE(Qent::Application::urlRequests().empty()) << link;
        // The showing is counted, but the last counter stays 0: a link too short to open does not
        // count as followed, so the entry may come back later.
        EXPECT_EQ(Stored(), "1,6,0,") << link;
    }
}

// One kind of entry movement, with the offset at which the panel should begin and whether it also
// grows from a smaller scale.
struct EntryCase {
    int animation;
    Qent::Vector2 start;  // anchored position right after the pop-up starts
    bool zooms;
};

class EntryAnimation : public RatePopupTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryAnimation, StartsOffScreenAndSettlesInTheMiddle) {
    const EntryCase c = GetParam();
    SetPlays(6);
    auto e = Entry(3, 5, 10);
    e.popPrefab = popup.Make(c.animation);
    scheduler->configs = {e};
    Result();
    RatePopAdClick* click = Qent::FindObjectOfType<RatePopAdClick>();
    ASSERT_NE(click, nullptr);
    Qent::RectTransform* panel = click->panel.Get();
    // Sets the resting place before Start runs in the next frame; the movement begins away from it
    // and must end exactly there.
    panel->SetAnchoredPosition(Qent::Vector2(0, 0));
    Frames(1);  // Start, and the first step of the tween
    // The tween has already made a step by now, so the position may be up to 150 units away from
    // the start value.
    EXPECT_NEAR(panel->anchoredPosition().x, c.start.x, 150.0f);
    EXPECT_NEAR(panel->anchoredPosition().y, c.start.y, 150.0f);
    if (c.zooms) {
        EXPECT_LT(panel->localScale().x, 0.9f);
    }
    Frames(40);
    EXPECT_EQ(panel->anchoredPosition(), Qent::Vector2(0, 0));
    EXPECT_EQ(panel->localScale(), Qent::Vector3(1, 1, 1));
}

// Kinds 0 to 3 come from above, the right, below and the left. Kind 5 stays in the middle and
// zooms, and 9 stands for a number without any movement, which simply appears in place.
INSTANTIATE_TEST_SUITE_P(Kinds, EntryAnimation,
                         ::testing::Values(EntryCase{0, {0, 1024}, false}, EntryCase{1, {1024, 0}, false},
                                           EntryCase{2, {0, -1024}, false}, EntryCase{3, {-1024, 0}, false},
                                           EntryCase{5, {0, 0}, true}, EntryCase{9, {0, 0}, false}));

// The main scene's rating request over a real result: shown once enough plays are counted, and the
// bot answers it "later" and plays on.
TEST_F(RatePopupTest, TheMainSceneAsksForARatingAfterSixPlaysAndThePlayGoesOn) {
    // The fixture's scheduler is removed so that the pop-up seen here can only come from the
    // scenes loaded below.
    Qent::DestroyImmediate(scheduler->gameObject());
    SetPlays(6);
    PlayerPrefs::Save();
    RegisterResources();
    RegisterScenes();
    ASSERT_TRUE(InstallAutoplay());
    AutoplayBot* bot = Qent::FindObjectOfType<AutoplayBot>();
    ASSERT_NE(bot, nullptr);
    // Otherwise the bot would end the app after its rounds, before the checks below are done.
    bot->quitWhenDone = false;
    bot->roundsToWin = 2;
    Qent::SceneManager::LoadScene("IntroScene");
    bool seen = false;
    // The number of frames is limited, so a bot that gets stuck behind the pop-up fails the test
    // instead of running on. The pop-up is looked for after each step because it is gone again
    // once answered.
    for (int i = 0; i < 20000 && bot->roundsWon < 2; ++i) {
        engine->Step();
        if (Qent::FindObjectOfType<RatePopAdClick>()) seen = true;
    }
    EXPECT_TRUE(seen);
    EXPECT_EQ(bot->roundsWon, 2) << bot->status;
    // Shown once, at 6 plays. Answering "later" leaves the last counter at 0, unlike following the
    // link.
    EXPECT_EQ(Stored(), "1,6,0,");
    EXPECT_TRUE(Qent::Application::urlRequests().empty()) << "later opens nothing";
}

}  // namespace
}  // namespace QentGame::Testing
