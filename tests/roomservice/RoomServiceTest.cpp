#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "net/protocol/MatchSeed.h"
#include "net/protocol/RoomId.h"
#include "net/protocol/ServiceReply.h"
#include "net/protocol/ServiceRequest.h"
#include "roomservice/RoomService.h"

using namespace QentGame;

namespace {

constexpr const char* kSalt = "TestSalt123";

PeerAddress Device(int n) {
    return PeerAddress{0x0A000000u + static_cast<uint32_t>(n), static_cast<uint16_t>(12000 + n)};
}

// Drives the handler directly with a hand-held clock, as devices would through their socket.
class RoomServiceFixture : public ::testing::Test {
protected:
    static RoomServiceConfig TestConfig() {
        RoomServiceConfig c;
        c.salt = kSalt;
        return c;
    }
    RoomServiceFixture() : service_(TestConfig(), 1234) {}

    std::vector<Outgoing> SendRaw(const PeerAddress& from, const std::string& bytes) {
        std::vector<Outgoing> out;
        service_.Handle(bytes, from, now_, out);
        return out;
    }
    std::vector<Outgoing> Send(const PeerAddress& from, const std::string& request, char mode = '0') {
        return SendRaw(from, ServiceRequest::Build(kSalt, 100 + (nonce_++ % 899), mode, from.Dotted(),
                                                   from.port, request));
    }
    // The single reply to `from`, or "" when there is none or there are several.
    std::string ReplyTo(const std::vector<Outgoing>& out, const PeerAddress& to) {
        std::string found;
        int count = 0;
        for (const auto& o : out) {
            if (o.to == to) {
                found = std::string(o.Bytes());
                ++count;
            }
        }
        return count == 1 ? found : "";
    }
    std::string Ask(const PeerAddress& from, const std::string& request, char mode = '0') {
        const auto out = Send(from, request, mode);
        return ReplyTo(out, from);
    }
    // Runs a device through "000" and "001A"; returns the reply to its acknowledgement.
    std::string Queue(const PeerAddress& d) {
        EXPECT_EQ(Ask(d, "000"), "001");
        return Ask(d, "001A");
    }
    std::string CreateRoom(const PeerAddress& owner) {
        EXPECT_EQ(Ask(owner, "100", '1'), "100");
        const std::string created = Ask(owner, "101A", '1');
        const auto reply = ServiceReply::Parse(created);
        if (!reply || reply->code != "102") return "";
        const auto body = RoomCreated::Parse(reply->body);
        return body ? body->roomId : "";
    }

    // The first reply of another service (one with its own config) to a signed request.
    std::string FirstReply(RoomService& service, const PeerAddress& from, const std::string& request, char mode) {
        std::vector<Outgoing> out;
        service.Handle(ServiceRequest::Build(kSalt, 500, mode, from.Dotted(), from.port, request), from, now_,
                       out);
        return out.empty() ? std::string() : std::string(out.front().Bytes());
    }

    RoomService service_;
    double now_ = 1000.0;
    int nonce_ = 0;
};

TEST_F(RoomServiceFixture, TwoDevicesArePairedWithOneSeedAndOneList) {
    const PeerAddress a = Device(1), b = Device(2);
    EXPECT_EQ(Queue(a), "002");
    EXPECT_EQ(Ask(b, "000"), "001");
    const auto out = Send(b, "001A");
    ASSERT_EQ(out.size(), 2u);
    const auto ra = ServiceReply::Parse(ReplyTo(out, a));
    const auto rb = ServiceReply::Parse(ReplyTo(out, b));
    ASSERT_TRUE(ra && rb);
    EXPECT_EQ(ra->code, "004");
    EXPECT_EQ(rb->code, "004");
    const auto ma = MatchFound::Parse(ra->body);
    const auto mb = MatchFound::Parse(rb->body);
    ASSERT_TRUE(ma && mb);
    EXPECT_EQ(ma->hostIndex, 0);
    EXPECT_EQ(mb->hostIndex, 0);
    EXPECT_EQ(ma->seed, mb->seed);
    EXPECT_TRUE(MatchSeed::Parse(ma->seed));
    ASSERT_EQ(ma->peers.size(), 2u);
    ASSERT_EQ(mb->peers.size(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(ma->peers[i].address, mb->peers[i].address);
    // Each device's own index points at the address the service saw it send from.
    EXPECT_EQ(ma->peers[ma->selfIndex].address, a.Text());
    EXPECT_EQ(mb->peers[mb->selfIndex].address, b.Text());
    EXPECT_NE(ma->selfIndex, mb->selfIndex);
    EXPECT_EQ(service_.Stats().matchesFormed, 1u);
}

TEST_F(RoomServiceFixture, SeedsDifferBetweenMatches) {
    std::vector<std::string> seeds;
    for (int m = 0; m < 4; ++m) {
        Queue(Device(10 + 2 * m));
        const auto out = Send(Device(11 + 2 * m), "001A");
        seeds.push_back(MatchFound::Parse(ServiceReply::Parse(ReplyTo(out, Device(10 + 2 * m)))->body)->seed);
    }
    EXPECT_FALSE(seeds[0] == seeds[1] && seeds[1] == seeds[2] && seeds[2] == seeds[3]);
}

TEST_F(RoomServiceFixture, AQueuedDeviceKeepsGettingQueued) {
    const PeerAddress a = Device(1);
    EXPECT_EQ(Queue(a), "002");
    for (int i = 0; i < 10; ++i) {
        now_ += 2.0;
        EXPECT_EQ(Ask(a, "000"), "002") << i;
    }
    EXPECT_EQ(service_.Stats().queued, 1u);
}

TEST_F(RoomServiceFixture, RepeatedSearchWithoutAcknowledgementAlsoQueues) {
    const PeerAddress a = Device(1), b = Device(2);
    EXPECT_EQ(Ask(a, "000"), "001");
    EXPECT_EQ(Ask(a, "000"), "002");  // its "001" was lost
    // An acknowledgement from an unknown device queues it, and it pairs at once.
    EXPECT_EQ(Ask(b, "001A").substr(0, 3), "004");
    EXPECT_EQ(service_.Stats().matchesFormed, 1u);
}

TEST_F(RoomServiceFixture, AMemberWhoseReplyWasLostGetsItAgain) {
    const PeerAddress a = Device(1), b = Device(2);
    Queue(a);
    const auto out = Send(b, "000");
    ASSERT_EQ(ReplyTo(out, b), "001");
    const auto formed = Send(b, "001A");
    const std::string forA = ReplyTo(formed, a);
    const std::string forB = ReplyTo(formed, b);
    ASSERT_EQ(forA.substr(0, 3), "004");
    now_ += 2.0;
    EXPECT_EQ(Ask(a, "000"), forA);  // a never saw its "004" and asks on
    EXPECT_EQ(Ask(b, "001A"), forB);
    now_ += 4.0;  // 6 s after the match: a search now is a new one and starts afresh
    EXPECT_EQ(Ask(a, "000"), "001");
}

TEST_F(RoomServiceFixture, QueueEntriesExpireWhenTheDeviceStopsAsking) {
    const PeerAddress a = Device(1), b = Device(2);
    EXPECT_EQ(Queue(a), "002");
    now_ += 6.5;
    EXPECT_EQ(Queue(b), "002");  // a is gone, so b waits instead of being paired with it
    EXPECT_EQ(service_.Stats().matchesFormed, 0u);
    now_ += 2.0;
    service_.Sweep(now_);
    EXPECT_EQ(service_.Stats().queued, 1u);
    EXPECT_GE(service_.Stats().expiredQueue, 1u);
    now_ += 10.0;
    service_.Sweep(now_);
    EXPECT_EQ(service_.Stats().queued, 0u);
}

TEST_F(RoomServiceFixture, RoomCreateAndJoin) {
    const PeerAddress owner = Device(1), joiner = Device(2);
    const std::string id = CreateRoom(owner);
    ASSERT_FALSE(id.empty());
    EXPECT_TRUE(RoomId::IsSendable(id));
    const auto dot = id.find('.');
    EXPECT_EQ(id.find_first_not_of("0123456789."), std::string::npos);
    EXPECT_EQ(id.find('.', dot + 1), std::string::npos);

    const auto out = Send(joiner, "110" + id, '1');
    EXPECT_EQ(ReplyTo(out, joiner), "110" + owner.Text());
    EXPECT_EQ(ReplyTo(out, owner), "112" + joiner.Text());
    // A typed id with blanks around it still finds the room.
    EXPECT_EQ(Ask(Device(3), "110 " + id + " ", '1').substr(0, 3), "110");
}

TEST_F(RoomServiceFixture, CreatedRoomCarriesTheObservedAddress) {
    const PeerAddress owner = Device(7);
    Ask(owner, "100", '1');
    // The device reports a private address; the service answers with the one it saw.
    const auto out = SendRaw(owner, ServiceRequest::Build(kSalt, 555, '1', "192.168.0.2", 12128, "101A"));
    const auto created = RoomCreated::Parse(ServiceReply::Parse(ReplyTo(out, owner))->body);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->owner, owner);
}

TEST_F(RoomServiceFixture, JoinOfUnknownOrMalformedIdGets111) {
    CreateRoom(Device(1));
    for (const std::string& id :
         std::vector<std::string>{"12.000000", "", "abc", std::string(200, '1') + ".5", "\xC3\xA4.1"}) {
        EXPECT_EQ(Ask(Device(2), "110" + id, '1'), "111") << id;
    }
}

TEST_F(RoomServiceFixture, RoomIdsAreUniqueAmongLiveRooms) {
    std::set<std::string> ids;
    for (int i = 0; i < 300; ++i) ids.insert(CreateRoom(Device(100 + i)));
    EXPECT_EQ(ids.size(), 300u);
    EXPECT_FALSE(ids.count(""));
}

TEST_F(RoomServiceFixture, CreatingAgainReplacesTheOwnersRoom) {
    const PeerAddress owner = Device(1);
    const std::string first = CreateRoom(owner);
    const std::string second = CreateRoom(owner);
    EXPECT_NE(first, second);
    EXPECT_EQ(Ask(Device(2), "110" + first, '1'), "111");
    EXPECT_EQ(Ask(Device(2), "110" + second, '1').substr(0, 3), "110");
    EXPECT_EQ(service_.Stats().rooms, 1u);
}

TEST_F(RoomServiceFixture, IdleRoomsExpire) {
    const std::string id = CreateRoom(Device(1));
    now_ += 600.0;
    EXPECT_EQ(Ask(Device(2), "110" + id, '1').substr(0, 3), "110");  // the join keeps it alive
    now_ += 800.0;
    EXPECT_EQ(Ask(Device(3), "110" + id, '1').substr(0, 3), "110");
    now_ += 901.0;
    EXPECT_EQ(Ask(Device(4), "110" + id, '1'), "111");
    const std::string other = CreateRoom(Device(5));
    now_ += 901.0;
    service_.Sweep(now_);
    EXPECT_EQ(service_.Stats().rooms, 0u);
    EXPECT_EQ(Ask(Device(6), "110" + other, '1'), "111");
}

TEST_F(RoomServiceFixture, UnknownCodesGet000) {
    for (const std::string request :
         {"999", "", "00", "-10", "abc", "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"}) {
        EXPECT_EQ(Ask(Device(1), request), "000") << request;
    }
    EXPECT_EQ(service_.Stats().unknownCodes, 6u);
}

TEST_F(RoomServiceFixture, BadSignaturesAndBadBytesGetNoReply) {
    const PeerAddress d = Device(1);
    const std::string good = ServiceRequest::Build(kSalt, 321, '0', d.Dotted(), d.port, "000");
    std::string flipped = good;
    flipped[0] = flipped[0] == 'a' ? 'b' : 'a';
    const std::string wrongSalt = ServiceRequest::Build("OtherSalt00", 321, '0', d.Dotted(), d.port, "000");
    const size_t frame = ServiceRequest::Build(kSalt, 321, '1', d.Dotted(), d.port, "110").size();
    const std::string signed1024 =
        ServiceRequest::Build(kSalt, 321, '1', d.Dotted(), d.port, "110" + std::string(1024 - frame, '9'));
    const std::string cases[] = {
        "",
        "0",
        flipped,
        wrongSalt,
        good + "\xFF",
        good.substr(0, 40),
        std::string(1025, '0'),
        signed1024 + "9",
        std::string(5000, '\xFF'),
        "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC",
        std::string(29, 'a') + "123" + "0&1.2.3.4&99999999999999999999999999&000",
    };
    for (const auto& bytes : cases) EXPECT_TRUE(SendRaw(d, bytes).empty()) << bytes.size();
    const auto s = service_.Stats();
    EXPECT_EQ(s.replies, 0u);
    EXPECT_EQ(s.droppedSignature, 2u);
    EXPECT_EQ(s.queued, 0u);
    // The limit itself is allowed through.
    ASSERT_EQ(signed1024.size(), 1024u);
    EXPECT_EQ(ReplyTo(SendRaw(d, signed1024), d), "111");
}

// A full table answers "-98" when what fills it has shown it hears the service: rooms someone joined, the
// device waiting for a partner. (Rooms and searches nobody followed up give way instead; see FloodTest.)
TEST_F(RoomServiceFixture, CapsAnswer98WhenFull) {
    RoomServiceConfig c;
    c.salt = kSalt;
    c.maxQueued = 1;
    c.maxRooms = 2;
    c.maxRoomMembers = 2;
    RoomService small(c, 9);
    auto ask = [&](const PeerAddress& from, const std::string& request, char mode) {
        return FirstReply(small, from, request, mode);
    };
    EXPECT_EQ(ask(Device(0), "000", '0'), "001");
    EXPECT_EQ(ask(Device(0), "001A", '0'), "002");
    EXPECT_EQ(ask(Device(3), "000", '0'), "-98");

    const std::string first = ask(Device(20), "101A", '1');
    const std::string second = ask(Device(21), "101A", '1');
    ASSERT_EQ(first.substr(0, 3), "102");
    ASSERT_EQ(second.substr(0, 3), "102");
    const std::string firstId = RoomCreated::Parse(first.substr(3))->roomId;
    const std::string id = RoomCreated::Parse(second.substr(3))->roomId;
    EXPECT_EQ(ask(Device(29), "110" + firstId, '1').substr(0, 3), "110");
    EXPECT_EQ(ask(Device(30), "110" + id, '1').substr(0, 3), "110");
    EXPECT_EQ(ask(Device(22), "100", '1'), "-98");
    EXPECT_EQ(ask(Device(22), "101A", '1'), "-98");
    EXPECT_EQ(ask(Device(20), "100", '1'), "100");  // an owner may always renew its own room

    EXPECT_EQ(ask(Device(31), "110" + id, '1').substr(0, 3), "110");
    EXPECT_EQ(ask(Device(30), "110" + id, '1').substr(0, 3), "110");  // a member asking again is not new
    EXPECT_EQ(ask(Device(32), "110" + id, '1'), "-98");
    EXPECT_GE(small.Stats().full, 4u);

    // Expired entries make room again.
    now_ += 7.0;
    EXPECT_EQ(ask(Device(3), "000", '0'), "001");
}

TEST_F(RoomServiceFixture, AFloodFromOneSenderIsLimitedAndOthersAreStillServed) {
    const PeerAddress flooder = Device(1);
    int answered = 0;
    for (int i = 0; i < 500; ++i) answered += !Send(flooder, "999").empty();
    EXPECT_LE(answered, 25);
    EXPECT_GE(service_.Stats().droppedRate, 470u);
    EXPECT_EQ(Ask(Device(2), "000"), "001");
    now_ += 2.0;  // tokens come back with time
    EXPECT_EQ(Ask(flooder, "999"), "000");
}

TEST_F(RoomServiceFixture, ManySendersNeverGrowTablesPastTheirCaps) {
    RoomServiceConfig c;
    c.salt = kSalt;
    c.maxQueued = 100;
    c.maxRooms = 50;
    c.maxTrackedSenders = 300;
    RoomService small(c, 3);
    std::vector<Outgoing> out;
    for (int i = 0; i < 2000; ++i) {
        const PeerAddress d{0x0B000000u + static_cast<uint32_t>(i), 5000};
        const std::string request = (i % 2) ? "000" : "101A";
        out.clear();
        small.Handle(ServiceRequest::Build(kSalt, 200, '0', d.Dotted(), d.port, request), d, now_, out);
    }
    const auto s = small.Stats();
    EXPECT_LE(s.queued, 100u);
    EXPECT_LE(s.rooms, 50u);
    EXPECT_LE(s.trackedSenders, 300u);
    EXPECT_GT(s.droppedRate, 0u);
}

// One address sending from many ports, or one /24 block sending from many of its addresses, holds at most
// its share of rooms and queue places; another address is still served, and what the flooder's rooms held
// comes back when they go.
TEST_F(RoomServiceFixture, OneAddressOrOneBlockHoldsOnlyItsShare) {
    RoomServiceConfig c;
    c.salt = kSalt;
    c.maxRoomsPerAddress = 4;
    c.maxQueuedPerAddress = 3;
    c.maxRoomsPerSubnet = 10;
    c.maxQueuedPerSubnet = 8;
    c.addressRate = 0;  // the rate limit is another guard; this one must hold without it
    const uint32_t block = 0x0C000000u;
    struct Case {
        const char* name;
        uint32_t (*address)(uint32_t block, int n);
        int rooms;
        int queued;
    } cases[] = {
        {"one address", [](uint32_t b, int) { return b + 1; }, 4, 3},
        {"one block", [](uint32_t b, int n) { return b + 1 + static_cast<uint32_t>(n % 254); }, 10, 8},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        RoomService small(c, 5);
        const double start = now_;
        auto ask = [&](const PeerAddress& from, const std::string& request, char mode) {
            return FirstReply(small, from, request, mode);
        };
        auto source = [&](int n) {
            return PeerAddress{k.address(block, n), static_cast<uint16_t>(1000 + n)};
        };
        auto searcher = [&](int n) {
            return PeerAddress{k.address(block, n), static_cast<uint16_t>(3000 + n)};
        };
        int rooms = 0;
        int queued = 0;
        for (int n = 0; n < 200; ++n) {
            rooms += ask(source(n), "101A", '1').rfind("102", 0) == 0;
            queued += ask(searcher(n), "000", '0') == "001";
        }
        EXPECT_EQ(rooms, k.rooms);
        EXPECT_EQ(queued, k.queued);
        EXPECT_EQ(ask(source(300), "101A", '1'), "103");
        EXPECT_EQ(ask(searcher(300), "000", '0'), "-98");
        EXPECT_EQ(small.Stats().rooms, static_cast<uint64_t>(k.rooms));
        // Someone else is served as usual.
        EXPECT_EQ(ask(Device(7), "101A", '1').substr(0, 3), "102");
        EXPECT_EQ(ask(Device(8), "000", '0'), "001");
        // Renewing a room it holds keeps the count; expired entries give the share back.
        EXPECT_EQ(ask(source(0), "101A", '1').substr(0, 3), "102");
        now_ += c.roomIdleTimeout + 1.0;
        EXPECT_EQ(ask(source(400), "101A", '1').substr(0, 3), "102");
        EXPECT_EQ(ask(searcher(400), "000", '0'), "001");
        now_ = start;
    }
}

}  // namespace

namespace {

// A reply is its parts in order, up to the datagram limit; one that would pass it comes out empty (and is
// not sent), never cut.
TEST(Outgoing, HoldsItsPartsInOrderUpToTheDatagramLimit) {
    const PeerAddress to{0x0A000001u, 12128};
    EXPECT_EQ(Outgoing(to, {"102", "12.123456", ",", "10.0.0.1,12128"}).Bytes(), "10212.123456,10.0.0.1,12128");
    const std::string full(Outgoing::kCapacity - 3, 'x');
    EXPECT_EQ(Outgoing(to, {"004", full}).Bytes().size(), Outgoing::kCapacity);
    EXPECT_TRUE(Outgoing(to, {"004", full, "y"}).Bytes().empty());
}

}  // namespace
