/*
 * Runs one or two devices over real loopback sockets and checks connecting, pairing, receiving,
 * sending and the peer list. The devices talk either to the room service in this process or to a
 * raw socket that plays it; ReceiveTest adds a connected device with one known peer, SendTest two
 * more raw peers. A device reads datagrams on a thread of its own, so tests that touch its peers
 * or serviceInbox directly hold transportLock. That a datagram was dropped is mostly shown by
 * sending a good one after it and finding nothing else.
 */
#include <fstream>
#include <future>

#include "net/TransportFixture.h"
#include "net/protocol/PeerList.h"
#include "net/protocol/PeerMessage.h"
#include "platform/core/Log.h"

using namespace QentGame;
using namespace QentGame::Testing;

namespace {

// The first entry of `inbox` with this message, or nullptr.
const PeerInboxEntry* FindMessage(const std::vector<PeerInboxEntry>& inbox, const std::string& message) {
    for (const auto& e : inbox) {
        // The result points into the caller's vector, so it holds just as long as that vector
        // lives unchanged.
        if (e.message == message) return &e;
    }
    return nullptr;
}

// Tells whether a UDP port on loopback is free by binding a throwaway socket to it and closing
// that again, so the probe does not keep the port. No reuse option is set, so bind fails while a
// device still holds the port.
bool CanBind(int port) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sa.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
    close(fd);
    return ok;
}

TEST_F(TransportTest, TwoDevicesArePairedByTheRoomServiceAndTalkDirectly) {
    StartRoomService();
    Device a = MakeDevice("Anna");
    Device b = MakeDevice("Bruno");
    ASSERT_TRUE(Connect(a));
    ASSERT_TRUE(Connect(b));
    for (Device* d : {&a, &b}) {
        EXPECT_EQ(d->net->serviceState, 1);
        EXPECT_EQ(d->net->serviceAddress, "127.0.0.1");
        EXPECT_EQ(d->net->localAddress, "127.0.0.1");
        EXPECT_EQ(d->net->boundPort(), d->flow->port);
        EXPECT_TRUE(d->net->receiving());
        // Both devices search with the same mode, so the service can pair them with each other.
        d->net->matchMode = 0;
        d->net->matchmaking = true;
        d->net->SearchMatch();
    }
    ASSERT_TRUE(
        StepUntilArrived([&] { return !a.flow->matchSeeds.empty() && !b.flow->matchSeeds.empty(); }));
    // The two devices must agree on the seed and on the host's index, while each has its own place
    // in the list.
    EXPECT_EQ(a.flow->matchSeeds, b.flow->matchSeeds);
    EXPECT_EQ(a.net->matchSeed, a.flow->matchSeeds[0]);
    EXPECT_EQ(a.net->hostIndex, b.net->hostIndex);
    EXPECT_NE(a.net->selfIndex, b.net->selfIndex);
    EXPECT_FALSE(a.net->matchmaking);
    EXPECT_EQ(a.net->searchState, 0);
    const auto peersA = a.net->CopyPeers();
    const auto peersB = b.net->CopyPeers();
    ASSERT_EQ(peersA.size(), 2u);
    ASSERT_EQ(peersB.size(), 2u);
    EXPECT_EQ(peersA[a.net->selfIndex].address, a.AddressText());
    // The index that b holds for itself is used on a's list here, so this also shows that both
    // lists have the same order. Messages name their sender by index and rely on that.
    EXPECT_EQ(peersA[b.net->selfIndex].address, b.AddressText());
    EXPECT_EQ(peersA[a.net->selfIndex].name, "Anna");  // the own entry takes the own name
    // No info text from the other device has been applied yet, so its entry still has the name of
    // a fresh record.
    EXPECT_EQ(peersA[b.net->selfIndex].name, "#");

    // The match start greets every other peer directly; each arrives tagged with the sender's index.
    Frames(2);
    // No frames run during this wait: the receive thread fills the inbox by itself.
    const auto inboxA = WaitForMessage(a, "000");
    const auto inboxB = WaitForMessage(b, "000");
    const PeerInboxEntry* helloAtA = FindMessage(inboxA, "000");
    const PeerInboxEntry* helloAtB = FindMessage(inboxB, "000");
    ASSERT_NE(helloAtA, nullptr);
    ASSERT_NE(helloAtB, nullptr);
    EXPECT_EQ(helloAtA->sender, b.net->selfIndex);
    EXPECT_EQ(helloAtB->sender, a.net->selfIndex);

    // The number is appended to the message code "100", so 7 arrives as "1007".
    a.net->SendNow(PeerMessage::Stick(7), BriskP2PNet::kToAll);
    bool stickArrived = false;
    // The wait returns whatever else was taken from the inbox meanwhile, so the loop looks for the
    // one entry that matches both text and sender.
    for (const auto& e : WaitForMessage(b, "1007")) stickArrived |= e.message == "1007" && e.sender == a.net->selfIndex;
    EXPECT_TRUE(stickArrived);

    // The timed steps of the start: "003" infos from the host, "001" clock requests from the member, and the
    // stick number from both.
    Frames(130);
    // At the fixture's 1/60 s per frame, the 130 frames above make about 2.2 s of game time, in
    // which the timed steps come due.
    const auto later = WaitForMessage(b, "1000");
    EXPECT_NE(FindMessage(later, "1000"), nullptr);
}

TEST_F(TransportTest, ServiceFromQentConfIsResolvedByName) {
    StartRoomService();
    const std::string port = std::to_string(server_->LocalPort());
    // Both spellings of the keys must work, and a line starting with "#" must not disturb the
    // reading.
    for (const std::string& conf : {"serviceHost=localhost\nservicePort=" + port + "\n",
                                    "# deployment\nservice_host=localhost\nservice_port=" + port + "\n"}) {
        // The unnamed stream is closed at the end of this statement, so the text is in the file
        // before the settings are read again.
        std::ofstream(dataDir_ + "/qent.conf") << conf;
        QentConfig::ResetRunState();  // read the file again, as a new run would
        Device a = MakeDevice("Anna");
        a.net->serviceHost = "127.0.0.9";  // the scene's value, which the file overrides
        ASSERT_TRUE(Connect(a)) << conf;
        EXPECT_EQ(a.net->serviceAddress, "127.0.0.1");
        ASSERT_TRUE(a.net->serviceEndPoint.has_value());
        EXPECT_EQ(a.net->serviceEndPoint->port, server_->LocalPort());
        // The device object stays in the engine after this pass, so its socket is closed here.
        a.net->Disconnect();
    }
}

TEST_F(TransportTest, ConnectingTwiceKeepsTheOneSocket) {
    StartRoomService();
    Device a = MakeDevice("Anna");
    // Two starts in the same frame (the screen opening and a quick match) bind once.
    a.net->StartConnect();
    a.net->StartConnect();
    ASSERT_TRUE(StepUntil([&] { return !a.net->connecting(); }));
    ASSERT_TRUE(a.net->connected);
    // This is the proof of the single bind: a second one on the same port would have failed and
    // shown the dialog about resetting the port.
    EXPECT_TRUE(a.popups->empty());
    // A start while connected ends at once and leaves the socket alone.
    a.net->StartConnect();
    // Checked without stepping a frame, so the call itself must have ended the attempt.
    EXPECT_FALSE(a.net->connecting());
    EXPECT_TRUE(a.net->receiving());
    EXPECT_EQ(a.net->boundPort(), a.flow->port);
}

TEST_F(TransportTest, StoppedAttemptDoesNotBlockTheNextOne) {
    StartRoomService();
    Device a = MakeDevice("Anna");
    a.net->StartConnect();
    // The attempt counts as running before the first frame; otherwise the stop below would have
    // nothing to interrupt.
    ASSERT_TRUE(a.net->connecting());
    a.net->StopAllRoutines();  // e.g. the screen closed while the attempt waited for its frame
    // A stopped routine does not reach its last lines. State cleared there alone would stay set,
    // and the next start would look like a second one during a running attempt.
    EXPECT_FALSE(a.net->connecting());
    EXPECT_TRUE(Connect(a));
}

TEST_F(TransportTest, PortInUseShowsTheResetPortDialog) {
    StartRoomService();
    RawSocket squatter;
    Device a = MakeDevice("Anna");
    // The raw socket holds this port until the test ends, so the device's bind must fail.
    a.flow->port = squatter.port();
    EXPECT_FALSE(Connect(a));
    EXPECT_FALSE(a.net->receiving());
    EXPECT_EQ(a.net->serviceState, 0);
    ASSERT_EQ(a.popups->size(), 1u);
    EXPECT_EQ((*a.popups)[0].message,
              "Can't build service.Please try to reset your port: " + std::to_string(squatter.port()));
    EXPECT_EQ((*a.popups)[0].title, "ERROR");
}

TEST_F(TransportTest, UnusablePortReportsTheServiceDown) {
    StartRoomService();
    for (const int port : {-1, 70000}) {
        Device a = MakeDevice("Anna");
        a.flow->port = port;
        EXPECT_FALSE(Connect(a)) << port;
        EXPECT_TRUE(a.Showed("Service is 404!")) << port;
        EXPECT_FALSE(a.net->receiving());
    }
}

TEST_F(TransportTest, ReceiveThreadStopsPromptlyAndFreesThePort) {
    StartRoomService();
    Device a = MakeDevice("Anna");
    ASSERT_TRUE(Connect(a));
    ASSERT_TRUE(a.net->receiving());
    // Shows that the probe notices a held port, which gives the opposite result after Disconnect
    // its meaning.
    EXPECT_FALSE(CanBind(a.flow->port));
    // The thread sits in poll on a quiet socket; Disconnect must not wait for a datagram to wake it.
    auto done = std::async(std::launch::async, [&] { a.net->Disconnect(); });
    // A future from std::async waits for its task when it is destroyed, so the task cannot outlive
    // the device it refers to.
    ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(a.net->receiving());
    EXPECT_FALSE(a.net->connected);
    EXPECT_TRUE(CanBind(a.flow->port));
}

TEST_F(TransportTest, ClosingTheGameEndsTheThreadAndFreesThePort) {
    StartRoomService();
    Device a = MakeDevice("Anna");
    ASSERT_TRUE(Connect(a));
    // Copied now because the engine owns the object behind a.flow, and the pointer is dead once
    // the engine is gone.
    const int port = a.flow->port;
    // The engine goes on another thread while this one just waits. TearDown resets the same
    // pointer again, which does nothing once it is null.
    auto done = std::async(std::launch::async, [&] { engine_.reset(); });
    ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(CanBind(port));
}

// A device with a scripted service and one known peer, for the receive rules.
class ReceiveTest : public TransportTest {
protected:
    void SetUp() override {
        TransportTest::SetUp();
        // The port must be in the settings before the device connects, or the scripted socket
        // would not be taken for the service.
        UseScriptedService(service);
        a = MakeDevice("Anna");
        ASSERT_TRUE(Connect(a));
        // This peer gets index 0, so the tests below expect sender 0 for what it sends.
        a.net->AddPeer(peer.AddressText());
        ASSERT_EQ(a.net->PeerCount(), 1u);
    }
    // The sockets are members of the fixture, so they stay open until TearDown has closed the
    // device.
    RawSocket service;
    RawSocket peer;
    Device a;
};

TEST_F(ReceiveTest, GarbageDatagramsAreDropped) {
    const std::string salt = MessageSalt::Default();
    // A datagram is six check characters followed by the message: 6 + 3 + 1015 = 1024 bytes, the
    // largest size that is accepted. The next one is a single byte over it.
    const std::string big1024 = Wrapped("120" + std::string(1024 - 9, 'x'));
    const std::string big1025 = Wrapped("120" + std::string(1025 - 9, 'x'));
    ASSERT_EQ(big1024.size(), 1024u);
    const std::string valid = Wrapped("000");
    std::string wrongCheck = valid;
    // Picks a digit that differs from the present one, so the check code is wrong whatever it was.
    wrongCheck[0] = wrongCheck[0] == '9' ? '0' : '9';
    // The check code fits these bytes, so the UTF-8 test alone can refuse them: 0xff and 0xfe do
    // not occur in UTF-8.
    const std::string badUtf8Body = PeerDatagram::CheckCode(salt, "003\xff\xfe") + "003\xff\xfe";
    // The first three are shorter than the nine bytes of a wrapped "000"; the last two have that
    // length but not its check code.
    const char* garbage[] = {"", "1", "12345678", "000000000", "abcdef000"};
    for (const char* g : garbage) peer.SendTo(a.flow->port, g);
    for (const std::string& g : {wrongCheck, badUtf8Body, big1025, Wrapped("000", "another salt")})
        peer.SendTo(a.flow->port, g);
    RawSocket stranger;  // checked, but not in the list and no room is open
    stranger.SendTo(a.flow->port, Wrapped("010" + std::string("1,Eve")));
    // A second known peer marks the point where the garbage has been read.
    RawSocket marker;
    // The marker becomes entry 1, which tells its datagrams apart from those of entry 0.
    a.net->AddPeer(marker.AddressText());
    Frames(1);  // frameStamp is now the current second
    {
        std::lock_guard lock(a.net->transportLock);
        // Starting from 0, a later value can come from the receive thread alone. The lock is
        // needed because that thread works on the same records.
        for (auto& p : a.net->peers) p->lastHeard = 0;
    }
    marker.SendTo(a.flow->port, valid);
    auto inbox = WaitInbox(a, 1);
    ASSERT_EQ(inbox.size(), 1u);
    // Had one of the peer's garbage datagrams passed, it would stand ahead of the marker with
    // sender 0.
    EXPECT_EQ(inbox[0].sender, 1);
    auto peers = a.net->CopyPeers();
    EXPECT_EQ(peers[0].lastHeard, 0);  // garbage does not count as hearing from the peer
    // No frame has run since the stamp was set, so the two values can be compared exactly.
    EXPECT_EQ(peers[1].lastHeard, BriskP2PNet::frameStamp.load());
    // Without this, a stamp still at 0 would make the comparison above pass with nothing recorded.
    EXPECT_GT(peers[1].lastHeard, 0);

    peer.SendTo(a.flow->port, valid);
    peer.SendTo(a.flow->port, big1024);
    inbox = WaitInbox(a, 2);
    ASSERT_EQ(inbox.size(), 2u);
    EXPECT_EQ(inbox[0].message, "000");
    EXPECT_EQ(inbox[0].sender, 0);
    // The six check characters are stripped before the message is queued, which leaves 1018 bytes.
    EXPECT_EQ(inbox[1].message.size(), 1024u - 6);
    // The stranger's greeting was well formed but did not add an entry.
    EXPECT_EQ(a.net->PeerCount(), 2u);
    EXPECT_EQ(a.net->CopyPeers()[0].lastHeard, BriskP2PNet::frameStamp.load());
    EXPECT_TRUE(a.net->receiving());  // garbage never ends the thread
}

TEST_F(ReceiveTest, FloodsAreCapped) {
    a.net->matchMode = 1;
    // Together with matchMode 1 and roomPhase 1, this makes the device the owner of a room that
    // still takes players.
    a.net->isRoomOwner = true;
    a.net->roomPhase = 1;
    Frames(1);  // the room is open to joiners from now on
    // Service replies wait while two-player play is not selected, but only so many of them.
    a.flow->mode = 0;
    for (size_t i = 0; i < BriskP2PNet::kMaxServiceReplies + 20; ++i) service.SendTo(a.flow->port, "002");
    // Strangers greeting an open room: the list stops growing at its cap.
    std::vector<std::unique_ptr<RawSocket>> strangers;
    for (size_t i = 0; i < PeerList::kMaxRoomPlayers + 5; ++i) {
        // Each stranger needs a port of its own to count as another player, and the vector keeps
        // the sockets open so that no port is handed out twice.
        strangers.push_back(std::make_unique<RawSocket>());
        strangers.back()->SendTo(a.flow->port, Wrapped("0100,Guest"));
    }
    peer.SendTo(a.flow->port, Wrapped("0980"));  // read after all of the above
    std::vector<PeerInboxEntry> inbox;
    for (int i = 0; i < 1500; ++i) {
        // Emptying the inbox while waiting keeps its own capacity from being what limits the
        // result.
        for (auto& e : a.net->peerInbox.TakeAll()) inbox.push_back(std::move(e));
        if (!inbox.empty() && inbox.back().message == "0980") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(inbox.empty());
    EXPECT_EQ(inbox.back().sender, 0);
    // No more players than a room holds (the room service's cap), so the room's list fits one datagram.
    EXPECT_EQ(a.net->PeerCount(), PeerList::kMaxRoomPlayers);
    // The known peer takes one place, so kMaxRoomPlayers - 1 strangers get in and the other six
    // are refused. Their greetings and the marker add up to kMaxRoomPlayers entries.
    EXPECT_EQ(inbox.size(), PeerList::kMaxRoomPlayers);  // the greetings of those let in, and the marker
    std::lock_guard lock(a.net->transportLock);
    // Twenty replies more than this were sent, and the surplus is gone.
    EXPECT_EQ(a.net->serviceInbox.size(), BriskP2PNet::kMaxServiceReplies);
}

TEST(PeerInbox, KeepsOrderAndDropsBeyondItsCapacity) {
    PeerInbox inbox(3);
    // The return value tells whether the message was stored: true for 0, 1 and 2, false for 3 and
    // 4. A full inbox turns the new message away and keeps the older ones.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(inbox.EnqueueMessage("00" + std::to_string(i), i), i < 3);
    EXPECT_EQ(inbox.size(), 3u);
    EXPECT_EQ(inbox.dropped(), 2u);
    const auto taken = inbox.TakeAll();
    ASSERT_EQ(taken.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(taken[i].message, "00" + std::to_string(i));
        EXPECT_EQ(taken[i].sender, i);
    }
    EXPECT_EQ(inbox.size(), 0u);
    EXPECT_TRUE(inbox.EnqueueMessage("000", 0));  // room again once taken
}

TEST_F(ReceiveTest, ServiceRepliesComeOnlyFromTheServiceAndAreChecked) {
    a.flow->mode = 0;                              // keep the replies queued so the test can read them
    service.SendTo(a.flow->port, "00");            // under three bytes
    service.SendTo(a.flow->port, "\xff\xfe\xfd");  // not UTF-8
    peer.SendTo(a.flow->port, "001");              // a reply from a peer is no reply
    service.SendTo(a.flow->port, "002");
    std::vector<std::string> queued;
    // Stops at the first reply that is queued. The good one was sent last, so a bad one let
    // through would be in the list and fail the comparison below.
    for (int i = 0; i < 1500 && queued.empty(); ++i) {
        {
            std::lock_guard lock(a.net->transportLock);
            // Copied under the lock because the receive thread may be adding to the list.
            queued = a.net->serviceInbox;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(queued, std::vector<std::string>{"002"});
}

TEST_F(ReceiveTest, StrangersJoinOnlyAnOpenRoomWithACheckedGreeting) {
    // Each refused row differs from the first in one condition, so a failure names the rule that
    // broke.
    struct Case {
        const char* what;
        bool roomOpen;
        bool matchRuns;
        std::string datagram;
        bool joins;
    } cases[] = {
        {"greeting to an open room", true, false, Wrapped("0101,Eve"), true},
        {"greeting with a wrong check", true, false, "999999" + std::string("0101,Eve"), false},
        {"another message than the greeting", true, false, Wrapped("000"), false},
        {"greeting while no room is open", false, false, Wrapped("0101,Eve"), false},
        {"greeting while the match runs", true, true, Wrapped("0101,Eve"), false},
    };
    for (const Case& c : cases) {
        // A stranger let in by the row before must not stay in the list; the known peer is put
        // back at index 0.
        a.net->ClearPeers();
        a.net->AddPeer(peer.AddressText());
        a.net->matchMode = 1;
        a.net->isRoomOwner = true;
        a.net->roomPhase = c.roomOpen ? 1 : 2;
        a.flow->matchState = c.matchRuns ? 5.f : 0.f;
        Frames(1);  // the receive thread sees the two-player state as of the last frame
        RawSocket stranger;
        stranger.SendTo(a.flow->port, c.datagram);
        peer.SendTo(a.flow->port, Wrapped("000"));  // arrives after the stranger's datagram
        // A joiner's greeting is queued ahead of the marker, which makes two entries; a refused
        // datagram leaves the marker alone.
        const auto inbox = WaitInbox(a, c.joins ? 2 : 1);
        ASSERT_EQ(inbox.size(), c.joins ? 2u : 1u) << c.what;
        // The inbox size alone could be met by a greeting taken before the marker arrived, so the
        // list is checked as well.
        ASSERT_EQ(a.net->PeerCount(), c.joins ? 2u : 1u) << c.what;
        if (c.joins) {
            EXPECT_EQ(inbox[0].message, "0101,Eve");
            EXPECT_EQ(inbox[0].sender, 1);
            const auto peers = a.net->CopyPeers();
            EXPECT_EQ(peers[1].address, stranger.AddressText());
            EXPECT_EQ(peers[1].index, 1);
            // The greeting carries "1,Eve", yet receiving it does not name the entry. That takes a
            // separate ApplyPeerInfo.
            EXPECT_EQ(peers[1].name, "#");
        }
    }
}

// What each raw peer receives from one SendNow, read up to a marker sent to all of them afterwards.
class SendTest : public ReceiveTest {
protected:
    // Runs `send`, then sends a marker to each raw peer and reads until it appears. A peer that
    // was not addressed thus answers false as soon as its marker is in, without waiting for a
    // timeout.
    std::vector<bool> Reached(const std::function<void()>& send) {
        send();
        for (RawSocket* r : others) a.net->SendNow("099M", BriskP2PNet::kToAddress, r->AddressText());
        std::vector<bool> reached;
        for (RawSocket* r : others) {
            bool got = false;
            for (int i = 0; i < 10; ++i) {
                const auto d = r->Receive(2000);
                if (!d || *d == Wrapped("099M")) break;
                // Compares the whole wrapped text, so other datagrams the device may send do not
                // count as reached.
                got |= *d == Wrapped("0980");
            }
            reached.push_back(got);
        }
        return reached;
    }
    RawSocket second, third;
    // Listed in the order of their peer indexes once the second and third are added, so result i
    // speaks for peer i.
    std::vector<RawSocket*> others{&peer, &second, &third};
};

TEST_F(SendTest, TargetsPickTheAddressees) {
    a.net->AddPeer(second.AddressText());
    a.net->AddPeer(third.AddressText());
    // Without direct sending, kToAll goes to the host's entry alone, and to nobody if that index
    // is beyond the list. With it, kToAll skips the own entry and those marked gone. A peer named
    // by index is reached even when gone.
    struct Case {
        const char* what;
        bool direct;
        int host;
        int self;
        int gone;  // index marked gone, or -1
        int target;
        std::string address;
        std::vector<bool> reached;
    } cases[] = {
        {"through the host", false, 2, 0, -1, BriskP2PNet::kToAll, "", {false, false, true}},
        {"through a host beyond the list", false, 5, 0, -1, BriskP2PNet::kToAll, "", {false, false, false}},
        {"to all but self", true, 0, 1, -1, BriskP2PNet::kToAll, "", {true, false, true}},
        {"to all but self and the gone", true, 0, 1, 2, BriskP2PNet::kToAll, "", {true, false, false}},
        {"to one peer", true, 0, 0, -1, 2, "", {false, false, true}},
        {"to a gone peer by index", true, 0, 0, 1, 1, "", {false, true, false}},
        {"to an index beyond the list", true, 0, 0, -1, 3, "", {false, false, false}},
        {"to an address",
         true,
         0,
         0,
         -1,
         BriskP2PNet::kToAddress,
         second.AddressText(),
         {false, true, false}},
        {"to an address without a port",
         true,
         0,
         0,
         -1,
         BriskP2PNet::kToAddress,
         "127.0.0.1",
         {false, false, false}},
        {"to an address that does not parse",
         true,
         0,
         0,
         -1,
         BriskP2PNet::kToAddress,
         "1.2.3,4",
         {false, false, false}},
    };
    for (const Case& c : cases) {
        a.net->directToPeers = c.direct;
        a.net->hostIndex = c.host;
        a.net->selfIndex = c.self;
        {
            std::lock_guard lock(a.net->transportLock);
            // The status of each entry is written anew, so the gone mark of an earlier row does
            // not carry over.
            for (size_t i = 0; i < a.net->peers.size(); ++i)
                a.net->peers[i]->status = static_cast<int>(i) == c.gone ? PeerRecord::kStatusGone : 0;
        }
        EXPECT_EQ(Reached([&] { a.net->SendNow("0980", c.target, c.address); }), c.reached) << c.what;
    }
}

TEST_F(SendTest, SendLeavesInTheNextFrame) {
    a.net->directToPeers = true;
    a.net->Send("0980", 0);
    // No frame runs during this wait, so a datagram arriving here would have left inside Send
    // itself.
    EXPECT_FALSE(peer.Receive(50).has_value());
    Frames(1);
    EXPECT_EQ(peer.Receive(2000), Wrapped("0980"));
}

TEST_F(ReceiveTest, PeerListOperations) {
    a.net->ClearPeers();
    // Stored before the address is in the list; adding the address later must find the text and
    // take the name from it.
    a.net->SetPeerInfo("127.0.0.1,5002", "1,Bo");
    struct Case {
        const char* address;
        bool added;
        const char* name;
        int signedIn;
    } cases[] = {
        {"127.0.0.1", false, "", 0},         {"127.0.0.1,", false, "", 0}, {"127.0.0.300,5001", false, "", 0},
        {"127.0.0.1,5001", true, "Anna", 1},  // entry 0 is this device's own (selfIndex 0)
        {"127.0.0.1,5002", true, "Bo", 1},    // named by the info text already stored
        {"127.0.0.1,5003", true, "#", 0},
    };
    size_t count = 0;
    // Refused addresses must leave the list as it was, so `count` follows the accepted ones and
    // also gives the index expected for the newest entry.
    for (const Case& c : cases) {
        a.net->AddPeer(c.address);
        if (c.added) ++count;
        const auto peers = a.net->CopyPeers();
        ASSERT_EQ(peers.size(), count) << c.address;
        if (!c.added) continue;
        EXPECT_EQ(peers.back().index, static_cast<int>(count) - 1);
        EXPECT_EQ(peers.back().address, c.address);
        EXPECT_EQ(peers.back().name, c.name);
        EXPECT_EQ(peers.back().signedIn, c.signedIn);
        EXPECT_EQ(a.net->IndexOfPeer(*PeerAddress::Parse(c.address)), static_cast<int>(count) - 1);
    }
    EXPECT_EQ(a.net->LookupPeerInfo("127.0.0.1,5002"), "1,Bo");
    // The own entry got its name from the device and not from a stored info text, so the lookup
    // still finds nothing and gives "#".
    EXPECT_EQ(a.net->LookupPeerInfo("127.0.0.1,5001"), "#");
    // A received info text names the entry; a text without a flag and a comma changes nothing.
    a.net->ApplyPeerInfo("0,Carla", 0);
    a.net->ApplyPeerInfo("Carla", 1);
    // Index 7 is beyond the three entries, so this text goes nowhere.
    a.net->ApplyPeerInfo("1,Dora", 7);
    const auto peers = a.net->CopyPeers();
    EXPECT_EQ(peers[0].name, "Carla");
    EXPECT_EQ(peers[0].DisplayName(), "#Carla");
    EXPECT_EQ(peers[1].name, "Bo");
    // Applying an info text also stores it under the entry's address, where the lookup gave "#"
    // before.
    EXPECT_EQ(a.net->LookupPeerInfo("127.0.0.1,5001"), "0,Carla");
}

TEST_F(ReceiveTest, DropPeerRemovesInTheLobbyAndMarksDuringAMatch) {
    // An entry is removed just when the device owns the room, the mode is 1 and no match runs. In
    // the other rows it is marked instead, so the indexes that messages refer to keep their
    // meaning.
    struct Case {
        const char* what;
        bool owner;
        int mode;
        float matchState;
        std::vector<std::string> left;
        bool marked;
    } cases[] = {
        {"owner in the lobby", true, 1, 0, {"127.0.0.1,1", "127.0.0.1,3"}, false},
        {"owner during a match", true, 1, 5, {"127.0.0.1,1", "127.0.0.1,2", "127.0.0.1,3"}, true},
        {"room member", false, 1, 0, {"127.0.0.1,1", "127.0.0.1,2", "127.0.0.1,3"}, true},
        {"quick match", true, 0, 0, {"127.0.0.1,1", "127.0.0.1,2", "127.0.0.1,3"}, true},
    };
    for (const Case& c : cases) {
        a.net->ClearPeers();
        for (const char* p : {"127.0.0.1,1", "127.0.0.1,2", "127.0.0.1,3"}) a.net->AddPeer(p);
        a.net->isRoomOwner = c.owner;
        a.net->matchMode = c.mode;
        a.flow->matchState = c.matchState;
        a.net->listChanges = 0;
        a.net->DropPeer(1);
        a.net->DropPeer(9);  // beyond the list: nothing
        const auto peers = a.net->CopyPeers();
        std::vector<std::string> left;
        for (const auto& p : peers) left.push_back(p.address);
        EXPECT_EQ(left, c.left) << c.what;
        // After a removal, position 1 holds the former third entry, which must not carry the mark.
        EXPECT_EQ(peers[1].IsGone(), c.marked) << c.what;
        EXPECT_EQ(peers.back().index, 2) << c.what;  // removal does not renumber the records
        // Removing an entry counts as one change of the list; marking it does not, and neither
        // does the index beyond the list.
        EXPECT_EQ(a.net->listChanges, c.marked ? 0 : 1) << c.what;
    }
}

TEST_F(TransportTest, MessageSaltIsASettingAndNeverLogged) {
    const std::string salt = "Deploy-Salt-77";
    // Set before the device is made, so that the device takes it up as its checkSalt.
    QentConfig::Current().Set(std::string(MessageSalt::kConfKey), salt);
    RawSocket service, peer;
    UseScriptedService(service);
    // Capturing starts before the device exists, so messages from its creation and connecting are
    // searched too.
    Qent::LogCapture log;
    Device a = MakeDevice("Anna");
    EXPECT_EQ(a.net->checkSalt, salt);
    ASSERT_TRUE(Connect(a));
    a.net->AddPeer(peer.AddressText());
    a.net->SendToService("000");
    const auto request = service.Receive(2000);
    ASSERT_TRUE(request.has_value());
    const auto parsed = ServiceRequest::Parse(*request);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_TRUE(parsed->Verify(salt));
    // The request must fail with the built-in salt; otherwise the check above would not show that
    // the setting was used.
    EXPECT_FALSE(parsed->Verify(MessageSalt::Default()));
    EXPECT_EQ(parsed->localAddress, "127.0.0.1");
    EXPECT_EQ(parsed->localPort, a.flow->port);
    EXPECT_EQ(parsed->request, "000");

    peer.SendTo(a.flow->port, Wrapped("0990"));  // the built-in salt no longer passes
    peer.SendTo(a.flow->port, Wrapped("0980", salt));
    const auto inbox = WaitInbox(a, 1);
    ASSERT_EQ(inbox.size(), 1u);
    // The datagram with the built-in salt was sent first, so had it passed, "0990" would stand
    // here.
    EXPECT_EQ(inbox[0].message, "0980");
    // Disconnecting first brings messages from the closing into the search as well.
    a.net->Disconnect();
    for (const auto& e : log.Entries()) EXPECT_EQ(e.message.find(salt), std::string::npos) << e.message;
}

}  // namespace
