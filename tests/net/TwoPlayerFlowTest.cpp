#include <algorithm>

#include "net/TwoPlayerFixture.h"
#include "net/protocol/PeerMessage.h"
#include "net/protocol/PlayerState.h"
#include "net/protocol/WireText.h"
#include "platform/engine/Transform.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "flow/BtnManager.h"

using namespace QentGame;
using namespace QentGame::Testing;

namespace {

// A quick match found by the service starts the seeded round, and the host's clock answer shortens the
// countdown to what the host has left.
TEST_F(TwoPlayerTest, QuickMatchPlaysTheSharedSeedAndFollowsTheHostsCountdown) {
    FindQuickMatch("4242");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NEAR(PlayerP2PNet::run.matchState, PlayerP2PNet::kCountdownStart, 0.05f);
    EXPECT_EQ(play->twoPlayerMode, 1);
    EXPECT_EQ(play->levelSeed, "4242");
    EXPECT_EQ(play->roundSeed, "4242" + play->seedSuffix);
    EXPECT_EQ(flow->playPhase, kRoundPlaying) << "the seeded round is running";
    EXPECT_FALSE(two->waitingPanel->activeSelf());

    // The device at index 1 asks the host (the raw peer) for its clock.
    const std::string request = AwaitMessage(peer, "001");
    ASSERT_FALSE(request.empty());
    const auto sent = WireText::ParseReal(request.substr(3));
    ASSERT_TRUE(sent.has_value());
    EXPECT_NEAR(*sent, Qent::Time::realtimeSinceStartup(), 0.1f);
    EXPECT_GT(PlayerP2PNet::run.matchState, 4.0f);

    // The host has one second left.
    SendFrom(peer, PeerMessage::ClockReply(request.substr(3), 1.0f));
    ASSERT_TRUE(Steps([&] { return two->clockSynced == 1; }, 100));
    EXPECT_GT(PlayerP2PNet::run.matchState, 2.8f);
    EXPECT_LE(PlayerP2PNet::run.matchState, 3.0f);
    EXPECT_NEAR(two->startTime - Qent::Time::realtimeSinceStartup(), PlayerP2PNet::run.matchState - 2.0f, 0.05f);

    // Play begins about a second later, not after the device's own three seconds.
    int frames = 0;
    ASSERT_TRUE(Steps(
        [&] {
            ++frames;
            return PlayerP2PNet::run.matchState == 1;
        },
        200));
    EXPECT_LT(frames, 70);
    EXPECT_TRUE(flow->PanelShown(11));
    EXPECT_FALSE(two->twoPlayerScreen->activeSelf());

    // A second answer changes nothing now.
    SendFrom(peer, PeerMessage::ClockReply(request.substr(3), 3.0f));
    Frames(5);
    EXPECT_EQ(PlayerP2PNet::run.matchState, 1);
}

// A two-player round is played with this device's chosen stick, on its own board as in single play.
TEST_F(TwoPlayerTest, TheMatchRoundShowsTheChosenStick) {
    Qent::PlayerPrefs::SetInt("StickId", 1);
    Qent::PlayerPrefs::SetString("StickUnlocked", ",0,1,");
    FindQuickMatch("4242");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(play->twoPlayerMode, 1);
    Frames(1);
    EXPECT_EQ(play->stickId, 1);
    EXPECT_EQ(BoardStickModel(*play), "Stick 1");
}

// During play the device sends its ball's state about every 0.05 s with a growing sequence number.
TEST_F(TwoPlayerTest, PlayerStateLeavesEveryFewFramesInSequence) {
    FindQuickMatch("77");
    ASSERT_FALSE(HasFatalFailure());
    if (play->missionOverlay && play->missionOverlay->activeSelf()) play->DismissMissionCard();
    ASSERT_TRUE(Steps([&] { return PlayerP2PNet::run.matchState == 1 && play->ball; }, 400));
    std::vector<std::string> got;
    const float begin = Qent::Time::realtimeSinceStartup();
    Steps([&] { return Collect(peer, got).size() > 40; }, 120);
    const float elapsed = Qent::Time::realtimeSinceStartup() - begin;
    std::vector<PlayerState> states;
    for (const auto& m : got) {
        if (m.rfind("120", 0) != 0) continue;
        const auto s = PlayerState::Parse(m.substr(3));
        ASSERT_TRUE(s.has_value()) << m;
        states.push_back(*s);
    }
    ASSERT_GE(states.size(), 10u);
    for (size_t i = 1; i < states.size(); ++i) {
        EXPECT_EQ(states[i].sequence, states[i - 1].sequence + 1);
        EXPECT_NEAR(states[i].clock - states[i - 1].clock, 0.05f, 0.02f);
    }
    EXPECT_NEAR(states.back().x, play->ball->transform()->localPosition().x, 0.01f);
    EXPECT_LE(static_cast<float>(states.size()), elapsed / 0.05f + 2.0f);
}

struct DuelResultCase {
    const char* name;
    std::string received;  // from the other player
    int wonRound;
    const char* banner;
    std::string answer;  // what this device sends back
};

void PrintTo(const DuelResultCase& c, std::ostream* os) {
    *os << c.name;
}

class DuelResultTest : public TwoPlayerTest, public ::testing::WithParamInterface<DuelResultCase> {};

// In a duel the other player's loss makes this device the winner, and its win ends this round as lost;
// either way the result goes back to the other player.
TEST_P(DuelResultTest, OtherPlayersResultDecidesTheRound) {
    const DuelResultCase& c = GetParam();
    FindQuickMatch("9");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Steps([&] { return PlayerP2PNet::run.matchState == 1; }, 400));
    peer.Drain();
    SendFrom(peer, c.received);
    const std::string answer = AwaitMessage(peer, c.answer.substr(0, 3), 200);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(two->wonRound, c.wonRound);
    EXPECT_EQ(PlayerP2PNet::run.matchState, 0);
    EXPECT_NE(flow->playPhase, kRoundPlaying);
    Qent::Text* result = two->resultText.Get();
    ASSERT_TRUE(result->gameObject()->activeInHierarchy());
    EXPECT_EQ(result->text, c.banner);
    if (c.wonRound == 1) {
        EXPECT_EQ(result->color, Qent::Color::yellow);
        EXPECT_LT(result->transform()->localScale().x, 1.0f) << "the banner grows in";
        Frames(40);
        EXPECT_FLOAT_EQ(result->transform()->localScale().x, 1.0f);
    } else {
        EXPECT_EQ(result->color, Qent::Color::red);
        EXPECT_FLOAT_EQ(result->transform()->localScale().x, 1.0f);
    }
    // The banner shows once per round: late messages change nothing.
    SendFrom(peer, c.received);
    Frames(6);
    EXPECT_EQ(result->text, c.banner);
}

INSTANTIATE_TEST_SUITE_P(Duel, DuelResultTest,
                         ::testing::Values(DuelResultCase{"OtherLost", "0980", 1, "WINNER", "0990"},
                                           DuelResultCase{"OtherWon", "0990", 0, "FAILED", "0980"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A partner heard within the last 30 s gets a rematch offer; its seed answer starts the duel at once
// without the service.
TEST_F(TwoPlayerTest, RematchAnswerStartsTheNextDuelWithItsSeed) {
    FindQuickMatch("1");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Steps([&] { return PlayerP2PNet::run.matchState == 1; }, 400));
    SendFrom(peer, "0990");
    ASSERT_TRUE(Steps([&] { return PlayerP2PNet::run.matchState == 0; }, 400));
    Frames(70);  // the end of the round plays out
    peer.Drain();
    service.Drain();
    two->ButtonAction(MainAction::kPlayAgain);
    EXPECT_EQ(PlayerP2PNet::run.matchState, PlayerP2PNet::kRematchWait);
    EXPECT_EQ(AwaitMessage(peer, "190", 100), "190A");
    SendFrom(peer, "190555");
    ASSERT_TRUE(Steps([&] { return PlayerP2PNet::run.matchState == PlayerP2PNet::kCountdownStart; }, 60));
    EXPECT_EQ(play->levelSeed, "555");
    EXPECT_TRUE(service.Drain().empty()) << "no search while the partner answers";
}

// The partner's offer that came while it was not yet waiting itself is lost; the second entry, waiting,
// offers again when it hears the first entry's offer, and the first entry's seed answer starts both.
TEST_F(TwoPlayerTest, SecondEntryRepeatsItsOfferSoTheFirstAnswersIt) {
    FindQuickMatch("1", 1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Steps([&] { return PlayerP2PNet::run.matchState == 1; }, 400));
    SendFrom(peer, "0990");
    ASSERT_TRUE(Steps([&] { return PlayerP2PNet::run.matchState == 0; }, 400));
    Frames(70);
    two->ButtonAction(MainAction::kPlayAgain);
    ASSERT_EQ(PlayerP2PNet::run.matchState, PlayerP2PNet::kRematchWait);
    ASSERT_EQ(AwaitMessage(peer, "190", 100), "190A");
    peer.Drain();
    SendFrom(peer, "190A");  // the first entry offers now, having dropped the offer above
    EXPECT_EQ(AwaitMessage(peer, "190", 100), "190A");
    EXPECT_GT(PlayerP2PNet::run.matchState, 8.0f) << "the second entry draws no seed of its own";
    SendFrom(peer, "190321");
    ASSERT_TRUE(Steps([&] { return PlayerP2PNet::run.matchState == PlayerP2PNet::kCountdownStart; }, 60));
    EXPECT_EQ(play->levelSeed, "321");
}

// Without an answer within two seconds the device searches anew through the service.
TEST_F(TwoPlayerTest, UnansweredRematchSearchesAgain) {
    FindQuickMatch("1");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Steps([&] { return PlayerP2PNet::run.matchState == 1; }, 400));
    SendFrom(peer, "0990");
    ASSERT_TRUE(Steps([&] { return PlayerP2PNet::run.matchState == 0; }, 400));
    Frames(70);
    service.Drain();
    two->ButtonAction(MainAction::kPlayAgain);
    ASSERT_EQ(PlayerP2PNet::run.matchState, PlayerP2PNet::kRematchWait);
    int frames = 0;
    bool searched = false;
    Steps(
        [&] {
            ++frames;
            for (const std::string& d : service.Drain()) {
                if (auto r = ServiceRequest::Parse(d)) searched = searched || r->request == "000";
            }
            return searched;
        },
        300);
    EXPECT_TRUE(searched);
    EXPECT_GE(frames, 118) << "not before the two seconds are over";
    EXPECT_LE(frames, 200);
    EXPECT_EQ(PlayerP2PNet::run.matchState, 0);
}

// A room member starts on the owner's seed, asks the owner's clock, and never takes a seed from anyone
// else.
TEST_F(TwoPlayerTest, RoomMemberStartsOnTheOwnersSeed) {
    JoinRoomOf(peer);
    ASSERT_FALSE(HasFatalFailure());
    RawSocket other;
    // As the owner's list would leave it: this device second, another member third.
    net->AddPeer(AddressText());
    net->AddPeer(other.AddressText());
    net->selfIndex = 1;
    ASSERT_EQ(net->PeerCount(), 3u);
    EXPECT_TRUE(two->roomView->activeSelf());
    EXPECT_EQ(net->roomPhase, 2);

    SendFrom(other, "200123");  // not the owner
    Frames(5);
    EXPECT_EQ(PlayerP2PNet::run.matchState, 0);
    SendFrom(peer, "200notaseed");
    Frames(5);
    EXPECT_EQ(PlayerP2PNet::run.matchState, 0);

    SendFrom(peer, "200321");
    ASSERT_TRUE(Steps([&] { return PlayerP2PNet::run.matchState > 0; }, 300));
    EXPECT_EQ(play->levelSeed, "321");
    EXPECT_EQ(net->roomPhase, 0);
    for (const auto& p : net->CopyPeers()) EXPECT_EQ(p.status, 1);
    const std::string request = AwaitMessage(peer, "001", 300);
    ASSERT_FALSE(request.empty());
    // An answer from anyone but the owner is no clock to follow.
    SendFrom(other, PeerMessage::ClockReply(request.substr(3), 0.5f));
    Frames(5);
    EXPECT_EQ(two->clockSynced, 0);
    // A forged huge remainder cannot hold the countdown beyond its three seconds.
    SendFrom(peer, PeerMessage::ClockReply(request.substr(3), 1.0e9f));
    ASSERT_TRUE(Steps([&] { return two->clockSynced == 1; }, 300)) << request;
    EXPECT_LE(PlayerP2PNet::run.matchState, 2.0f + PlayerP2PNet::kStartDelay);
}

// The owner's start button needs a second player; with one, the room stays open.
TEST_F(TwoPlayerTest, OwnerStartNeedsAnotherPlayer) {
    net->isRoomOwner = true;
    net->matchMode = 1;
    net->roomPhase = 1;
    net->AddPeer("127.0.0.1,5000");
    two->ButtonAction(MainAction::kStartRoomMatch);
    EXPECT_EQ(PlayerP2PNet::run.matchState, 0);
    EXPECT_EQ(net->roomPhase, 1);

    net->AddPeer("127.0.0.1,5001");
    play->twoPlayerMode = 1;
    two->ButtonAction(MainAction::kStartRoomMatch);
    EXPECT_EQ(PlayerP2PNet::run.matchState, PlayerP2PNet::kCountdownStart);
    EXPECT_EQ(net->roomPhase, 0);
    EXPECT_NEAR(two->startTime - Qent::Time::realtimeSinceStartup(), PlayerP2PNet::kStartDelay, 0.02f);
    const auto seed = PeerMessage::ParseSeed(play->levelSeed);
    EXPECT_TRUE(seed.has_value()) << play->levelSeed;
}

// Names: separators become blanks before they travel; the stored name and port follow the fields.
TEST_F(TwoPlayerTest, NameAndPortFields) {
    EXPECT_EQ(PlayerP2PNet::CleanName("A,b<c>d#e&f|g\th\ni\rj"), "A b c d e f g h i j");
    two->OnNameEdited("Zoe");
    EXPECT_EQ(Qent::PlayerPrefs::GetString(PlayerP2PNet::UserNameKey, ""), "Zoe");
    two->nameField->SetText("");
    two->LoadPlayerName();
    EXPECT_EQ(two->nameField->text(), "Zoe");

    struct PortCase {
        std::string typed;
        bool stored;
    };
    const PortCase cases[] = {{"12345", true}, {"0", false},     {"00000", false}, {"99", false},
                              {"abc", false},  {"70000", false}, {"-1234", false}};
    for (const PortCase& c : cases) {
        Qent::PlayerPrefs::DeleteKey(PlayerP2PNet::PortKey);
        popups.clear();
        two->OnPortEdited(c.typed);
        EXPECT_EQ(Qent::PlayerPrefs::HasKey(PlayerP2PNet::PortKey), c.stored) << c.typed;
        const std::string hint = "Port Must Unique and != 0, like: " + std::to_string(net->localPort);
        EXPECT_EQ(popups == std::vector<std::string>{hint}, !c.stored) << c.typed;
        if (c.stored) {
            EXPECT_EQ(two->LoadPort(), std::stoi(c.typed));
        }
    }
}

// The buttons of the two-player panels reach the flow through the dispatcher.
TEST_F(TwoPlayerTest, ButtonsLeaveAndEnterTheTwoPlayerMenus) {
    Qent::Transform* twoPlayers = flow->panels[1]->transform()->Find("TwoPlayersButton");
    ASSERT_NE(twoPlayers, nullptr);
    EXPECT_TRUE(twoPlayers->gameObject()->activeSelf());

    net->lastRoomId = "12.345678";
    PressAction(101);
    EXPECT_EQ(play->twoPlayerMode, 1);
    EXPECT_EQ(two->roomIdEntryText->text(), "12.345678");
    EXPECT_TRUE(flow->PanelShown(9));

    net->matchMode = 1;
    PressAction(98);
    EXPECT_EQ(net->matchMode, 0);
    EXPECT_TRUE(flow->PanelShown(8));

    PlayerP2PNet::run.matchState = 1;
    net->matchmaking = true;
    PressAction(99);
    EXPECT_EQ(PlayerP2PNet::run.matchState, 0);
    EXPECT_FALSE(net->matchmaking);
    EXPECT_EQ(flow->playPhase, kRoundOver);
    EXPECT_TRUE(flow->PanelShown(8));
}

// The buttons and the flow find the two-player component of the loaded scene; without one its
// actions change nothing and the rules fall back to the usual lead.
TEST_F(TwoPlayerTest, OnceTheTwoPlayerComponentIsGoneItsActionsDoNothing) {
    Qent::Destroy(two);
    Frames(1);
    ASSERT_EQ(PlayerP2PNet::Instance.Get(), nullptr);
    play->twoPlayerMode = 0;
    PressAction(101);
    EXPECT_EQ(play->twoPlayerMode, 0);
    EXPECT_FALSE(flow->PanelShown(9));
    flow->ChangeState(9);  // the room panel opens without a name to load
    EXPECT_TRUE(flow->PanelShown(9));
    flow->ShowHelpPage(0);
    const std::string rules =
        flow->helpPages[0]->transform()->Find("Text")->gameObject()->GetComponent<Qent::Text>()->text;
    EXPECT_EQ(rules.find('@'), std::string::npos);
    EXPECT_NE(rules.find('4'), std::string::npos);
}

}  // namespace

namespace {

// The real room service pairs this device with a second device (a transport with a scripted two-player
// side): both start the same seed, this device's play reaches the other, and the other's loss makes this
// device the winner on both.
TEST_F(TwoPlayerTest, TwoDevicesMeetThroughTheRoomServiceAndPlayOneSeed) {
    RoomService roomService(RoomServiceConfig{}, 1234);
    RoomServer server(roomService);
    std::string error;
    ASSERT_TRUE(server.Open("127.0.0.1", 0, &error)) << error;
    QentConfig::Current().Set("servicePort", std::to_string(server.LocalPort()));
    std::thread serverThread([&server] { server.Run(); });
    struct StopServer {
        RoomServer& server;
        std::thread& thread;
        ~StopServer() {
            server.Stop();
            if (thread.joinable()) thread.join();
        }
    } stopServer{server, serverThread};

    Qent::GameObject* otherObject = Qent::GameObject::Create("OtherDevice");
    auto* otherFlow = otherObject->AddComponent<FakeTwoPlayer>();
    otherFlow->name = "Other";
    otherFlow->port = FreePort();
    auto* other = otherObject->AddComponent<BriskP2PNet>();
    other->twoPlayer = Qent::Ref<TwoPlayerLink>(otherFlow);
    other->bindAddress = "127.0.0.1";
    other->showNativePopup = [](const std::string&, const std::string&) {};

    Connect();
    ASSERT_FALSE(HasFatalFailure());
    other->StartConnect();
    ASSERT_TRUE(Steps([&] { return !other->connecting(); }));
    ASSERT_TRUE(other->connected);

    two->ButtonAction(MainAction::kQuickMatch);
    other->matchmaking = true;
    other->matchMode = 0;
    other->SearchMatch();
    ASSERT_TRUE(Steps([&] { return PlayerP2PNet::run.matchState > 0 && !otherFlow->matchSeeds.empty(); }, 900));
    EXPECT_EQ(play->levelSeed, otherFlow->matchSeeds.front());
    EXPECT_EQ(play->roundSeed, otherFlow->matchSeeds.front() + play->seedSuffix);
    EXPECT_NE(net->selfIndex, other->selfIndex);

    // Play begins on this device; its states reach the other device.
    if (play->missionOverlay && play->missionOverlay->activeSelf()) play->DismissMissionCard();
    ASSERT_TRUE(Steps([&] { return PlayerP2PNet::run.matchState == 1; }, 400));
    std::vector<std::string> atOther;
    const auto gotAtOther = [&](std::string_view prefix) {
        for (auto& e : other->peerInbox.TakeAll()) atOther.push_back(e.message);
        return std::any_of(atOther.begin(), atOther.end(),
                           [&](const std::string& m) { return m.rfind(prefix, 0) == 0; });
    };
    ASSERT_TRUE(Steps([&] { return gotAtOther("120"); }, 300));
    EXPECT_TRUE(gotAtOther("100")) << "the stick number came first";

    // The other device fails: this one wins and tells it so.
    other->SendNow(PeerMessage::Lost(), BriskP2PNet::kToAll);
    ASSERT_TRUE(Steps([&] { return gotAtOther("099"); }, 300));
    EXPECT_EQ(two->wonRound, 1);
    EXPECT_EQ(two->resultText->text, "WINNER");
    EXPECT_EQ(PlayerP2PNet::run.matchState, 0);
}

}  // namespace
