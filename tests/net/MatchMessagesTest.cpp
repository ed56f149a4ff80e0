#include "net/TwoPlayerFixture.h"
#include "net/protocol/PeerMessage.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"

using namespace QentGame;
using namespace QentGame::Testing;

namespace {

class MatchMessagesTest : public TwoPlayerTest {
protected:
    // This device and two others in a list, without sockets: what the handlers send goes nowhere.
    void ThreePlayers(int self = 0) {
        for (int i = 0; i < 3; ++i) net->AddPeer("127.0.0.1," + std::to_string(6000 + i));
        net->selfIndex = self;
        net->directToPeers = true;
        play->twoPlayerMode = 1;
    }
    void SetStatus(int index, int status, int score = 0) {
        std::lock_guard lock(net->transportLock);
        net->peers[static_cast<size_t>(index)]->status = status;
        net->peers[static_cast<size_t>(index)]->roundScore = score;
    }
    PeerRecord Peer(int index) const { return net->CopyPeers().at(static_cast<size_t>(index)); }
    Qent::GameObject* Figure(int index) const { return Peer(index).avatar.Get(); }
};

// Short texts read as "000" and are ignored; the code is the first three characters.
TEST_F(MatchMessagesTest, CodesAreTheFirstThreeCharacters) {
    ThreePlayers();
    net->matchMode = 0;
    net->oneOnOne = true;
    for (const std::string text : {"0", "09", ""}) Deliver(text, 1);
    EXPECT_EQ(two->wonRound, 0);
    // No round is played here: the duel result changes wonRound and ends nothing.
    flow->playPhase = kRoundOver;
    Deliver("0980", 1);
    EXPECT_EQ(two->wonRound, 1);
    EXPECT_EQ(Peer(1).status, -1);
    Deliver("0990", 1);
    EXPECT_EQ(two->wonRound, 0);
    EXPECT_EQ(Peer(1).status, 2);
    // A sender outside the list is no one.
    Deliver("0980", 7);
    EXPECT_EQ(two->wonRound, 0);
}

// A peer that leaves the lobby shifts the later entries down; messages of the same batch still reach
// their senders, and a message from an address no longer listed reaches no one.
TEST_F(MatchMessagesTest, MessagesFollowTheirSenderWhenTheListShifts) {
    ThreePlayers();
    net->AddPeer("127.0.0.1,6003");
    net->matchMode = 1;
    net->isRoomOwner = true;
    net->roomPhase = 1;
    const auto at = [](int port) { return PeerAddress::Parse("127.0.0.1," + std::to_string(port)); };
    net->peerInbox.EnqueueMessage("-10", 1, at(6001));
    net->peerInbox.EnqueueMessage("0031,Cid", 2, at(6002));
    net->peerInbox.EnqueueMessage("0031,Ben", 1, at(6001));
    Frames(3);
    ASSERT_EQ(net->PeerCount(), 3u);
    EXPECT_EQ(Peer(1).address, "127.0.0.1,6002");
    EXPECT_EQ(Peer(1).name, "Cid");
    EXPECT_EQ(Peer(2).address, "127.0.0.1,6003");
    EXPECT_EQ(Peer(2).name, "#");
}

// The stick number picks the figure's model; numbers outside 0 to 56 give stick 0.
TEST_F(MatchMessagesTest, FigureCarriesTheSendersStick) {
    for (const int n : {0, 4}) {
        const std::string name = "Model" + std::to_string(n);
        Qent::Resources::Add<const Qent::ObjectTemplate>(
            "3rd/Stick/Stick_" + std::to_string(n),
            Qent::MakeTemplate(name, [name](Qent::GameObject& root) { root.name = name; }));
    }
    struct Case {
        std::string body;
        const char* model;  // nullptr: no figure
    };
    const Case cases[] = {{"4", "Model4"}, {"57", "Model0"}, {"-1", "Model0"}, {"x", nullptr}, {"", nullptr}};
    for (const Case& c : cases) {
        ThreePlayers();
        Deliver("100" + c.body, 1);
        Qent::GameObject* figure = Figure(1);
        if (!c.model) {
            EXPECT_EQ(figure, nullptr) << c.body;
            net->ClearPeers();
            continue;
        }
        ASSERT_NE(figure, nullptr) << c.body;
        EXPECT_EQ(figure->transform()->parent(), play->playRoot->transform());
        EXPECT_EQ(figure->GetComponent<Qent::BoxCollider>(), nullptr);
        Qent::Transform* holder = figure->transform()->GetChild(0);
        ASSERT_GT(holder->childCount(), 0) << c.body;
        EXPECT_EQ(holder->GetChild(holder->childCount() - 1)->gameObject()->name, c.model) << c.body;
        // A second "100" keeps the figure.
        Deliver("1004", 1);
        EXPECT_EQ(Figure(1), figure);
        net->ClearPeers();
    }
}

// The first state after a round reset places the figure; the next glides over the senders' clock
// difference; older states are dropped; a player out of the round is placed at once.
TEST_F(MatchMessagesTest, FiguresFollowTheirStates) {
    ThreePlayers();
    Deliver("1002", 1);
    Qent::GameObject* figure = Figure(1);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->transform()->localPosition(), two->spawnPosition);
    // The scene's own model of stick 2 rides on the figure.
    Qent::Transform* holder = figure->transform()->GetChild(0);
    ASSERT_GT(holder->childCount(), 0);
    EXPECT_EQ(holder->GetChild(holder->childCount() - 1)->gameObject()->name, "Stick_2");
    two->ResetPeersForRound();
    ASSERT_EQ(Peer(1).lastStep, -1);

    Deliver("1201.5_90_2.5_5_10_", 1);
    Qent::Vector3 at = figure->transform()->localPosition();
    EXPECT_FLOAT_EQ(at.x, 1.5f);
    EXPECT_FLOAT_EQ(at.z, 2.5f);
    EXPECT_NEAR(figure->transform()->localEulerAngles().y, 90.0f, 0.01f);

    // Sequence 4 after 5: late, dropped.
    Deliver("120-7_0_-7_4_10.05_", 1);
    EXPECT_FLOAT_EQ(figure->transform()->localPosition().x, 1.5f);
    EXPECT_EQ(Peer(1).lastSequence, 5);

    // Sequence 6, 0.5 s later by the sender's clock: a glide of half a second.
    net->peerInbox.EnqueueMessage("1203.5_180_2.5_6_10.5_", 1);
    Frames(2);  // drained, then handled
    const float start = figure->transform()->localPosition().x;
    Frames(15);
    const float mid = figure->transform()->localPosition().x;
    EXPECT_GT(mid, start);
    EXPECT_LT(mid, 3.5f);
    Frames(30);
    EXPECT_FLOAT_EQ(figure->transform()->localPosition().x, 3.5f);

    // A lost player is placed at once; a clock that runs backwards or far ahead never makes a long glide.
    SetStatus(1, -1);
    Deliver("1200_0_0_7_11_", 1);
    EXPECT_FLOAT_EQ(figure->transform()->localPosition().x, 0.0f);
    SetStatus(1, 1);
    Deliver("1205_0_0_8_99999_", 1);
    Frames(int(PlayerP2PNet::kMaxGlide * 60) + 5);
    EXPECT_FLOAT_EQ(figure->transform()->localPosition().x, 5.0f);
}

// In a room, a loss that leaves only this device in the round makes it the winner; a win of another
// player shows its name and ends nothing.
TEST_F(MatchMessagesTest, RoomResults) {
    ThreePlayers();
    net->matchMode = 1;
    for (int i = 0; i < 3; ++i) SetStatus(i, 1);
    PlayerP2PNet::run.matchState = 1;
    flow->playPhase = kRoundPlaying;
    {
        std::lock_guard lock(net->transportLock);
        net->peers[2]->name = "Bea";
        net->peers[2]->signedIn = 1;
    }
    Deliver("0990", 2);
    EXPECT_EQ(two->resultText->text, "Winner Bea");
    EXPECT_EQ(two->resultText->color, Qent::Color::white);
    EXPECT_EQ(PlayerP2PNet::run.matchState, 1) << "a win of another player ends no round";
    EXPECT_EQ(Peer(2).status, 2);

    SetStatus(2, 1);
    Deliver("0980", 1);
    EXPECT_EQ(two->wonRound, 0) << "one other player is still in";
    Deliver("0980", 2);
    EXPECT_EQ(two->wonRound, 1);
    EXPECT_EQ(two->roundsPlayed, 1);
    EXPECT_EQ(two->roundsWon, 1);
    ASSERT_TRUE(Steps([&] { return PlayerP2PNet::run.matchState == 0; }, 200));
    EXPECT_EQ(two->resultText->text, "WINNER");
}

// Crossing rematch offers: only the first entry of the list answers with a seed, so both devices play
// one seed; a seed answer that is no seed is ignored.
TEST_F(MatchMessagesTest, CrossingRematchOffersEndWithOneSeed) {
    struct Case {
        int self;
        std::string message;
        bool starts;
    };
    const Case cases[] = {{0, "190A", true}, {1, "190A", false}, {1, "190777", true}, {1, "190-5", false},
                          {1, "190seed", false}};
    for (const Case& c : cases) {
        net->ClearPeers();
        net->AddPeer("127.0.0.1,6000");
        net->AddPeer("127.0.0.1,6001");
        net->selfIndex = c.self;
        net->matchMode = 0;
        net->oneOnOne = true;
        play->twoPlayerMode = 1;
        flow->playPhase = kRoundOver;
        PlayerP2PNet::run.matchState = PlayerP2PNet::kRematchWait;
        play->levelSeed.clear();
        Deliver(c.message, 1 - c.self);
        if (c.starts) {
            EXPECT_NEAR(PlayerP2PNet::run.matchState, PlayerP2PNet::kCountdownStart, 0.1f) << c.message;
            EXPECT_TRUE(PeerMessage::ParseSeed(play->levelSeed).has_value()) << c.message;
            if (c.message != "190A") {
                EXPECT_EQ(play->levelSeed, c.message.substr(3));
            }
        } else {
            EXPECT_GT(PlayerP2PNet::run.matchState, 8.0f) << c.message;
            EXPECT_TRUE(play->levelSeed.empty()) << c.message;
        }
        PlayerP2PNet::run.matchState = 0;
    }
}

// A room round counts once on the result panel, also when this device failed by itself.
TEST_F(MatchMessagesTest, RoomRoundsCountOnceHoweverTheyEnd) {
    ThreePlayers();
    net->matchMode = 1;
    for (int i = 0; i < 3; ++i) SetStatus(i, 1);
    two->BeginPlay();
    two->ShowRoundResult();  // this device failed
    EXPECT_EQ(two->roundsPlayed, 1);
    EXPECT_EQ(two->roundsWon, 0);
    EXPECT_EQ(Peer(0).status, -1);
    EXPECT_EQ(two->resultText->text, "FAILED");
    two->ShowRoundResult();
    EXPECT_EQ(two->roundsPlayed, 1);

    for (int i = 0; i < 3; ++i) SetStatus(i, 1);
    two->BeginPlay();
    Deliver("0980", 1);
    Deliver("0980", 2);  // the last other player out: this device wins
    ASSERT_TRUE(Steps([&] { return PlayerP2PNet::run.matchState == 0; }, 200));
    EXPECT_EQ(two->roundsPlayed, 2);
    EXPECT_EQ(two->roundsWon, 1);
}

// Players still in the round rank first, each group by falling score; each line counts the rounds its
// player won in the match; the gone are left out, and those not in the round are small and black.
TEST_F(MatchMessagesTest, RankingOrdersByRoundThenScore) {
    ThreePlayers();
    net->AddPeer("127.0.0.1,6003");
    {
        std::lock_guard lock(net->transportLock);
        const char* names[] = {"Ann", "Ben", "Cid", "Dot"};
        for (size_t i = 0; i < 4; ++i) {
            net->peers[i]->name = names[i];
            net->peers[i]->signedIn = 1;
        }
    }
    SetStatus(0, -1, 50);
    SetStatus(1, 1, 0);
    SetStatus(2, 1, 3);
    SetStatus(3, PeerRecord::kStatusGone, 90);
    net->matchMode = 1;
    Deliver("0990", 1);  // Ben won a round before
    SetStatus(1, 1, 0);
    two->RefreshRanking();
    EXPECT_EQ(two->rankingText->text, "Cid (0)\nBen (1)\n<size=30><color=black>Ann (0)</color></size>\n");
    ASSERT_EQ(two->ranking.size(), 4u);
    EXPECT_EQ(two->ranking.front()->name, "Cid");
}

// The owner's list: the marked entry is this device, a changed address resets the name, entries missing
// from the list are gone, and only the owner's list counts.
TEST_F(MatchMessagesTest, MemberAdoptsTheOwnersList) {
    ThreePlayers(1);
    net->matchMode = 1;
    net->isRoomOwner = false;
    net->AddPeer("127.0.0.1,6003");
    {
        std::lock_guard lock(net->transportLock);
        for (auto& p : net->peers) p->name = "Known";
    }
    Deliver("011127.0.0.1,6000|127.0.0.1,7001|127.0.0.1,6005|", 2);  // not from the owner
    EXPECT_EQ(Peer(1).address, "127.0.0.1,6001");

    net->SetPeerInfo("127.0.0.1,6000", "1,Owner");
    Deliver("011127.0.0.1,6000|127.0.0.1,6001,1|127.0.0.1,7002|", 0);
    EXPECT_EQ(net->selfIndex, 1);
    EXPECT_EQ(Peer(0).address, "127.0.0.1,6000");
    EXPECT_EQ(Peer(0).name, "Owner");
    EXPECT_EQ(Peer(2).address, "127.0.0.1,7002");
    EXPECT_EQ(Peer(2).name, "#");
    EXPECT_EQ(Peer(2).status, 0);
    EXPECT_EQ(Peer(3).status, PeerRecord::kStatusGone);
    EXPECT_EQ(two->rankingText->text.find("Known"), std::string::npos) << two->rankingText->text;

    // A longer list adds the newcomers.
    Deliver("011127.0.0.1,6000|127.0.0.1,6001,1|nocomma|127.0.0.1,7002|127.0.0.1,6003|127.0.0.1,6009|", 0);
    ASSERT_EQ(net->PeerCount(), 5u);
    EXPECT_EQ(Peer(4).address, "127.0.0.1,6009");
    EXPECT_EQ(Peer(4).name, "#");
    EXPECT_EQ(Peer(3).status, 0);
}

// Answers that need the network: a clock request only at index 0, a stick request for a state without a
// figure, a list for a lobby greeting only from the owner of an open room.
TEST_F(MatchMessagesTest, AnswersGoBackToTheSender) {
    Connect();
    ASSERT_FALSE(HasFatalFailure());
    play->twoPlayerMode = 1;
    net->AddPeer(AddressText());
    net->AddPeer(peer.AddressText());
    net->directToPeers = true;
    net->selfIndex = 0;
    two->startTime = Qent::Time::realtimeSinceStartup() + 2.0f;

    const float sentAt = Qent::Time::realtimeSinceStartup();
    SendFrom(peer, "0011.50000");
    const std::string answer = AwaitMessage(peer, "002", 300);
    ASSERT_EQ(answer.rfind("0021.50000,", 0), 0u) << answer;
    // What the host had left when it answered.
    const float left = std::stof(answer.substr(11));
    EXPECT_LE(left, two->startTime - sentAt + 0.001f);
    EXPECT_GE(left, two->startTime - Qent::Time::realtimeSinceStartup() - 0.001f);
    net->selfIndex = 1;
    SendFrom(peer, "0011.50000");
    EXPECT_TRUE(AwaitMessage(peer, "002", 10).empty());

    SendFrom(peer, "1201_0_1_1_5_");
    EXPECT_EQ(AwaitMessage(peer, "101", 300), "101?");

    struct LobbyCase {
        int matchMode;
        bool owner;
        float matchState;
        std::string reply;
    };
    const LobbyCase cases[] = {
        {1, true, 0, "011"}, {1, true, 1, "000"}, {0, true, 0, "000"}, {1, false, 0, "000"}};
    for (const LobbyCase& c : cases) {
        net->matchMode = c.matchMode;
        net->isRoomOwner = c.owner;
        net->roomPhase = c.owner ? 1 : 2;
        net->selfIndex = 0;
        PlayerP2PNet::run.matchState = c.matchState;
        peer.Drain();
        SendFrom(peer, "0101,Eve");
        std::vector<std::string> got;
        ASSERT_TRUE(Steps([&] { return !Collect(peer, got).empty(); }, 300)) << c.reply;
        EXPECT_EQ(got.front().substr(0, 3), c.reply);
        if (c.reply == "011") {
            EXPECT_NE(got.front().find(peer.AddressText() + ",1|"), std::string::npos);
        }
        EXPECT_EQ(Peer(1).name, "Eve");
        // Answers to one sender are rationed; the next case's greeting comes after the ration allows it.
        const float at = Qent::Time::unscaledTime();
        Steps([&] { return Qent::Time::unscaledTime() - at > AnswerLimiter::kSenderInterval; });
    }
}

}  // namespace
