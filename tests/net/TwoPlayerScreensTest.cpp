// The two-player screens as a player passes through them, at the three window shapes the game is played
// in: every text, button and card stands clear of every other one (none is drawn over another it does not
// belong to), and every title says something.
#include <iostream>

#include "net/ScreenOverlaps.h"
#include "net/TwoPlayerFixture.h"
#include "net/protocol/PeerMessage.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Text.h"

using namespace QentGame;
using namespace QentGame::Testing;

namespace {

struct WindowShape {
    const char* name;
    // The portrait frame the window draws: a wider window keeps a 9:16 frame between black sides.
    int frameWidth;
    int frameHeight;
};

void PrintTo(const WindowShape& shape, std::ostream* os) {
    *os << shape.name;
}

class TwoPlayerScreensTest : public TwoPlayerTest, public ::testing::WithParamInterface<WindowShape> {
protected:
    void SetUp() override {
        TwoPlayerTest::SetUp();
        if (HasFatalFailure()) return;
        Qent::Screen::SetResolution(GetParam().frameWidth, GetParam().frameHeight);
        Frames(2);
    }

    // The screen reached now reads clearly.
    void ExpectReadable(const std::string& screen) {
        Frames(2);
        const std::vector<std::string> overlaps = ScreenOverlaps::Now();
        std::string listed;
        for (const std::string& o : overlaps) listed += "\n  " + o;
        EXPECT_TRUE(overlaps.empty()) << screen << " at " << GetParam().name << ":" << listed;
    }

    // Game seconds of frames, the results' fades and slides played out.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f)); }

    // This device creates a private room through the scripted service; it opens with the id shown.
    void CreateRoom() {
        Connect();
        if (HasFatalFailure()) return;
        two->ButtonAction(MainAction::kPrivateRoom);
        two->ButtonAction(MainAction::kCreateRoom);
        service.SendTo(port, ServiceReply::Build(ServiceReply::kRoomAccepted, ""));
        ASSERT_TRUE(StepsUntilArrived([&] { return service.Drain().size() > 0; }));
        const auto owner = PeerAddress::Parse(AddressText());
        service.SendTo(
            port, ServiceReply::Build(ServiceReply::kRoomCreated, RoomCreated::Body("12.345678", *owner)));
        ASSERT_TRUE(StepsUntilArrived([&] { return net->roomPhase == 1; }));
    }
    // A member greets the owner's lobby and is let in.
    void Greet(const RawSocket& member, const std::string& name) {
        const size_t before = net->PeerCount();
        SendFrom(member, PeerMessage::LobbyHello(false, name));
        ASSERT_TRUE(StepsUntilArrived([&] { return net->PeerCount() > before; }));
        Frames(3);
    }
};

// The quick match: the menu, the search, the countdown with the mission card, the round, a won result, the
// rematch and a lost one (its overlay, then its result).
TEST_P(TwoPlayerScreensTest, DuelScreensReadClearly) {
    flow->ChangeState(kStateTwoPlayerMenu);
    ExpectReadable("the two-player menu");
    FindQuickMatch("21");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(play->missionOverlay->activeSelf());
    const std::string title = play->missionLevelText->PlainText();
    EXPECT_NE(title.find_first_not_of(' '), std::string::npos) << "the mission card's title is empty";
    ExpectReadable("the countdown under the mission card");
    AwaitPlay();
    ASSERT_FALSE(HasFatalFailure());
    SendAndAwaitHandled(peer, PeerMessage::Info(false, "Bartholomew Long"));
    Frames(30);
    ExpectReadable("the duel round");
    EndRoundBy("0980");
    ASSERT_FALSE(HasFatalFailure());
    Seconds(3.0f);
    ExpectReadable("the duel won");
    Rematch("22");
    ASSERT_FALSE(HasFatalFailure());
    ExpectReadable("the rematch countdown");
    AwaitPlay();
    ASSERT_FALSE(HasFatalFailure());
    EndRoundBy("0990");
    ASSERT_FALSE(HasFatalFailure());
    Seconds(1.5f);
    ExpectReadable("the duel lost, waiting for a tap");
    play->DismissMissionCard();
    Seconds(3.0f);
    ExpectReadable("the duel lost");
}

// The private room: the room panel, the owner's lobby with two members in, the match and the result the
// owner wins when both members fail; and a member's lobby.
TEST_P(TwoPlayerScreensTest, RoomScreensReadClearly) {
    flow->ChangeState(kStateTwoPlayerMenu);
    two->ButtonAction(MainAction::kPrivateRoom);
    ExpectReadable("the private room panel");
    CreateRoom();
    ASSERT_FALSE(HasFatalFailure());
    RawSocket ben, cid;
    Greet(ben, "Ben");
    ASSERT_FALSE(HasFatalFailure());
    Greet(cid, "Cid");
    ASSERT_FALSE(HasFatalFailure());
    ExpectReadable("the owner's lobby");
    two->ButtonAction(MainAction::kStartRoomMatch);
    AwaitPlay();
    ASSERT_FALSE(HasFatalFailure());
    Frames(30);
    ExpectReadable("the room round");
    SendFrom(ben, "0980");
    SendFrom(cid, "0980");
    ASSERT_TRUE(StepsUntilArrived([&] { return PlayerP2PNet::run.matchState == 0; }));
    Seconds(3.0f);
    EXPECT_EQ(two->wonRound, 1);
    ExpectReadable("the room won");
}

// A member: its lobby, then a room round it fails before a player with a long name wins it.
TEST_P(TwoPlayerScreensTest, MembersScreensReadClearly) {
    JoinRoomOf(peer);
    ASSERT_FALSE(HasFatalFailure());
    Frames(30);
    ExpectReadable("a member's lobby");
    RawSocket other;
    // As the owner's list would leave it: this device second, another member third.
    net->AddPeer(AddressText());
    net->AddPeer(other.AddressText());
    net->selfIndex = 1;
    SendFrom(peer, PeerMessage::RoomSeed("321"));
    AwaitPlay();
    ASSERT_FALSE(HasFatalFailure());
    SendAndAwaitHandled(other, PeerMessage::Info(false, "Bartholomew Longname"));
    play->StartEndRound();  // this device fails its ball
    ASSERT_TRUE(Steps([&] { return PlayerP2PNet::run.matchState == 0; }, 200));
    SendAndAwaitHandled(other, PeerMessage::Won());
    Seconds(3.0f);
    ASSERT_NE(two->resultText->text.find("Bartholomew"), std::string::npos);
    ExpectReadable("a member's room round won by another");
}

// Without a room service the search waits, then gives up; its screen stays readable all the while.
TEST_P(TwoPlayerScreensTest, SearchWithoutAServiceReadsClearly) {
    QentConfig::Current().Set("servicePort", std::to_string(FreePort()));  // nobody answers there
    flow->ChangeState(kStateTwoPlayerMenu);
    Connect();
    ASSERT_FALSE(HasFatalFailure());
    two->ButtonAction(MainAction::kQuickMatch);
    Seconds(1.0f);
    ExpectReadable("the search");
    Seconds(10.0f);
    ASSERT_EQ(popups, std::vector<std::string>{"Service is 404!"});
    ExpectReadable("the search that gave up");
}

// The word that the service does not answer is for a player in the two-player screens: one who left them
// for the ready screen while a search ran does not get it there, and gets it again in the screens.
TEST_F(TwoPlayerTest, ServiceWordOnlyInTheTwoPlayerScreens) {
    QentConfig::Current().Set("servicePort", std::to_string(FreePort()));  // nobody answers there
    flow->ChangeState(kStateTwoPlayerMenu);
    Connect();
    ASSERT_FALSE(HasFatalFailure());
    two->ButtonAction(MainAction::kQuickMatch);
    Frames(120);
    flow->ChangeState(kStateOptions);
    PressAction(MainAction::kBackToReady);  // "Menu"
    ASSERT_EQ(flow->state, kStateReady);
    Frames(11 * 60);
    EXPECT_TRUE(popups.empty()) << popups.front();
    EXPECT_FALSE(net->matchmaking) << "the search gave up all the same";

    flow->ChangeState(kStateTwoPlayerMenu);
    two->ButtonAction(MainAction::kQuickMatch);  // connects anew; the player asks again once connected
    ASSERT_TRUE(Steps([&] { return !net->connecting() && net->connected; }));
    two->ButtonAction(MainAction::kQuickMatch);
    Frames(11 * 60);
    EXPECT_EQ(popups, std::vector<std::string>{"Service is 404!"});
}

INSTANTIATE_TEST_SUITE_P(Windows, TwoPlayerScreensTest,
                         ::testing::Values(WindowShape{"540x960", 540, 960},
                                           WindowShape{"1000x700", 394, 700},
                                           WindowShape{"400x400", 225, 400}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), 'x', '_');
                             return "Window" + name;
                         });

}  // namespace
