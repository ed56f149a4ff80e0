// A duel played over several rounds on the real main scene, the partner a device the test speaks for: each
// round, the first and every rematch, starts afresh for both players (the partner's figure, the standings,
// the board and its colour), and a round of the match is restarted only as the match's next round.
#include "net/TwoPlayerFixture.h"
#include "net/protocol/PeerMessage.h"
#include "net/protocol/PlayerState.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "shell/GlobalGameHelper.h"
#include "shell/GlobalHelper.h"

using namespace QentGame;
using namespace QentGame::Testing;

namespace {

class MatchRoundsTest : public TwoPlayerTest {
protected:
    int Partner() const { return net->selfIndex == 0 ? 1 : 0; }
    PeerRecord PartnerRecord() const { return net->CopyPeers().at(static_cast<size_t>(Partner())); }
    Qent::GameObject* Figure() const { return PartnerRecord().avatar.Get(); }

    // The partner's state message number `sequence`, sent at its clock `clock`, standing at x.
    void PartnerAt(float x, int sequence, float clock) {
        PlayerState state;
        state.x = x;
        state.z = 1.0f;
        state.sequence = sequence;
        state.clock = clock;
        SendAndAwaitHandled(peer, PeerMessage::State(state));
    }

    // The partner's stick, and its figure on this board.
    void PartnerJoinsTheBoard() {
        SendFrom(peer, PeerMessage::Stick(3));
        ASSERT_TRUE(StepsUntilArrived([&] { return Figure() != nullptr; }));
    }

    // The ranking lines as a reader sees them.
    std::string Standings() const { return two->rankingText->PlainText(); }

    // The partner greets as "Bob" (not signed in).
    void PartnerGreets() { SendAndAwaitHandled(peer, PeerMessage::Info(false, "Bob")); }

    Qent::Color BoardColour() const { return Qent::Camera::main()->backgroundColor; }
    static Qent::Color ColourOf(const std::string& seed) {
        const auto& colours = GlobalGameHelper::Instance->backgroundColors;
        return colours[GlobalHelper::HashText(seed) % colours.size()];
    }
    // A rematch seed whose colour differs from the board's now, so the two cannot be told apart by luck.
    std::string SeedOfAnotherColour() const {
        for (int n = 100;; ++n) {
            if (!(ColourOf(std::to_string(n)) == BoardColour())) return std::to_string(n);
        }
    }
};

// In the first round and in every rematch, the partner counts its states from 1 again: its figure takes the
// first state at once and glides to each later one over the partner's clock difference.
TEST_F(MatchRoundsTest, PartnersFigureFollowsAndGlidesInEveryRound) {
    FindQuickMatch("11");
    ASSERT_FALSE(HasFatalFailure());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        if (round > 0) {
            Rematch(std::to_string(40 + round));
            ASSERT_FALSE(HasFatalFailure());
        }
        // Every player enters the new round with no state of it yet.
        for (const PeerRecord& p : net->CopyPeers()) {
            EXPECT_EQ(p.status, 1);
            EXPECT_EQ(p.lastSequence, 0);
            EXPECT_EQ(p.lastStep, -1.0f);
        }
        AwaitPlay();
        ASSERT_FALSE(HasFatalFailure());
        PartnerJoinsTheBoard();
        ASSERT_FALSE(HasFatalFailure());
        Qent::Transform* figure = Figure()->transform();

        PartnerAt(2.0f, 1, 10.0f);
        EXPECT_FLOAT_EQ(figure->localPosition().x, 2.0f) << "the first state places the figure";
        EXPECT_FALSE(Qent::Tween::IsTweening(figure));

        PartnerAt(4.0f, 2, 10.5f);  // half a second later by the partner's clock
        EXPECT_TRUE(Qent::Tween::IsTweening(figure)) << "the next one glides";
        EXPECT_LT(figure->localPosition().x, 4.0f);
        Frames(40);
        EXPECT_FLOAT_EQ(figure->localPosition().x, 4.0f);

        PartnerAt(6.0f, 3, 10.55f);
        Frames(10);
        EXPECT_FLOAT_EQ(figure->localPosition().x, 6.0f);
        EXPECT_EQ(PartnerRecord().lastSequence, 3);
        EndRoundBy(round == 1 ? "0990" : "0980");
        ASSERT_FALSE(HasFatalFailure());
    }
}

// The standings count each player's won rounds: the winner sees them as the loser does, and the next round
// starts from them, with everyone back in play.
TEST_F(MatchRoundsTest, StandingsCountTheRoundsWonAndCarryIntoTheRematch) {
    two->nameField->SetText("Ann");
    FindQuickMatch("12");
    ASSERT_FALSE(HasFatalFailure());
    PartnerGreets();
    AwaitPlay();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Standings(), "#Bob (0)\n#Ann (0)\n");

    EndRoundBy("0980");  // the partner fails: this device wins
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Standings(), "#Ann (1)\n#Bob (0)\n") << "the winner's own standings";

    Rematch("13");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(two->rankingText->text, "#Ann (1)\n#Bob (0)\n") << "the new round starts from the standings";
    AwaitPlay();
    ASSERT_FALSE(HasFatalFailure());

    EndRoundBy("0990");  // the partner wins this one
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Standings(), "#Bob (1)\n#Ann (1)\n") << "the loser's standings";
    SendFrom(peer, "0990");  // a repeated word is no second win
    Frames(6);
    EXPECT_EQ(Standings(), "#Bob (1)\n#Ann (1)\n");

    // The next offer goes unanswered: the search that follows finds a new match, counted from 0.
    two->ButtonAction(MainAction::kPlayAgain);
    AnswerSearch("16");
    ASSERT_FALSE(HasFatalFailure());
    const std::string fresh = Standings();
    EXPECT_EQ(fresh.find("(1)"), std::string::npos) << fresh;
    EXPECT_NE(fresh.find("(0)"), std::string::npos) << fresh;
}

// A room chosen from the menu after a duel is a match of its own, even with the duel's partner as its
// owner: its standings start at 0.
TEST_F(MatchRoundsTest, ARoomAfterADuelCountsItsOwnRounds) {
    FindQuickMatch("17");
    ASSERT_FALSE(HasFatalFailure());
    AwaitPlay();
    ASSERT_FALSE(HasFatalFailure());
    EndRoundBy("0990");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Standings().find("(1)"), std::string::npos);
    two->ButtonAction(MainAction::kLeaveMatch);
    two->ButtonAction(MainAction::kPrivateRoom);
    net->roomHostAddress = peer.AddressText();  // the duel's partner owns the room
    net->JoinRoom();
    Frames(3);
    EXPECT_EQ(Standings().find("(1)"), std::string::npos) << Standings();
}

// A rematch plays on a board with nothing left of the last round, in the colour of its own seed (the same
// on every device of the match), not in the colour the result turned the board to.
TEST_F(MatchRoundsTest, RematchStartsOnAFreshBoardInTheMatchColour) {
    FindQuickMatch("14");
    ASSERT_FALSE(HasFatalFailure());
    AwaitPlay();
    ASSERT_FALSE(HasFatalFailure());
    PartnerJoinsTheBoard();
    ASSERT_FALSE(HasFatalFailure());
    PartnerAt(2.0f, 1, 10.0f);
    EndRoundBy("0980");
    ASSERT_FALSE(HasFatalFailure());
    Frames(200);  // the result's colour has arrived
    std::vector<Qent::Ref<Qent::GameObject>> lastRound;
    Qent::Transform* board = play->playRoot->transform();
    for (int i = 0; i < board->childCount(); ++i) lastRound.emplace_back(board->GetChild(i)->gameObject());
    ASSERT_FALSE(lastRound.empty());

    const std::string seed = SeedOfAnotherColour();
    Rematch(seed);
    ASSERT_FALSE(HasFatalFailure());
    Frames(40);
    EXPECT_EQ(BoardColour(), ColourOf(seed));
    for (const auto& left : lastRound) EXPECT_TRUE(!left || Qent::IsDestroyed(left.Get()));
    AwaitPlay();
    ASSERT_FALSE(HasFatalFailure());
    PartnerJoinsTheBoard();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ChildrenNamed("Figure"), 1);
    PartnerAt(5.0f, 1, 20.0f);
    EXPECT_FLOAT_EQ(Figure()->transform()->localPosition().x, 5.0f) << "the partner's figure is where it is";
}

// While a round of the match runs, the options offer no Retry; once it has ended, Retry asks the partner
// for the rematch instead of starting a round of one player.
TEST_F(MatchRoundsTest, RetryInAMatchAsksForTheRematch) {
    FindQuickMatch("15");
    ASSERT_FALSE(HasFatalFailure());
    AwaitPlay();
    ASSERT_FALSE(HasFatalFailure());
    flow->ChangeState(kStateOptions);
    Frames(2);
    EXPECT_FALSE(flow->retryButton->activeInHierarchy()) << "no retry during the match's round";
    flow->ClosePopup();

    EndRoundBy("0980");
    ASSERT_FALSE(HasFatalFailure());
    Frames(80);
    flow->ChangeState(kStateOptions);
    Frames(2);
    ASSERT_TRUE(flow->retryButton->activeInHierarchy());
    peer.Drain();
    PressAction(MainAction::kRestart);
    EXPECT_EQ(AwaitMessage(peer, "190", 100), "190A");
    EXPECT_EQ(play->twoPlayerMode, 1);
    EXPECT_GT(PlayerP2PNet::run.matchState, 8.0f) << "waiting for the partner's answer";
}

}  // namespace
