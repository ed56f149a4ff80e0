/*
 * Checks a single peer record on its own, with no device or socket: its starting values, the name
 * it shows and when it counts as gone. A name of "#" or "" becomes a guest name built from the
 * index, padded to two digits. Another name is shown bare when signedIn is 1 and with one leading
 * "#" otherwise.
 */
#include <gtest/gtest.h>

#include "net/PeerRecord.h"

using namespace QentGame;

namespace {

TEST(PeerRecord, FreshRecordHasTheInitialValues) {
    const PeerRecord r;
    EXPECT_EQ(r.index, 0);
    EXPECT_EQ(r.address, "");
    EXPECT_EQ(r.signedIn, 0);
    EXPECT_EQ(r.name, "#");
    EXPECT_EQ(r.lastHeard, 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.avatar);
    EXPECT_EQ(r.roundScore, 0);
    EXPECT_EQ(r.lastSequence, 0);
    EXPECT_EQ(r.lastStep, 0.f);
    EXPECT_FALSE(r.IsGone());
    EXPECT_EQ(r.DisplayName(), "#Guest 00");
}

TEST(PeerRecord, DisplayName) {
    struct Case {
        int index;
        const char* name;
        int signedIn;
        const char* shown;
    } cases[] = {
        {0, "#", 0, "#Guest 00"},    {3, "#", 1, "#Guest 03"}, {12, "#", 0, "#Guest 12"},
        {123, "#", 0, "#Guest 123"}, {5, "", 1, "#Guest 05"},  // an info text with nothing after the comma
        {1, "Anna", 1, "Anna"},      {1, "Anna", 0, "#Anna"},  {1, "Anna", 2, "#Anna"},
        {4, "#Bo", 1, "#Bo"},
    };
    for (const auto& c : cases) {
        PeerRecord r;
        r.index = c.index;
        r.name = c.name;
        // Just the value 1 counts as signed in: "Anna" with 2 shows as "#Anna", the same as with
        // 0.
        r.signedIn = c.signedIn;
        EXPECT_EQ(r.DisplayName(), c.shown) << c.index << " " << c.name << " " << c.signedIn;
    }
}

TEST(PeerRecord, GuestNumberFollowsTheIndexFieldNotThePosition) {
    std::vector<PeerRecord> peers(3);
    for (int i = 0; i < 3; ++i) peers[i].index = i;
    peers.erase(peers.begin());  // entry 2 now sits at position 1
    EXPECT_EQ(peers[1].DisplayName(), "#Guest 02");
}

TEST(PeerRecord, GoneIsStatusMinusTen) {
    PeerRecord r;
    // A negative status alone is not enough.
    r.status = -9;
    EXPECT_FALSE(r.IsGone());
    r.status = PeerRecord::kStatusGone;
    EXPECT_TRUE(r.IsGone());
}

}  // namespace
