/*
 * Checks how written screenshot requests become schedule entries and when those entries come due.
 * A request names a frame, or an object with an optional delay; parsing fills an Entry and hands
 * back an error only on failure. The schedule is then asked frame by frame, in rising order, and
 * calls back to learn whether an object is shown. The last test reaches it through command-line
 * flags.
 */
#include "platform/desktop/CaptureSchedule.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/desktop/DesktopApp.h"

namespace Qent {
namespace {

TEST(CaptureSchedule, ParsesSpecsAndRejectsBadOnes) {
    struct Case {
        bool on;
        const char* spec;
        bool ok;
        const char* file;
        int frame;
        const char* object;
        int delay;
    };
    // A frame spec splits at its first colon, so "1:c:/x.png" keeps the drive letter in the file
    // name. An object spec takes its delay after the last plus: "A+B+2" gives object "A+B" and
    // delay 2.
    const Case cases[] = {
        {false, "20:/tmp/a.png", true, "/tmp/a.png", 20, "", 0},
        {false, "1:c:/x.png", true, "c:/x.png", 1, "", 0},
        {false, "0:a.png", false, "", 0, "", 0},
        {false, "x:a.png", false, "", 0, "", 0},
        {false, "20:", false, "", 0, "", 0},
        {false, "20", false, "", 0, "", 0},
        {true, "NextButton+30:r.png", true, "r.png", 0, "NextButton", 30},
        {true, "PlayStream:f.png", true, "f.png", 0, "PlayStream", 0},
        {true, "A+B+2:f.png", true, "f.png", 0, "A+B", 2},
        {true, "+3:f.png", false, "", 0, "", 0},
        {true, "Ball+-1:f.png", false, "", 0, "", 0},
        {true, "Ball+x:f.png", false, "", 0, "", 0},
        {true, ":f.png", false, "", 0, "", 0},
    };
    for (const Case& c : cases) {
        CaptureSchedule::Entry e;
        const auto error = c.on ? CaptureSchedule::ParseOn(c.spec, e) : CaptureSchedule::ParseAt(c.spec, e);
        // A wrong verdict stops the test here, before the fields of a half-filled entry are
        // compared.
        ASSERT_EQ(!error.has_value(), c.ok) << c.spec << (error ? ": " + *error : "");
        if (!c.ok) continue;
        EXPECT_EQ(e.file, c.file) << c.spec;
        EXPECT_EQ(e.frame, c.frame) << c.spec;
        EXPECT_EQ(e.object, c.object) << c.spec;
        EXPECT_EQ(e.delay, c.delay) << c.spec;
    }
}

TEST(CaptureSchedule, ObjectTriggersNeedTwoFramesInARowThenWaitTheirDelay) {
    CaptureSchedule s;
    CaptureSchedule::Entry at, on;
    ASSERT_FALSE(CaptureSchedule::ParseAt("3:at.png", at));
    ASSERT_FALSE(CaptureSchedule::ParseOn("Panel+2:on.png", on));
    s.Add(at);
    s.Add(on);
    // Frame 1 starts a run that frame 2 breaks, so it must not count towards the pair at 4 and 5.
    // Frames 8 and 9 show that a taken entry does not fire again.
    std::set<int> shownAt = {1, 4, 5, 6, 7, 8, 9};  // frame 1 is a flash while the scene wakes
    std::vector<std::pair<int, std::string>> taken;
    for (int frame = 1; frame <= 12; ++frame) {
        for (const auto& f :
             s.Due(frame, [&](const std::string& name) { return name == "Panel" && shownAt.count(frame); }))
            taken.emplace_back(frame, f);
        if (frame == 2) {
            EXPECT_FALSE(s.HasTriggeredPending()) << "the flash was forgotten";
        }
        if (frame == 5) {
            EXPECT_TRUE(s.HasTriggeredPending());
        }
    }
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0], (std::pair<int, std::string>{3, "at.png"}));
    EXPECT_EQ(taken[1], (std::pair<int, std::string>{7, "on.png"}));  // seen at 4 and 5, then 2 frames
    EXPECT_TRUE(s.AllTaken());
    EXPECT_FALSE(s.HasTriggeredPending());
}

TEST(CaptureSchedule, WindowFlagsFillTheOptions) {
    DesktopOptions o;
    // ParseFlag reports trouble, so false means the value was accepted. The size 10x10 is well
    // formed but still refused, and the refused "b.png", which has no colon, adds no entry: two
    // captures remain.
    EXPECT_FALSE(DesktopApp::ParseFlag("--window-size", "720x1280", o));
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_TRUE(DesktopApp::ParseFlag("--window-size", "10x10", o));
    EXPECT_TRUE(DesktopApp::ParseFlag("--window-size", "720", o));
    EXPECT_FALSE(DesktopApp::ParseFlag("--screenshot-at", "5:a.png", o));
    EXPECT_FALSE(DesktopApp::ParseFlag("--screenshot-on", "X+1:b.png", o));
    EXPECT_TRUE(DesktopApp::ParseFlag("--screenshot-on", "b.png", o));
    EXPECT_EQ(o.captures.entries().size(), 2u);
    EXPECT_TRUE(DesktopApp::TakesFlag("--screenshot-on"));
    EXPECT_FALSE(DesktopApp::TakesFlag("--screenshot"));
}

}  // namespace
}  // namespace Qent
