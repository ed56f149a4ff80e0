#pragma once
// The match bot: plays two-player matches through the real main scene and a real room service, with the
// same entry points the two-player buttons use and the autoplay bot's hand on the board. It asks for a
// quick match, or creates a private room and starts it once enough devices are in, or joins a room by its
// id; it plays a set number of rounds and logs each one. A pop-up over the game is answered the way the
// single-player bot answers it. The program asks it at the end whether it played every round.
//
// So that every round has one winner the rules name, the bots agree on who loses: in round r (from 0) of a
// match of n players the player at list index r mod n plays every ball to score, and the player d places
// after it overfills its d-th ball. The losers drop out one after another, and the last one in wins by the
// rules of the match kind (the duel's loss message, the room's elimination), never by luck of timing.
//
// After each round it also reports whether every other player's figure moved on its board, and the
// standings as the screen shows them, once it knows the round's winner.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/Autoplay.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace QentGame {

struct AutoplayMatch {
    enum class Kind { kNone, kQuick, kCreate, kJoin };
    Kind kind = Kind::kNone;
    int players = 2;     // create:N, this device included
    std::string roomId;  // join:ID
    int rounds = 3;

    static constexpr int kMaxPlayers = 17;
    // "quick", "create:N" (N from 2 to kMaxPlayers) or "join:ID"; nothing for anything else.
    static std::optional<AutoplayMatch> Parse(std::string_view text);
};

class MatchBot : public Qent::Component {
public:
    AutoplayMatch match;

    int roundsPlayed = 0;
    int roundsWon = 0;

    void Update() override;
    // At the end of the run: true when the bot played every round it was asked for. A bot still under
    // way (its frames ran out first) reports how far it got; one that gave up has said why already.
    bool ConcludeRun();

private:
    enum class Step { kIntro, kConnect, kEnter, kLobby, kPlaying, kResult, kDone };

    void Connect();
    void Enter();
    void Lobby();
    void Play();
    void Result();
    void Fail(const std::string& why);
    void Finish(const std::string& line);
    float Now() const;
    // The other players' figures seen away from where they appear, for the round's report.
    void WatchFigures();
    // The standings once this device knows the round's winner (or the result's pause is over).
    void ReportStandings(bool pauseOver);

    Step step_ = Step::kIntro;
    PourHand hand_;
    int introFrames_ = 0;
    float stepSince_ = 0;       // game time the current step began
    float gatheredSince_ = -1;  // owner: when the room last became full
    bool roomLogged_ = false;
    bool roundRunning_ = false;
    bool played_ = false;     // every round asked for was played
    int popupIdleUntil_ = 0;  // frame until which an answered pop-up goes away
    int failBall_ = 0;        // ball (from 1) this device overfills in the running round; 0 for none
    std::string roundSeed_;
    std::vector<int> watched_;  // peer indexes of the other players of the round
    std::vector<bool> moved_;   // by position in watched_
    bool standingsReported_ = false;
};

// Attaches the match bot (content/MatchBot.cpp); the handle lets the program ask it at the end.
Qent::Ref<MatchBot> InstallMatchBot(const AutoplayMatch& match);

}  // namespace QentGame
