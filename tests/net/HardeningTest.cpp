// A match survives peers that vanish, flood or send lists that do not add up, and a port edited while the
// device connects is kept.
#include "net/TwoPlayerFixture.h"
#include "net/protocol/Datagram.h"
#include "net/protocol/PeerList.h"
#include "net/protocol/PeerMessage.h"
#include "platform/core/Log.h"
#include "platform/engine/Template.h"

using namespace QentGame;
using namespace QentGame::Testing;

namespace {

class HardeningTest : public TwoPlayerTest {
protected:
    PeerRecord Peer(int index) const { return net->CopyPeers().at(static_cast<size_t>(index)); }
    Qent::GameObject* Figure(int index) const { return Peer(index).avatar.Get(); }

    // This device owns an open room on its socket; nobody is in it yet.
    void OpenRoom() {
        Connect();
        if (HasFatalFailure()) return;
        net->matchMode = 1;
        net->isRoomOwner = true;
        net->directToPeers = true;
        net->selfIndex = 0;
        net->AddPeer(AddressText());
        net->roomPhase = 1;
        play->twoPlayerMode = 1;
        Frames(2);  // the receive thread sees the open room from now on
    }
    // Runs `seconds` of game time (the engine's fixed step).
    void Seconds(float seconds) {
        const float until = Qent::Time::unscaledTime() + seconds;
        Steps([&] { return Qent::Time::unscaledTime() >= until; }, 5000);
    }
    // Held weakly: the handle reads empty once the figure is gone.
    static Qent::Ref<Qent::GameObject> MakeFigure() {
        return Qent::Ref<Qent::GameObject>(Qent::GameObject::Create("Figure"));
    }
    void GiveFigure(int index, const Qent::Ref<Qent::GameObject>& figure) {
        std::lock_guard lock(net->transportLock);
        net->peers[static_cast<size_t>(index)]->avatar = figure;
    }
    static bool Gone(const Qent::Ref<Qent::GameObject>& figure) {
        return !figure || Qent::IsDestroyed(figure.Get());
    }
};

// A duel partner that falls silent is dropped after the bound, with its figure, and the round is won.
TEST_F(HardeningTest, SilentDuelPartnerIsDroppedAndTheRoundWon) {
    FindQuickMatch("9");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Steps([&] { return PlayerP2PNet::run.matchState == 1; }, 400));
    const int other = net->selfIndex == 0 ? 1 : 0;
    const auto figure = MakeFigure();
    GiveFigure(other, figure);
    peer.Drain();
    Seconds(PlayerP2PNet::kSilentPeerSeconds - 1.0f);
    EXPECT_EQ(Peer(other).status, 1) << "not yet";
    Seconds(2.0f);
    EXPECT_EQ(Peer(other).status, PeerRecord::kStatusGone);
    EXPECT_TRUE(Gone(figure));
    EXPECT_EQ(two->wonRound, 1);
    EXPECT_EQ(PlayerP2PNet::run.matchState, 0);
}

// In a rematch, whatever the partner's last round ended with (its win, its loss), it plays again: it is
// watched, and dropped when it falls silent.
class RematchSilenceTest : public HardeningTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RematchSilenceTest, SilentPartnerIsDroppedWhateverItsLastResult) {
    FindQuickMatch("9");
    ASSERT_FALSE(HasFatalFailure());
    AwaitPlay();
    EndRoundBy(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    Rematch("10");
    ASSERT_FALSE(HasFatalFailure());
    AwaitPlay();
    const int other = net->selfIndex == 0 ? 1 : 0;
    EXPECT_EQ(Peer(other).status, 1);
    peer.Drain();
    Seconds(PlayerP2PNet::kSilentPeerSeconds + 1.0f);
    EXPECT_EQ(Peer(other).status, PeerRecord::kStatusGone);
    EXPECT_EQ(two->wonRound, 1);
    EXPECT_EQ(PlayerP2PNet::run.matchState, 0);
}

INSTANTIATE_TEST_SUITE_P(LastRoundResult, RematchSilenceTest, ::testing::Values("0990", "0980"),
                         [](const auto& info) { return std::string(info.param[2] == '9' ? "Won" : "Lost"); });

// A peer that is only slow (a message every few seconds) stays in the round.
TEST_F(HardeningTest, SlowPeerStaysInTheRound) {
    FindQuickMatch("9");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Steps([&] { return PlayerP2PNet::run.matchState == 1; }, 400));
    const int other = net->selfIndex == 0 ? 1 : 0;
    for (int i = 0; i < 3; ++i) {
        Seconds(PlayerP2PNet::kSilentPeerSeconds * 0.8f);
        SendFrom(peer, "000");
    }
    Frames(3);
    EXPECT_EQ(Peer(other).status, 1);
    EXPECT_EQ(PlayerP2PNet::run.matchState, 1);
}

// In a room round the silent players drop out one by one, and the last one left in wins by elimination.
TEST_F(HardeningTest, SilentRoomPlayersDropOutAndTheLastOneInWins) {
    RoomRoundOf(3);
    // Player 1 keeps talking, player 2 never says anything.
    for (int i = 0; i < 4; ++i) {
        Seconds(PlayerP2PNet::kSilentPeerSeconds / 3.0f);
        net->peerInbox.EnqueueMessage("000", 1);
    }
    Frames(3);
    EXPECT_EQ(Peer(2).status, PeerRecord::kStatusGone);
    EXPECT_EQ(Peer(1).status, 1);
    EXPECT_EQ(PlayerP2PNet::run.matchState, 1) << "one other player is still in";
    Seconds(PlayerP2PNet::kSilentPeerSeconds + 1.0f);
    EXPECT_EQ(Peer(1).status, PeerRecord::kStatusGone);
    EXPECT_EQ(two->wonRound, 1);
    EXPECT_NE(flow->playPhase, kRoundPlaying);
}

// The owner's lobby lets go of a member that stopped greeting, and of one that left, figures and all.
TEST_F(HardeningTest, LobbyLetsGoOfSilentAndLeavingMembersWithTheirFigures) {
    OpenRoom();
    ASSERT_FALSE(HasFatalFailure());
    RawSocket silent;
    RawSocket leaving;
    SendFrom(silent, "0100,Sam");
    SendFrom(leaving, "0100,Lea");
    ASSERT_TRUE(Steps([&] { return net->PeerCount() == 3; }, 200));
    Frames(3);
    const auto silentFigure = MakeFigure();
    const auto leavingFigure = MakeFigure();
    GiveFigure(net->IndexOfPeer(*PeerAddress::Parse(silent.AddressText())), silentFigure);
    GiveFigure(net->IndexOfPeer(*PeerAddress::Parse(leaving.AddressText())), leavingFigure);
    SendFrom(leaving, "-10");
    ASSERT_TRUE(Steps([&] { return net->PeerCount() == 2; }, 100));
    Frames(1);
    EXPECT_TRUE(Gone(leavingFigure));
    EXPECT_FALSE(Gone(silentFigure));
    Seconds(PlayerP2PNet::kSilentPeerSeconds + 1.0f);
    EXPECT_EQ(net->PeerCount(), 1u);
    EXPECT_TRUE(Gone(silentFigure));
}

// A member waiting in a room's lobby stays while the owner answers, however slowly, and leaves the lobby as
// its own leave button would (a "-10" to the room, back to the two-player menu, and the word for a room that
// is not there) once the owner has been silent for the bound.
TEST_F(HardeningTest, MemberLeavesTheLobbyOfAnOwnerThatFellSilent) {
    RawSocket owner;
    JoinRoomOf(owner);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(net->roomPhase.load(), 2);
    ASSERT_FALSE(AwaitMessage(owner, "010").empty()) << "the member greets its owner";
    SendAndAwaitHandled(owner, std::string(PeerMessage::kPeerList) +
                                   PeerList::Build({owner.AddressText(), AddressText()}, 1));
    ASSERT_EQ(net->selfIndex, 1);
    for (int i = 0; i < 3; ++i) {
        Seconds(PlayerP2PNet::kSilentPeerSeconds * 0.8f);
        SendAndAwaitHandled(owner, "000");
    }
    EXPECT_EQ(net->roomPhase.load(), 2) << "an owner that answers slowly is still there";
    EXPECT_EQ(net->matchMode.load(), 1);
    EXPECT_TRUE(popups.empty());

    owner.Drain();
    Seconds(PlayerP2PNet::kSilentPeerSeconds - 1.0f);
    EXPECT_EQ(net->matchMode.load(), 1) << "not yet";
    Seconds(2.0f);
    EXPECT_EQ(net->matchMode.load(), 0);
    EXPECT_EQ(flow->state, kStateTwoPlayerMenu);
    EXPECT_EQ(popups, std::vector<std::string>{"Room not found!"});
    EXPECT_FALSE(AwaitMessage(owner, "-10").empty());
}

// A member that leaves before the owner's list came still tells the owner.
TEST_F(HardeningTest, MemberLeavingBeforeTheListTellsTheOwner) {
    RawSocket owner;
    JoinRoomOf(owner);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(net->roomPhase.load(), 2);
    ASSERT_EQ(net->selfIndex, 0) << "no list yet";
    owner.Drain();
    two->ButtonAction(MainAction::kLeaveMatch);
    EXPECT_EQ(net->matchMode.load(), 0);
    EXPECT_FALSE(AwaitMessage(owner, "-10").empty());
}

// A stream of greetings from one sender draws one list, and many ports of one address no more than the
// room holds and a handful of answers.
TEST_F(HardeningTest, GreetingFloodDrawsRationedAnswers) {
    OpenRoom();
    ASSERT_FALSE(HasFatalFailure());
    RawSocket flooder;
    for (int i = 0; i < 50; ++i) SendFrom(flooder, "0100,Eve");
    std::vector<std::string> got;
    ASSERT_TRUE(Steps([&] { return !Collect(flooder, got).empty(); }, 300));
    Frames(15);  // well within the sender's interval: nothing more may come
    Collect(flooder, got);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].substr(0, 3), "011");

    std::vector<std::unique_ptr<RawSocket>> ports;
    for (int i = 0; i < 40; ++i) {
        ports.push_back(std::make_unique<RawSocket>());
        for (int k = 0; k < 3; ++k) SendFrom(*ports.back(), "0100,Eve");
    }
    size_t answers = 0;
    Steps([&] {
        for (const auto& p : ports) answers += p->Drain().size();
        return answers > 0;
    });
    Frames(10);
    for (const auto& p : ports) answers += p->Drain().size();
    EXPECT_LE(net->PeerCount(), PeerList::kMaxRoomPlayers);
    EXPECT_GE(answers, 1u);
    EXPECT_LE(answers, static_cast<size_t>(AnswerLimiter::kAddressBurst) + 2);
}

// The longest list a room can have fits one datagram; a longer one is never sent at all.
TEST_F(HardeningTest, PeerListIsCheckedAgainstTheDatagramLimit) {
    std::vector<std::string> longest(PeerList::kMaxRoomPlayers, "255.255.255.255,65535");
    const std::string full = PeerDatagram::Wrap(MessageSalt::Default(), PeerMessage::PeerListFor(longest, 16));
    EXPECT_LE(full.size(), Datagram::kMaxBytes);

    OpenRoom();
    ASSERT_FALSE(HasFatalFailure());
    net->AddPeer(peer.AddressText());
    while (net->PeerCount() < BriskP2PNet::kMaxPeers) {
        net->AddPeer("255.255.255.255,6" + std::to_string(1000 + net->PeerCount()));
    }
    Qent::LogCapture log;
    net->SendPeerList(1);
    Frames(3);
    EXPECT_TRUE(peer.Drain().empty());
    EXPECT_TRUE(log.Contains("too long for one datagram"));
}

// A list from the owner with one entry that names no address is not the owner's list: nothing of it is
// taken, so no index shifts.
TEST_F(HardeningTest, PeerListWithABadEntryIsDroppedWhole) {
    for (int i = 0; i < 3; ++i) net->AddPeer("127.0.0.1," + std::to_string(6300 + i));
    net->selfIndex = 2;
    net->matchMode = 1;
    net->isRoomOwner = false;
    net->roomPhase = 2;
    play->twoPlayerMode = 1;
    Deliver("011127.0.0.1,6300|300.1.1.1,5|127.0.0.1,6309,1|127.0.0.1,6302|", 0);
    ASSERT_EQ(net->PeerCount(), 3u);
    EXPECT_EQ(net->selfIndex, 2);
    EXPECT_EQ(Peer(1).address, "127.0.0.1,6301");
    EXPECT_EQ(Peer(2).status, 0);
    // The same list without the bad entry is taken.
    Deliver("011127.0.0.1,6300|127.0.0.1,6309,1|127.0.0.1,6302|", 0);
    EXPECT_EQ(net->selfIndex, 1);
    EXPECT_EQ(Peer(1).address, "127.0.0.1,6309");
}

// A port stored while a connection attempt runs is the port the device ends up on.
TEST_F(HardeningTest, PortEditedDuringAConnectIsKept) {
    net->StartConnect();
    ASSERT_TRUE(net->connecting());
    const int edited = FreePort();
    two->OnPortEdited(std::to_string(edited));
    ASSERT_TRUE(Steps([&] { return !net->connecting(); }));
    EXPECT_TRUE(net->connected);
    EXPECT_EQ(net->boundPort(), edited);
    EXPECT_EQ(net->localPort, edited);
}

// Sends refused at the cap are told in one line, not one line each.
TEST_F(HardeningTest, SendsRefusedAtTheCapLogOneLine) {
    Qent::LogCapture log;
    for (size_t i = 0; i < BriskP2PNet::kMaxPendingSends + 500; ++i) net->Send("000", 0);
    int lines = 0;
    for (const auto& e : log.Entries()) lines += e.message.find("Too many messages") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
