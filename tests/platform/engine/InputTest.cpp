/*
 * Checks how raw events given to InputFeed become the per-frame state read through Input. Events
 * wait in a queue until Input::BeginFrame turns them into buttons, touches, keys, axes and text,
 * so a test feeds events, begins a frame and then reads. Edges such as down and up last one frame,
 * and a press and release that arrive together are spread over two. No engine is involved.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/engine/Input.h"

using namespace Qent;

namespace {

class InputTest : public ::testing::Test {
protected:
    // Input state is static and would leak from one test into the next, so it is cleared on both
    // sides.
    void SetUp() override { Input::ResetForTests(); }
    void TearDown() override { Input::ResetForTests(); }

    // What a game sees of the left button and the first touch in one frame, gathered so that a
    // sequence of frames can be written as a table.
    struct Frame {
        bool down, held, up;
        int touches;
        TouchPhase phase;
    };
    static Frame Snapshot() {
        // GetTouch(0) is called even when there is no touch; that is allowed and gives a touch
        // whose fingerId is -1.
        return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                Input::touchCount(), Input::GetTouch(0).phase};
    }
    static void ExpectFrame(const Frame& want, const char* what) {
        const Frame got = Snapshot();
        EXPECT_EQ(got.down, want.down) << what;
        EXPECT_EQ(got.held, want.held) << what;
        EXPECT_EQ(got.up, want.up) << what;
        EXPECT_EQ(got.touches, want.touches) << what;
        // Without a touch the phase means nothing, so the Canceled in the "after" row is not
        // compared.
        if (want.touches) {
            EXPECT_EQ(static_cast<int>(got.phase), static_cast<int>(want.phase)) << what;
        }
    }
};

TEST_F(InputTest, NothingHappensBeforeTheFrame) {
    InputFeed::PointerDown(5, 5);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 0);
    // The event is counted as waiting but has no effect on what Input reports until BeginFrame.
    EXPECT_EQ(InputFeed::pending(), 1u);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(InputFeed::pending(), 0u);
}

TEST_F(InputTest, QuickClickIsSeenAsDownThenUp) {
    InputFeed::PointerDown(100, 200);
    InputFeed::PointerUp(100, 200);
    // Both events are queued before the first frame. Applied together, they would leave the button
    // up again before anyone could see the press, so the release waits for the second frame. The
    // touch is still counted there, as Ended, and vanishes in the third.
    const struct Step {
        Frame want;
        const char* what;
    } steps[] = {
        {{true, true, false, 1, TouchPhase::Began}, "press frame"},
        {{false, false, true, 1, TouchPhase::Ended}, "release frame"},
        {{false, false, false, 0, TouchPhase::Canceled}, "after"},
    };
    for (const auto& s : steps) {
        Input::BeginFrame();
        ExpectFrame(s.want, s.what);
    }
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));  // the pointer stays where it was
}

TEST_F(InputTest, DoubleClickInOneBatchKeepsEveryEdge) {
    for (int i = 0; i < 2; ++i) {
        InputFeed::PointerDown(1, 1);
        InputFeed::PointerUp(1, 1);
    }
    int downs = 0, ups = 0;
    // Four edges need four frames; the two extra frames show that no edge is repeated once the
    // queue is empty.
    for (int f = 0; f < 6; ++f) {
        Input::BeginFrame();
        downs += Input::GetMouseButtonDown(0);
        ups += Input::GetMouseButtonUp(0);
        // Down and up in one frame would hide their order from the game.
        EXPECT_FALSE(Input::GetMouseButtonDown(0) && Input::GetMouseButtonUp(0));
    }
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2);
}

TEST_F(InputTest, DragMovesTheTouchAndTheMouseAxes) {
    InputFeed::PointerDown(10, 10);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "a press is a jump, not a drag";
    InputFeed::PointerMove(15, 12);
    InputFeed::PointerMove(20, 15);
    Input::BeginFrame();
    const Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(static_cast<int>(t.phase), static_cast<int>(TouchPhase::Moved));
    EXPECT_EQ(t.position, Vector2(20, 15));
    // Both moves fall in one frame and are merged: from (10, 10) to (20, 15) is a delta of (10,
    // 5).
    EXPECT_EQ(t.deltaPosition, Vector2(10, 5));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 10 * Input::kMouseSensitivity);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 5 * Input::kMouseSensitivity);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Input::BeginFrame();
    // A frame without events keeps the touch but turns it Stationary and clears the axes.
    EXPECT_EQ(static_cast<int>(Input::GetTouch(0).phase), static_cast<int>(TouchPhase::Stationary));
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    InputFeed::PointerUp(25, 15);
    Input::BeginFrame();
    EXPECT_EQ(static_cast<int>(Input::GetTouch(0).phase), static_cast<int>(TouchPhase::Ended));
    // The release came at a new place, so the ended touch reports that position and not the last
    // move.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(25, 15));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, HoverAndOtherButtonsMakeNoTouch) {
    // Neither a move with no button held nor a press of button 1 may create a touch; only button 0
    // stands for a finger.
    InputFeed::PointerMove(3, 4);
    InputFeed::PointerDown(3, 4, 1);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(7));  // out of range reads false
    // An index with no touch behind it, negative ones included, gives fingerId -1, so callers can
    // test for that.
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_EQ(Input::GetTouch(-1).fingerId, -1);
    EXPECT_TRUE(Input::touches().empty());
}

TEST_F(InputTest, CancelEndsTheTouch) {
    InputFeed::PointerDown(1, 1);
    Input::BeginFrame();
    InputFeed::PointerCancel();
    Input::BeginFrame();
    // A cancelled touch stays visible for one frame, like a released one, but its phase tells the
    // game not to treat it as a completed tap.
    EXPECT_EQ(static_cast<int>(Input::GetTouch(0).phase), static_cast<int>(TouchPhase::Canceled));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, KeysWithEdgesRepeatAndBack) {
    // One Back call supplies both press and release of Escape, seen in two successive frames.
    InputFeed::Back();
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

    InputFeed::Key(KeyCode::A, true);
    Input::BeginFrame();
    InputFeed::Key(KeyCode::A, true);  // auto-repeat while held
    Input::BeginFrame();
    // A repeated key-down for a key already held is not a new press; the key simply stays held.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    InputFeed::Key(KeyCode::RightArrow, true);
    InputFeed::Key(KeyCode::UpArrow, true);
    Input::BeginFrame();
    // A is still held and counts -1, the right arrow +1, so opposite keys cancel to zero.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    InputFeed::Key(KeyCode::Count, true);  // not a key: ignored
    InputFeed::Key(KeyCode::None, true);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
    InputFeed::Text("h\xC3\xA9");
    InputFeed::Text("!");
    Input::BeginFrame();
    // Pieces fed before one frame are joined in order, and multi-byte UTF-8 passes through
    // unchanged.
    EXPECT_EQ(Input::inputString(), "h\xC3\xA9!");
    Input::BeginFrame();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, ScrollAndUnknownAxes) {
    InputFeed::Scroll(1.5f);
    InputFeed::Scroll(-0.5f);
    Input::BeginFrame();
    // Scroll events within a frame add up: 1.5 - 0.5 = 1.0.
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 1.0f);
    LogCapture log;
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    // The unknown axis is asked for twice but warned about once, so a call made each frame does
    // not flood the log.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(InputTest, QueueIsBounded) {
    for (int i = 0; i < 10000; ++i) InputFeed::PointerMove(static_cast<float>(i), 0);
    // Of 10000 events at most 4096 stay queued, which limits growth when no frame is begun for a
    // long time.
    EXPECT_LE(InputFeed::pending(), 4096u);
    Input::BeginFrame();
    EXPECT_EQ(Input::mousePosition().x, 9999.0f);  // the newest events are the ones kept
}

}  // namespace
