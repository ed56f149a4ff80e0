// Floods of requests that cost their sender nothing: "101A" opens a room and "000" starts a search without
// any handshake, so a sender that forges its source can send them from a new address every time. Real players
// must still be served, and what nobody follows up must not hold the tables for long.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/protocol/ServiceReply.h"
#include "net/protocol/ServiceRequest.h"
#include "roomservice/RoomService.h"

using namespace QentGame;

namespace {

constexpr const char* kSalt = "TestSalt123";

// The i-th forged source: each from a /24 block of its own, so that no share per address or block applies.
PeerAddress Forged(int i) {
    return PeerAddress{0x0D000001u + (static_cast<uint32_t>(i) << 8), 40000};
}

PeerAddress Player(int n) {
    return PeerAddress{0x0A000000u + static_cast<uint32_t>(n), static_cast<uint16_t>(12000 + n)};
}

class FloodFixture : public ::testing::Test {
protected:
    static RoomServiceConfig SmallTables() {
        RoomServiceConfig c;
        c.salt = kSalt;
        c.maxRooms = 200;
        c.maxQueued = 200;
        return c;
    }

    // The reply to `from` (the first, when there are several); "" when there is none.
    std::string Ask(RoomService& service, const PeerAddress& from, const std::string& request, char mode) {
        std::vector<Outgoing> out;
        nonce_ = nonce_ >= ServiceRequest::kNonceMax ? ServiceRequest::kNonceMin : nonce_ + 1;
        service.Handle(ServiceRequest::Build(kSalt, nonce_, mode, from.Dotted(), from.port, request), from,
                       now_, out);
        for (const auto& o : out) {
            if (o.to == from) return std::string(o.Bytes());
        }
        return "";
    }
    std::string CreateRoom(RoomService& service, const PeerAddress& owner) {
        EXPECT_EQ(Ask(service, owner, "100", '1'), "100");
        const std::string created = Ask(service, owner, "101A", '1');
        const auto room = created.rfind("102", 0) == 0 ? RoomCreated::Parse(created.substr(3)) : std::nullopt;
        return room ? room->roomId : "";
    }

    double now_ = 1000.0;
    int nonce_ = ServiceRequest::kNonceMin;
};

// Whichever of the two requests floods the service, from many times more sources than its tables hold, a
// room opens and is joined, two players are paired, and neither a joined room nor the player waiting for a
// partner is pushed out by the flood.
TEST_F(FloodFixture, RealPlayersAreServedThroughAForgedFlood) {
    struct Flood {
        const char* request;
        char mode;
    } floods[] = {{"101A", '1'}, {"000", '0'}};
    for (const auto& f : floods) {
        SCOPED_TRACE(f.request);
        RoomService service(SmallTables(), 11);
        int forged = 0;
        auto flood = [&](int count) {
            for (int end = forged + count; forged < end; ++forged)
                Ask(service, Forged(forged), f.request, f.mode);
        };
        flood(1000);
        const auto filled = service.Stats();
        EXPECT_EQ(std::max(filled.rooms, filled.queued), 200u);  // the flood did fill its table

        const std::string id = CreateRoom(service, Player(1));
        ASSERT_FALSE(id.empty());
        EXPECT_EQ(Ask(service, Player(2), "110" + id, '1'), "110" + Player(1).Text());
        EXPECT_EQ(Ask(service, Player(3), "000", '0'), "001");
        EXPECT_EQ(Ask(service, Player(3), "001A", '0'), "002");

        flood(1000);
        EXPECT_EQ(Ask(service, Player(4), "110" + id, '1'), "110" + Player(1).Text());
        EXPECT_EQ(Ask(service, Player(5), "000", '0'), "001");
        EXPECT_EQ(Ask(service, Player(5), "001A", '0').substr(0, 3), "004");
        const auto s = service.Stats();
        EXPECT_LE(s.rooms, 200u);
        EXPECT_LE(s.queued, 200u);
    }
}

// While the table is more than its pressure share full, a room nobody has joined closes once the short
// timeout has passed, oldest first, until the pressure is gone; below that share, and for a joined room,
// only the idle timeout counts.
TEST_F(FloodFixture, RoomsNobodyJoinedCloseEarlyUnderPressure) {
    RoomServiceConfig c = SmallTables();
    c.maxRooms = 20;
    c.roomPressureShare = 0.5;
    c.unjoinedRoomTimeout = 60.0;
    struct Case {
        int unjoined;  // beside one joined room
        bool pressure;
    } cases[] = {{9, false}, {19, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.unjoined);
        RoomService service(c, 5);
        const double start = now_;
        const std::string joined = CreateRoom(service, Player(1));
        ASSERT_EQ(Ask(service, Player(2), "110" + joined, '1').substr(0, 3), "110");
        std::vector<std::string> ids;
        for (int i = 0; i < k.unjoined; ++i) ids.push_back(CreateRoom(service, Player(10 + i)));
        const size_t open = static_cast<size_t>(k.unjoined) + 1;

        now_ += 59.0;
        service.Sweep(now_);
        EXPECT_EQ(service.Stats().rooms, open);
        now_ += 2.0;
        service.Sweep(now_);
        if (k.pressure) {
            EXPECT_EQ(service.Stats().rooms, 10u);  // back to the pressure share, no further
            EXPECT_EQ(Ask(service, Player(3), "110" + ids.front(), '1'), "111");
        } else {
            EXPECT_EQ(service.Stats().rooms, open);
        }
        EXPECT_EQ(Ask(service, Player(3), "110" + ids.back(), '1').substr(0, 3), "110");
        EXPECT_EQ(Ask(service, Player(4), "110" + joined, '1').substr(0, 3), "110");
        now_ = start;
    }
}

}  // namespace
