/*
 * Checks modal dialogs from two sides: through the static NativePopup calls and through the UI
 * objects built for them, tapped by simulated pointer input. Show queues a dialog with its
 * callback, and a button press, an Answer or a Dismiss closes it and reports one number back. Open
 * dialogs stack, with the newest on top, and a record of each request outlives its dialog. Frames
 * must run between showing and tapping, and two tests manage the engine's lifetime themselves to
 * cover having none and losing one.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "platform/core/Log.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/PlatformRuntime.h"
#include "platform/services/ServiceUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

using namespace Qent;
using QentTest::ServicesTest;

namespace {

class NativePopupTest : public ServicesTest {
public:
    std::vector<int> results;
    // Gathers the reported numbers: a button index from 0, or kDismissed when no button was
    // chosen.
    std::function<void(int)> Collect() {
        return [this](int b) { results.push_back(b); };
    }
    // The n-th open dialog's object, bottom first.
    static GameObject* Dialog(int n = 0) {
        Transform* canvas = ServiceUI::OverlayCanvas()->transform();
        int seen = 0;
        for (int i = 0; i < canvas->childCount(); ++i) {
            GameObject* go = canvas->GetChild(i)->gameObject();
            if (go->name == "NativePopup" && !IsDestroyed(go) && seen++ == n) return go;
        }
        return nullptr;
    }
    // Accepts a null dialog and returns null for a button that does not exist, which lets tests
    // check for absence as well as presence.
    static GameObject* ButtonOf(GameObject* dialog, int i) {
        Transform* t = dialog ? dialog->transform()->Find("Box/Button" + std::to_string(i)) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
};

TEST_F(NativePopupTest, KeepsOneOrTwoButtonsWithTheDefaultWhenNoneIsGiven) {
    struct Case {
        std::vector<std::string> given;
        std::vector<std::string> shown;
    };
    // An empty list gets a single OK, and anything past the second button is cut off.
    const Case cases[] = {
        {{}, {"OK"}},
        {{"Close"}, {"Close"}},
        {{"Yes", "No"}, {"Yes", "No"}},
        {{"A", "B", "C"}, {"A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.size());
        NativePopup::Show("Title", "Message", c.given);
        Frames(1);
        ASSERT_NE(NativePopup::Top(), nullptr);
        EXPECT_EQ(NativePopup::Top()->buttons, c.shown);
        GameObject* dialog = Dialog();
        for (size_t i = 0; i < c.shown.size(); ++i) {
            GameObject* b = ButtonOf(dialog, static_cast<int>(i));
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->transform()->Find("Label")->gameObject()->GetComponent<Text>()->text, c.shown[i]);
        }
        // The first index past the shown buttons must be missing; for A, B, C that is Button2.
        EXPECT_EQ(ButtonOf(dialog, static_cast<int>(c.shown.size())), nullptr);
        // Without this the next case would inspect the old dialog, since Dialog() takes the bottom
        // one.
        EXPECT_TRUE(NativePopup::Dismiss());
        Frames(1);
    }
    EXPECT_FALSE(NativePopup::IsOpen());
}

TEST_F(NativePopupTest, PressingAButtonReportsItsIndexOnceAndCloses) {
    for (int pressed : {0, 1}) {
        results.clear();
        int id = NativePopup::Show("Error", "Service is 404!", {"Retry", "Cancel"}, Collect());
        Frames(1);
        Tap(ButtonOf(Dialog(), pressed));
        EXPECT_EQ(results, std::vector<int>{pressed});
        EXPECT_FALSE(NativePopup::IsOpen());
        EXPECT_EQ(NativePopup::Records().back().id, id);
        EXPECT_EQ(NativePopup::Records().back().answer, pressed);
        EXPECT_EQ(NativePopup::Records().back().title, "Error");
        EXPECT_EQ(NativePopup::Records().back().message, "Service is 404!");
        // An answered id is spent: a second answer is refused and the callback does not run again.
        EXPECT_FALSE(NativePopup::AnswerDialog(id, pressed)) << "answered already";
        EXPECT_EQ(results.size(), 1u);
        Frames(1);
        EXPECT_EQ(Dialog(), nullptr);
    }
}

TEST_F(NativePopupTest, BlocksThePointerForTheGameBelow) {
    auto* gameCanvas = GameObject::CreateUI("GameCanvas")->AddComponent<Canvas>();
    // The panel fills the game canvas, so a tap at (20, 20) hits it. The first tap proves that the
    // button works before a dialog covers it; otherwise an unchanged count would mean nothing.
    Image* face = ServiceUI::FullPanel(gameCanvas->transform(), "GameButton", Color::white);
    int gameClicks = 0;
    face->gameObject()->AddComponent<Button>()->onClick.Add([&] { ++gameClicks; });
    Frames(1);
    TapAt(Vector2(20, 20));
    ASSERT_EQ(gameClicks, 1);

    NativePopup::Show("", "Can't Create Room!", {});
    Frames(1);
    TapAt(Vector2(20, 20));
    EXPECT_EQ(gameClicks, 1);
    EXPECT_TRUE(NativePopup::IsOpen()) << "a press outside the box does not close it";
    EXPECT_EQ(Dialog()->transform()->Find("Box/Title"), nullptr) << "no title row without a title";
    // The empty button list above became one OK button, so index 0 is a valid answer.
    NativePopup::Answer(0);
    Frames(1);
    TapAt(Vector2(20, 20));
    EXPECT_EQ(gameClicks, 2);
}

TEST_F(NativePopupTest, StackedDialogsAnswerFromTheTop) {
    std::vector<std::string> order;
    NativePopup::Show("", "first", {"A", "B"}, [&](int b) { order.push_back("first " + std::to_string(b)); });
    NativePopup::Show("", "second", {"A", "B"},
                      [&](int b) { order.push_back("second " + std::to_string(b)); });
    Frames(1);
    EXPECT_EQ(NativePopup::openCount(), 2);
    EXPECT_EQ(NativePopup::Top()->message, "second");
    // Refused indexes leave the stack as it was, which the tap on the second dialog below depends
    // on.
    EXPECT_FALSE(NativePopup::Answer(2)) << "no third button";
    EXPECT_FALSE(NativePopup::Answer(-5));
    // Dialog counts from the bottom, so 1 is the top dialog here, and its button 1 gives "second
    // 1". Dismiss then closes the remaining one with -1, and a further Dismiss finds nothing to
    // close.
    Tap(ButtonOf(Dialog(1), 1));
    EXPECT_TRUE(NativePopup::Dismiss());
    EXPECT_FALSE(NativePopup::Dismiss());
    EXPECT_EQ(order, (std::vector<std::string>{"second 1", "first -1"}));
}

TEST_F(NativePopupTest, ACallbackMayOpenTheNextDialog) {
    // The new dialog opens while the first is still being answered, so closing the first must not
    // take the second with it.
    NativePopup::Show("", "one", {}, [&](int) { NativePopup::Show("", "two", {}, Collect()); });
    NativePopup::Answer(0);
    ASSERT_TRUE(NativePopup::IsOpen());
    EXPECT_EQ(NativePopup::Top()->message, "two");
    Frames(1);
    Tap(ButtonOf(Dialog(), 0));
    EXPECT_EQ(results, std::vector<int>{0});
}

TEST_F(NativePopupTest, ScriptedAnswerClosesDialogsOnTheNextFrame) {
    // The scripted answer waits for a frame, so code that runs right after Show still sees the
    // dialog open. Index 1 picks "No".
    NativePopup::Script().autoAnswer = 1;
    NativePopup::Show("", "Can't Create Room!", {"Yes", "No"}, Collect());
    EXPECT_TRUE(NativePopup::IsOpen());
    Frames(1);
    EXPECT_EQ(results, std::vector<int>{1});
    EXPECT_FALSE(NativePopup::IsOpen());
}

TEST_F(NativePopupTest, RemovedDialogReportsDismissedOnTheNextFrame) {
    NativePopup::Show("", "gone", {"A", "B"}, Collect());
    Frames(1);
    // Destroys the dialog's object directly, without going through NativePopup. The dialog must
    // stop counting as open, and its caller must still get an answer, or it would wait forever.
    Destroy(Dialog());
    Frames(1);
    EXPECT_FALSE(NativePopup::IsOpen());
    Frames(1);
    EXPECT_EQ(results, std::vector<int>{NativePopup::kDismissed});
    EXPECT_EQ(NativePopup::Records().back().answer, NativePopup::kDismissed);
}

TEST(NativePopupRun, WithoutAnEngineRequestsAreRecordedAndNothingBreaks) {
    QentTest::ResetServices();
    LogCapture capture;
    NativePopup::Show("Error", "Service is 404!", {});
    EXPECT_FALSE(NativePopup::IsOpen());
    ASSERT_EQ(NativePopup::Records().size(), 1u);
    // With no engine there is nothing to draw the dialog on, so the request stays pending in the
    // records.
    EXPECT_EQ(NativePopup::Records()[0].answer, NativePopup::kPending);
    // These calls mainly have to return without crashing; showing a rewarded video also has to
    // report failure.
    Adverts::Script().useOverlay = true;
    Adverts::ShowBanner(BannerPosition::Bottom);
    Adverts::LoadRewardedVideo();
    EXPECT_FALSE(Adverts::ShowRewardedVideo());
    GameServices::ShowLeaderboardUI();
    QentTest::ResetServices();
}

// The callback must not run during engine teardown or later, when the second engine refuses
// Answer(0). The counter is declared outside the inner scope because the callback refers to it
// until the first engine is gone.
TEST(NativePopupRun, AnOpenDialogEndsSilentlyWithTheEngine) {
    QentTest::ResetServices();
    int calls = 0;
    {
        Engine engine(QentTest::TestOptions());
        PlatformRuntime::Install(engine);
        NativePopup::Show("", "left open", {}, [&](int) { ++calls; });
        engine.RunFrames(1);
    }
    Engine engine(QentTest::TestOptions());
    PlatformRuntime::Install(engine);
    EXPECT_FALSE(NativePopup::IsOpen());
    EXPECT_FALSE(NativePopup::Answer(0));
    EXPECT_EQ(calls, 0);
    QentTest::ResetServices();
}

}  // namespace
