#include "net/TransportFixture.h"
#include "net/protocol/PeerList.h"
#include "net/protocol/PeerMessage.h"
#include "net/protocol/ServiceReply.h"
#include "platform/core/Log.h"

using namespace QentGame;
using namespace QentGame::Testing;

namespace {

// The request fields of every datagram waiting at a scripted service.
std::vector<std::string> Requests(const RawSocket& service) {
    std::vector<std::string> out;
    for (const std::string& d : service.Drain()) {
        if (const auto r = ServiceRequest::Parse(d)) out.push_back(r->request);
    }
    return out;
}

// The messages (check removed) waiting at a raw peer.
std::vector<std::string> PeerMessages(const RawSocket& peer) {
    std::vector<std::string> out;
    for (const std::string& d : peer.Drain()) {
        if (const auto m = PeerDatagram::Unwrap(MessageSalt::Default(), d)) out.push_back(*m);
    }
    return out;
}

size_t CountPrefix(const std::vector<std::string>& messages, std::string_view prefix) {
    size_t n = 0;
    for (const auto& m : messages) n += m.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

TEST_F(TransportTest, PrivateRoomIsCreatedSharedAndJoined) {
    StartRoomService();
    Device owner = MakeDevice("Anna");
    Device member = MakeDevice("Bruno");
    auto shared = std::make_shared<std::string>();
    owner.net->shareText = [shared](const std::string& text) { *shared = text; };
    ASSERT_TRUE(Connect(owner));
    ASSERT_TRUE(Connect(member));

    owner.net->CreateRoom();
    ASSERT_TRUE(StepUntilArrived([&] { return owner.net->roomPhase == 1; }));
    const std::string roomId = owner.net->roomIdText;
    EXPECT_NE(roomId.find('.'), std::string::npos);
    EXPECT_EQ(owner.flow->shownRoomId, roomId);
    EXPECT_TRUE(owner.net->isRoomOwner);
    EXPECT_EQ(owner.net->matchMode, 1);
    EXPECT_TRUE(owner.net->directToPeers);
    auto ownerPeers = owner.net->CopyPeers();
    ASSERT_EQ(ownerPeers.size(), 1u);
    EXPECT_EQ(ownerPeers[0].address, owner.AddressText());  // as the service sees the owner
    EXPECT_EQ(ownerPeers[0].name, "Anna");
    ASSERT_TRUE(StepUntil([&] { return owner.flow->shownCount == "1"; }, 10));
    EXPECT_EQ(owner.flow->shownPlayers, "Anna\n");

    owner.net->ShareRoomId();
    ASSERT_GE(shared->size(), roomId.size());
    EXPECT_EQ(shared->substr(shared->size() - roomId.size() - 3), " \n\n" + roomId);

    member.flow->typedRoomId = roomId;
    member.net->JoinRoomById();
    ASSERT_TRUE(StepUntilArrived([&] { return member.net->roomPhase == 2; }));
    EXPECT_EQ(member.net->lastRoomId, roomId);
    EXPECT_EQ(member.net->roomHostAddress, owner.AddressText());
    EXPECT_EQ(member.flow->roomEntries, 1);
    EXPECT_FALSE(member.net->isRoomOwner);

    // The owner's side of the lobby, as the two-player logic handles it: a greeting is stored and answered
    // with the list. The member collects what the owner sends.
    std::vector<PeerInboxEntry> atMember;
    auto lobby = [&] {
        for (const auto& e : owner.net->peerInbox.TakeAll()) {
            if (e.message.rfind("010", 0) == 0) {
                owner.net->ApplyPeerInfo(e.message.substr(3), e.sender);
                owner.net->SendPeerList(e.sender);
            }
        }
        for (auto& e : member.net->peerInbox.TakeAll()) atMember.push_back(std::move(e));
        // The owner's hello (after the service's joiner notice) and its list (after the member's greeting)
        // travel independently: either may come first.
        bool list = false, hello = false;
        for (const auto& e : atMember) {
            list |= e.message.rfind("011", 0) == 0;
            hello |= e.message == "000";
        }
        return list && hello;
    };
    ASSERT_TRUE(StepUntilArrived(lobby));
    ownerPeers = owner.net->CopyPeers();
    ASSERT_EQ(ownerPeers.size(), 2u);
    EXPECT_EQ(ownerPeers[1].address, member.AddressText());
    EXPECT_EQ(ownerPeers[1].name, "Bruno");
    EXPECT_EQ(ownerPeers[1].signedIn, 1);
    const std::string expectedList = "011" + PeerList::Build({owner.AddressText(), member.AddressText()}, 1);
    bool gotList = false, gotHello = false;
    for (const auto& e : atMember) {
        EXPECT_EQ(e.sender, 0);  // everything came from the owner, entry 0
        gotList |= e.message == expectedList;
        gotHello |= e.message == "000";  // the owner's answer to the service's joiner notice
    }
    EXPECT_TRUE(gotList);
    EXPECT_TRUE(gotHello);
    ASSERT_TRUE(StepUntil([&] { return owner.flow->shownCount == "2"; }, 10));
    EXPECT_EQ(owner.flow->shownPlayers, "Anna\nBruno\n");
    EXPECT_TRUE(owner.popups->empty());
    EXPECT_TRUE(member.popups->empty());
}

// A device talking to a service the test plays by hand.
class ScriptedServiceTest : public TransportTest {
protected:
    void SetUp() override {
        TransportTest::SetUp();
        UseScriptedService(service);
    }
    Device Connected(const std::string& name) {
        Device d = MakeDevice(name);
        EXPECT_TRUE(Connect(d));
        service.Drain();
        return d;
    }
    // Delivers the replies so that one frame handles them all.
    void DeliverTogether(Device& d, const std::vector<std::string>& replies) {
        const int mode = d.flow->mode;
        d.flow->mode = 0;
        for (const auto& r : replies) service.SendTo(d.flow->port, r);
        for (int i = 0; i < 1500 && QueuedReplies(d) < replies.size(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Frames(1);  // not selected: the replies wait
        d.flow->mode = mode;
        Frames(2);  // handled, and what they sent is out
    }
    static size_t QueuedReplies(Device& d) {
        std::lock_guard lock(d.net->transportLock);
        return d.net->serviceInbox.size();
    }
    RawSocket service;
};

// Every reply as the answer to the request it belongs to, and the same replies when nothing asked for them
// (a late reply, or one forged with the service's address): those change nothing.
TEST_F(ScriptedServiceTest, ServiceReplies) {
    // The own entry names no address: no match. A bad entry of another player only is left out.
    const std::string bad004 = "004" + std::string("0&1&5&127.0.0.1,7|300.1.1.1,5|");
    enum class Ask { kNothing, kSearch, kRoom, kJoin };
    struct Case {
        const char* what;
        Ask asked;
        std::vector<std::string> replies;
        float searchBefore;
        int retriesBefore;
        std::vector<std::string> requests;
        std::vector<std::string> popups;
        float searchAfter;
        int retriesAfter;
        int serviceState;
        bool connected;
    } cases[] = {
        {"refusal drops the rest of the frame",
         Ask::kSearch,
         {"-99", "001"},
         1,
         0,
         {},
         {"Service is 404!"},
         0,
         0,
         -1,
         true},
        {"service error drops the rest", Ask::kSearch, {"-98", "001"}, 1, 0, {}, {"Service is 404!"}, 0, 0, 0,
         false},
        {"search accepted", Ask::kSearch, {"001"}, 1, 2, {"001A"}, {}, 2, 0, 1, true},
        {"search accepted twice", Ask::kSearch, {"001", "001"}, 1, 2, {"001A"}, {}, 2, 0, 1, true},
        {"accepted again while acknowledged", Ask::kSearch, {"001"}, 2, 3, {}, {}, 2, 3, 1, true},
        {"queued", Ask::kSearch, {"002"}, 2, 3, {}, {}, 3, 0, 1, true},
        {"room request accepted", Ask::kRoom, {"100"}, 0, 0, {"101A"}, {}, 0, 0, 1, true},
        {"room not created", Ask::kRoom, {"103"}, 0, 0, {}, {"Can't Create Room!"}, 0, 0, 1, true},
        {"room not found", Ask::kJoin, {"111"}, 0, 0, {}, {"^room_404"}, 0, 0, 1, true},
        // A full room turns the joiner away; the service itself is there, and the rest of the frame waits.
        {"room full", Ask::kJoin, {"-98", "110127.0.0.1,7"}, 0, 0, {}, {"^room_full"}, 0, 0, 1, true},
        {"match reply with too few fields", Ask::kSearch, {"0040&0&5"}, 1, 0, {}, {"Service is 404!"}, 0, 0, 0,
         false},
        {"match reply without the own address", Ask::kSearch, {bad004}, 1, 0, {}, {"Service is 404!"}, 0, 0, 0,
         false},
        {"unknown and empty replies", Ask::kNothing, {"999x", "000"}, 0, 0, {}, {}, 0, 0, 1, true},
        {"unasked refusal", Ask::kNothing, {"-99", "-98"}, 0, 0, {}, {}, 0, 0, 1, true},
        {"unasked search replies", Ask::kNothing, {"001", "002", bad004}, 0, 0, {}, {}, 0, 0, 1, true},
        {"unasked room replies", Ask::kNothing, {"100", "103", "10212.1,127.0.0.1,7"}, 0, 0, {}, {}, 0, 0, 1,
         true},
        {"room replies to a join", Ask::kJoin, {"100", "103"}, 0, 0, {}, {}, 0, 0, 1, true},
        {"join replies to a room request", Ask::kRoom, {"111", "110127.0.0.1,7"}, 0, 0, {}, {}, 0, 0, 1, true},
        {"unasked join replies", Ask::kNothing, {"111", "110127.0.0.1,7"}, 0, 0, {}, {}, 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        Qent::LogCapture log;
        Device d = Connected("Anna");
        d.flow->typedRoomId = "12.123456";
        if (c.asked == Ask::kRoom) d.net->CreateRoom();
        if (c.asked == Ask::kJoin) d.net->JoinRoomById();
        service.Drain();
        d.net->matchmaking = c.asked == Ask::kSearch;
        d.net->searchState = c.searchBefore;
        d.net->searchRetries = c.retriesBefore;
        DeliverTogether(d, c.replies);
        EXPECT_EQ(Requests(service), c.requests) << c.what;
        std::vector<std::string> popups;
        for (const Popup& p : *d.popups) {
            popups.push_back(p.message);
            EXPECT_EQ(p.title, "Error") << c.what;
        }
        EXPECT_EQ(popups, c.popups) << c.what;
        EXPECT_EQ(d.net->searchState, c.searchAfter) << c.what;
        EXPECT_EQ(d.net->searchRetries, c.retriesAfter) << c.what;
        EXPECT_EQ(d.net->serviceState, c.serviceState) << c.what;
        EXPECT_EQ(d.net->connected, c.connected) << c.what;
        EXPECT_EQ(d.net->roomPhase, 0) << c.what;  // no room was entered or opened by any of them
        EXPECT_EQ(d.net->PeerCount(), 0u) << c.what;
        if (c.asked == Ask::kSearch && c.replies[0].rfind("004", 0) == 0) {
            EXPECT_TRUE(log.Contains("msg from service 004 is bad")) << c.what;
        }
        d.net->Disconnect();
    }
}

// A match reply with a bad entry for another player leaves that entry out: the match starts with the rest,
// and the indexes still name the entries they named.
TEST_F(ScriptedServiceTest, MatchReplyLeavesOutOnlyTheBadEntry) {
    Device d = Connected("Anna");
    d.net->matchmaking = true;
    d.net->searchState = 1;
    const std::string own = "127.0.0.1," + std::to_string(d.flow->port);
    DeliverTogether(d, {"004" + std::string("2&3&5&127.0.0.1,7|1.2.3.4|300.1.1.1,5|127.0.0.1,8|") + own + "|"});
    EXPECT_TRUE(d.popups->empty());
    EXPECT_EQ(d.flow->matchSeeds, std::vector<std::string>{"5"});
    const auto peers = d.net->CopyPeers();
    ASSERT_EQ(peers.size(), 3u);
    EXPECT_EQ(peers[0].address, "127.0.0.1,7");
    EXPECT_EQ(peers[1].address, "127.0.0.1,8");
    EXPECT_EQ(peers[2].address, own);
    EXPECT_EQ(d.net->hostIndex, 1);  // the entry after the bad one
    EXPECT_EQ(d.net->selfIndex, 2);
}

TEST_F(ScriptedServiceTest, RefusalHoldsOffReconnectingUntilTheNextRequest) {
    Device d = Connected("Anna");
    d.flow->typedRoomId = "12.123456";
    d.net->JoinRoomById();
    service.Drain();
    DeliverTogether(d, {"-99"});
    ASSERT_EQ(d.net->serviceState, -1);
    // Opening the two-player screen again does not reconnect.
    d.net->StartConnect();
    EXPECT_FALSE(d.net->connecting());
    // The next request meets the refusal: the dialog again, and the one after that may connect anew.
    d.net->CreateRoom();
    EXPECT_EQ(d.popups->size(), 2u);
    EXPECT_FALSE(d.net->connected);
    EXPECT_EQ(d.net->serviceState, 0);
    EXPECT_TRUE(Requests(service).empty());
    ASSERT_TRUE(Connect(d));
    EXPECT_EQ(d.net->serviceState, 1);
    d.net->CreateRoom();
    EXPECT_EQ(Requests(service), std::vector<std::string>{"100"});
}

// A joiner the service announces hears one "000", whatever this device is doing; a notice without a port
// greets nobody.
TEST_F(ScriptedServiceTest, JoinerNoticeGreetsTheJoinerInEveryPhase) {
    struct Phase {
        const char* what;
        int matchMode;
        bool owner;
        int roomPhase;
        float matchState;
    } phases[] = {
        {"quick-match mode", 0, false, 0, 0},       {"owner creating its room", 1, true, 0, 0},
        {"owner of an open room", 1, true, 1, 0},   {"owner's room closed for its start", 1, true, 10, 5},
        {"owner in a room match", 1, true, 0, 1},   {"member in a lobby", 1, false, 2, 0},
        {"member in a room match", 1, false, 0, 1},
    };
    for (const Phase& p : phases) {
        Device d = Connected("Anna");
        RawSocket joiner;
        d.net->matchMode = p.matchMode;
        d.net->isRoomOwner = p.owner;
        d.net->roomPhase = p.roomPhase;
        d.flow->matchState = p.matchState;
        DeliverTogether(d, {"112" + joiner.AddressText(), "112127.0.0.1"});
        EXPECT_EQ(PeerMessages(joiner), std::vector<std::string>{"000"}) << p.what;
        d.net->Disconnect();
    }
}

TEST_F(ScriptedServiceTest, SearchWithoutAnswerGivesUpAfterTenSeconds) {
    Device d = Connected("Anna");
    d.net->matchmaking = true;
    d.net->SearchMatch();
    Frames(590);  // 9.8 s
    EXPECT_EQ(Requests(service), std::vector<std::string>(5, "000"));
    EXPECT_TRUE(d.popups->empty());
    Frames(40);
    ASSERT_EQ(d.popups->size(), 1u);
    EXPECT_EQ((*d.popups)[0].message, "Service is 404!");
    EXPECT_FALSE(d.net->matchmaking);
    EXPECT_FALSE(d.net->connected);
    EXPECT_EQ(d.net->searchState, 0);
    Frames(300);
    EXPECT_TRUE(Requests(service).empty());
}

TEST_F(ScriptedServiceTest, QueuedDeviceKeepsAskingWithoutLimit) {
    Device d = Connected("Anna");
    d.net->matchmaking = true;
    d.net->SearchMatch();
    DeliverTogether(d, {"001", "002"});
    Frames(1300);  // over 21 s in the queue
    const auto requests = Requests(service);
    EXPECT_GE(CountPrefix(requests, "000"), 11u);
    EXPECT_TRUE(d.popups->empty());
    EXPECT_EQ(d.net->searchState, 3);
}

TEST_F(ScriptedServiceTest, MatchFoundStartsTheMatchOnce) {
    RawSocket host;
    Device d = Connected("Anna");
    d.net->matchmaking = true;
    d.net->SearchMatch();
    service.Drain();
    const std::string reply = "004" + MatchFound::Body(0, 1, "4242", {host.AddressText(), d.AddressText()});
    DeliverTogether(d, {reply});
    EXPECT_EQ(d.flow->matchSeeds, std::vector<std::string>{"4242"});
    EXPECT_EQ(d.net->matchSeed, "4242");
    EXPECT_EQ(d.net->hostIndex, 0);
    EXPECT_EQ(d.net->selfIndex, 1);
    EXPECT_TRUE(d.net->directToPeers);
    EXPECT_FALSE(d.net->matchmaking);
    EXPECT_EQ(d.net->PeerCount(), 2u);

    // The service repeats the reply for a member that may have lost it; the running match keeps its list.
    DeliverTogether(d, {reply});
    EXPECT_EQ(d.net->PeerCount(), 2u);
    EXPECT_EQ(d.flow->matchSeeds.size(), 1u);

    // The timed steps: a greeting at once, clock requests to the host at 0.6, 1.2 and 1.8 s (this device is
    // not the host and not yet synchronised), the stick number at 1.5 s.
    Frames(130);
    const auto atHost = PeerMessages(host);
    EXPECT_EQ(CountPrefix(atHost, "000"), 1u);
    EXPECT_EQ(CountPrefix(atHost, "001"), 3u);
    EXPECT_EQ(CountPrefix(atHost, "100"), 1u);
    EXPECT_EQ(CountPrefix(atHost, "003"), 0u);
}

// Both devices of a match get the reply at once, so the partner's greeting may be read before this device
// has handled the reply that names the partner; it still reaches the two-player logic, from the partner.
TEST_F(ScriptedServiceTest, PartnerGreetingReadBeforeTheMatchReplyIsKept) {
    RawSocket host, stranger;
    Device d = Connected("Anna");
    d.net->matchmaking = true;
    d.net->SearchMatch();
    service.Drain();
    const std::string reply = "004" + MatchFound::Body(0, 1, "4242", {host.AddressText(), d.AddressText()});
    d.flow->mode = 0;  // the reply waits unhandled while the greetings arrive
    service.SendTo(d.flow->port, reply);
    host.SendTo(d.flow->port, Wrapped("000"));
    stranger.SendTo(d.flow->port, Wrapped("000"));  // named by no reply: still dropped
    service.SendTo(d.flow->port, reply);            // read after the greetings (a repeat, ignored)
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (QueuedReplies(d) < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(QueuedReplies(d), 2u);
    EXPECT_TRUE(d.net->peerInbox.TakeAll().empty());
    d.flow->mode = 1;
    Frames(1);
    ASSERT_EQ(d.flow->matchSeeds, std::vector<std::string>{"4242"});
    const auto inbox = d.net->peerInbox.TakeAll();
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0].message, "000");
    EXPECT_EQ(inbox[0].sender, 0);
    Frames(1);  // nothing is handed on twice
    EXPECT_TRUE(d.net->peerInbox.TakeAll().empty());
}

TEST_F(ScriptedServiceTest, StartMatchWhileAMatchRunsChangesNothing) {
    RawSocket peer;
    Device d = Connected("Anna");
    d.net->AddPeer(peer.AddressText());
    d.net->selfIndex = 1;
    d.net->directToPeers = false;
    d.net->matchmaking = true;
    d.flow->matchState = 1;
    d.net->StartMatch();
    Frames(130);
    EXPECT_TRUE(d.net->matchmaking);
    EXPECT_FALSE(d.net->directToPeers);
    EXPECT_TRUE(d.flow->matchSeeds.empty());
    EXPECT_TRUE(PeerMessages(peer).empty());
}

TEST_F(ScriptedServiceTest, RoomIdIsSentOnlyWithADotAfterItsFirstCharacter) {
    const std::string hint = "^room_id \n\n 12.123456";
    struct Case {
        std::string typed;
        bool sent;
    } cases[] = {{"", false},         {"123456", false}, {".123456", false},
                 {"12.123456", true}, {"1.", true},      {std::string(70, '1') + ".1", false},
                 {"12.\xff", false}};
    for (const Case& c : cases) {
        Device d = Connected("Anna");
        d.flow->typedRoomId = c.typed;
        d.net->JoinRoomById();
        Frames(1);
        const auto requests = Requests(service);
        if (c.sent) {
            EXPECT_EQ(requests, std::vector<std::string>{"110" + c.typed}) << c.typed;
            EXPECT_TRUE(d.messages->empty()) << c.typed;
            EXPECT_EQ(d.net->matchMode, 1);
        } else {
            EXPECT_TRUE(requests.empty()) << c.typed;
            EXPECT_EQ(*d.messages, std::vector<std::string>{hint}) << c.typed;
        }
        d.net->Disconnect();
    }
}

TEST_F(TransportTest, RoomRequestsNeedAReachableService) {
    for (const bool create : {true, false}) {
        Device d = MakeDevice("Anna");
        d.flow->typedRoomId = "12.123456";
        if (create) {
            d.net->CreateRoom();
        } else {
            d.net->JoinRoomById();
        }
        ASSERT_EQ(d.popups->size(), 1u);
        EXPECT_EQ((*d.popups)[0].message, "Service is 404!");
        EXPECT_EQ(d.net->roomPhase, 0);
    }
}

TEST_F(ScriptedServiceTest, RoomFoundJoinsTheOwner) {
    RawSocket owner;
    Device d = Connected("Anna");
    d.flow->typedRoomId = "12.123456";
    d.net->JoinRoomById();
    service.Drain();
    DeliverTogether(d, {"110" + owner.AddressText()});
    EXPECT_EQ(d.net->roomPhase, 2);
    EXPECT_EQ(d.net->lastRoomId, "12.123456");
    const auto peers = d.net->CopyPeers();
    ASSERT_EQ(peers.size(), 1u);
    EXPECT_EQ(peers[0].address, owner.AddressText());
    EXPECT_EQ(peers[0].name, "#");  // entry 0 of a member is the owner, never this device

    // An owner address that does not parse joins nothing.
    Device e = Connected("Bruno");
    e.flow->typedRoomId = "12.123456";
    e.net->JoinRoomById();
    service.Drain();
    DeliverTogether(e, {"110" + std::string("127.0.0.1")});
    EXPECT_EQ(e.net->roomPhase, 0);
    EXPECT_EQ(e.flow->roomEntries, 0);
}

TEST_F(ScriptedServiceTest, JoiningTheSameRoomAgainKeepsTheOwnerEntry) {
    Device d = Connected("Anna");
    const char* addresses[] = {"127.0.0.1,7001", "127.0.0.1,7002", "127.0.0.1,7003"};
    for (const char* a : addresses) d.net->AddPeer(a);
    {
        std::lock_guard lock(d.net->transportLock);
        for (auto& p : d.net->peers) {
            p->status = 1;
            p->roundScore = 5;
        }
    }
    d.net->roomHostAddress = addresses[0];
    d.net->JoinRoom();
    auto peers = d.net->CopyPeers();
    ASSERT_EQ(peers.size(), 3u);
    EXPECT_EQ(peers[0].status, 0);
    EXPECT_EQ(peers[0].roundScore, 5);
    for (int i : {1, 2}) {
        EXPECT_TRUE(peers[i].IsGone());
        EXPECT_EQ(peers[i].roundScore, 0);
    }
    EXPECT_EQ(d.flow->roundResets, 0);
    EXPECT_EQ(d.flow->roomEntries, 1);

    d.net->roomHostAddress = "127.0.0.1,7009";
    d.net->JoinRoom();
    peers = d.net->CopyPeers();
    ASSERT_EQ(peers.size(), 1u);
    EXPECT_EQ(peers[0].address, "127.0.0.1,7009");
    EXPECT_EQ(d.flow->roundResets, 1);
}

TEST_F(ScriptedServiceTest, LobbyGreetsTheOwnerEverySecondAndAsksUnnamedPeers) {
    RawSocket owner, unnamed, gone, named;
    Device d = Connected("Anna");
    d.net->roomHostAddress = owner.AddressText();
    d.net->JoinRoom();
    d.net->AddPeer(d.AddressText());  // this device's own entry
    d.net->AddPeer(unnamed.AddressText());
    d.net->AddPeer(gone.AddressText());
    d.net->AddPeer(named.AddressText());
    d.net->selfIndex = 1;
    d.net->RefreshPeerName(1);
    d.net->ApplyPeerInfo("0,Carla", 4);
    {
        std::lock_guard lock(d.net->transportLock);
        d.net->peers[3]->status = PeerRecord::kStatusGone;
    }
    Frames(2);  // the greeting is made in the frame after joining and leaves one frame later
    const auto first = PeerMessages(owner);
    EXPECT_EQ(first, (std::vector<std::string>{"0101,Anna", "004"}));
    EXPECT_EQ(PeerMessages(unnamed), std::vector<std::string>{"004"});
    EXPECT_TRUE(PeerMessages(gone).empty());
    EXPECT_TRUE(PeerMessages(named).empty());
    Frames(125);  // about two seconds more
    EXPECT_EQ(CountPrefix(PeerMessages(owner), "010"), 2u);
}

TEST_F(ScriptedServiceTest, PeerListGoesOnlyFromTheOwnerOfAnOpenRoom) {
    RawSocket member;
    struct Case {
        const char* what;
        bool owner;
        int phase;
        float matchState;
        bool list;
    } cases[] = {
        {"owner of an open room", true, 1, 0, true},
        {"owner whose room closed for its start", true, 10, 0, false},
        {"room member", false, 2, 0, false},
        {"owner while a match runs", true, 1, 5, false},
    };
    for (const Case& c : cases) {
        Device d = Connected("Anna");
        d.net->matchMode = 1;
        d.net->directToPeers = true;
        d.net->AddPeer(d.AddressText());
        d.net->AddPeer(member.AddressText());
        d.net->isRoomOwner = c.owner;
        d.net->roomPhase = c.phase;
        d.flow->matchState = c.matchState;
        d.net->listChanges = 0;
        d.net->SendPeerList(1);
        Frames(1);
        const std::string expected =
            c.list ? "011" + PeerList::Build({d.AddressText(), member.AddressText()}, 1) : "000";
        EXPECT_EQ(PeerMessages(member), std::vector<std::string>{expected}) << c.what;
        // A list sent to a member counts as a change of the player list, shown in the next frame.
        EXPECT_EQ(d.flow->shownCount, c.list ? "2" : "") << c.what;
        d.net->Disconnect();
    }
}

TEST_F(ScriptedServiceTest, ReopenedRoomStartsFromTheOwnerAlone) {
    Device d = Connected("Anna");
    d.net->AddPeer(d.AddressText());
    d.net->AddPeer("127.0.0.1,7002");
    d.net->roomPhase = 0;
    d.net->ReopenRoom();
    const auto peers = d.net->CopyPeers();
    ASSERT_EQ(peers.size(), 1u);
    EXPECT_EQ(peers[0].address, d.AddressText());
    EXPECT_EQ(peers[0].name, "Anna");
    EXPECT_EQ(d.net->roomPhase, 1);
    EXPECT_EQ(d.net->matchMode, 1);
    EXPECT_EQ(d.net->listChanges, 1);
}

}  // namespace
