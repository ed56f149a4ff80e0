// The score race: every device sends its score as it changes, and a lead of more than `leadMargin` decides
// the round, in a duel and in a room.
#include "net/TwoPlayerFixture.h"
#include "net/protocol/PeerMessage.h"
#include "platform/ui/Text.h"

using namespace QentGame;
using namespace QentGame::Testing;

namespace {

// Reading the score message: two whole numbers, a score of 0 or more and a message number of 1 or more.
TEST(ScoreMessage, ReadsOnlyTwoWholeNumbers) {
    EXPECT_EQ(PeerMessage::Score(4, 17), "1104,17");
    const auto good = PeerMessage::ParseScore("4,17");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->score, 4);
    EXPECT_EQ(good->sequence, 17);
    for (const char* bad : {"", "4", "4,", ",1", "4,0", "-1,2", "4,1,2", " 4,1", "4,1 ", "x,1", "04,1",
                            "1000001,1", "4,2147483648", "4.5,1"}) {
        EXPECT_FALSE(PeerMessage::ParseScore(bad)) << bad;
    }
}

struct DuelCase {
    const char* name;
    std::vector<std::string> received;  // from the opponent, in this order
    int ownScore;
    int outcome;  // 1 won, 0 lost, -1 still playing
    int opponentScore;
};

void PrintTo(const DuelCase& c, std::ostream* os) {
    *os << c.name;
}

class DuelScoreTest : public TwoPlayerTest, public ::testing::WithParamInterface<DuelCase> {};

TEST_P(DuelScoreTest, LeadBeyondTheMarginDecides) {
    const DuelCase& c = GetParam();
    ASSERT_EQ(two->leadMargin, 3);
    FindQuickMatch("9");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Steps([&] { return PlayerP2PNet::run.matchState == 1; }, 400));
    peer.Drain();
    for (const std::string& m : c.received) SendAndAwaitHandled(peer, m);
    if (c.outcome < 0) peer.Drain();
    ScoreManager::Instance->AddScore(c.ownScore);
    Frames(4);
    EXPECT_EQ(two->opponentScore, c.opponentScore);
    EXPECT_EQ(two->opponentScoreText->text, std::to_string(c.opponentScore));
    if (c.outcome < 0) {
        EXPECT_EQ(PlayerP2PNet::run.matchState, 1);
        EXPECT_EQ(flow->playPhase, kRoundPlaying);
        EXPECT_EQ(AwaitMessage(peer, "110", 100).substr(0, 4), "110" + std::to_string(c.ownScore));
        return;
    }
    const std::string result = c.outcome == 1 ? "0990" : "0980";
    EXPECT_EQ(AwaitMessage(peer, result.substr(0, 3), 200), result);
    EXPECT_EQ(two->wonRound, c.outcome);
    EXPECT_EQ(PlayerP2PNet::run.matchState, 0);
    EXPECT_NE(flow->playPhase, kRoundPlaying);
}

INSTANTIATE_TEST_SUITE_P(
    Duel, DuelScoreTest,
    ::testing::Values(
        DuelCase{"LeadOfMarginPlusOneWins", {"1100,1"}, 4, 1, 0},
        DuelCase{"LeadOfTheMarginPlaysOn", {"1101,1"}, 4, -1, 1},
        DuelCase{"TiePlaysOn", {"1102,1"}, 2, -1, 2},
        DuelCase{"OpponentsLeadOfMarginPlusOneLoses", {"1104,1"}, 0, 0, 4},
        // The message numbered 3 was overtaken by number 5: it is late, and the lead it claims is old.
        DuelCase{"LateScoreIsDropped", {"1101,5", "1105,3"}, 0, -1, 1},
        DuelCase{"BadNumbersAreDropped", {"1104", "110x,1", "1104,0", "110-4,2", "1104,1,2", "11004,3"}, 0, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A score from an address that is not in the match never reaches the judge.
TEST_F(TwoPlayerTest, ScoreFromAStrangerIsDropped) {
    FindQuickMatch("9");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Steps([&] { return PlayerP2PNet::run.matchState == 1; }, 400));
    RawSocket stranger;
    SendFrom(stranger, "1109,1");
    Frames(6);
    EXPECT_EQ(two->opponentScore, 0);
    EXPECT_EQ(PlayerP2PNet::run.matchState, 1);
}

class RoomScoreTest : public TwoPlayerTest {
protected:
    void FourPlaying() { RoomRoundOf(4); }
    PeerRecord Peer(int index) const { return net->CopyPeers().at(static_cast<size_t>(index)); }
};

// In a room the leader's lead of more than the margin ends the round of a player behind it as lost.
TEST_F(RoomScoreTest, FallingTooFarBehindTheLeaderLoses) {
    FourPlaying();
    Deliver("1103,1", 1);
    EXPECT_EQ(PlayerP2PNet::run.matchState, 1) << "a lead of the margin plays on";
    Deliver("1104,2", 1);
    EXPECT_EQ(Peer(1).roundScore, 4);
    EXPECT_EQ(two->wonRound, 0);
    EXPECT_NE(flow->playPhase, kRoundPlaying);
    // The ranking lists the leader first.
    EXPECT_EQ(two->rankingText->text.rfind("#Guest 01 (", 0), 0u) << two->rankingText->text;
}

// A player far enough ahead marks those far behind as out; with nobody left in, it wins.
TEST_F(RoomScoreTest, ALeadOverEveryoneWins) {
    FourPlaying();
    Deliver("1101,1", 1);
    Deliver("1102,1", 2);
    Deliver("1103,1", 3);
    EXPECT_EQ(PlayerP2PNet::run.matchState, 1);
    ScoreManager::Instance->AddScore(7);  // 7 - 3 - 2 = 2: the player at 1 is out, those at 2 and 3 not
    Frames(3);
    EXPECT_EQ(Peer(1).status, -1);
    EXPECT_EQ(Peer(2).status, 1);
    EXPECT_EQ(Peer(3).status, 1);
    EXPECT_EQ(Peer(0).roundScore, 7);
    EXPECT_EQ(PlayerP2PNet::run.matchState, 1);
    ScoreManager::Instance->AddScore(2);  // 9 - 5 = 4: both are out now, and nobody is left in
    Frames(3);
    EXPECT_EQ(Peer(2).status, -1);
    EXPECT_EQ(Peer(3).status, -1);
    EXPECT_EQ(two->wonRound, 1);
    EXPECT_NE(flow->playPhase, kRoundPlaying);
    // The winner first, with the round it won, then those out by falling score.
    const std::string& text = two->rankingText->text;
    EXPECT_EQ(text.rfind("#Guest 00 (1)\n", 0), 0u) << text;
    EXPECT_LT(text.find("#Guest 03"), text.find("#Guest 02")) << text;
    EXPECT_LT(text.find("#Guest 02"), text.find("#Guest 01")) << text;
}

}  // namespace
