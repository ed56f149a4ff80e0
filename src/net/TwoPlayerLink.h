#pragma once
// What the transport asks of the two-player logic: its state, the player's name, the texts of the room
// screen and the start of a match. The two-player component derives from this and the transport reaches
// it through a weak handle, so either may go away first. The defaults stand for "no two-player logic":
// they read the level play controller where it has the answer and otherwise do nothing.
// Everything here runs on the main thread; the receive thread never calls it.
#include <string>

#include "platform/engine/Component.h"

namespace QentGame {

class TwoPlayerLink : public Qent::Component {
public:
    // `twoPlayerMode` of the level play controller (0 when there is none).
    virtual int TwoPlayerMode() const { return DefaultTwoPlayerMode(); }
    // The two-player match state; above 0 while a match starts or runs.
    virtual float MatchState() const { return 0; }
    // 1 once a clock answer corrected this device's countdown.
    virtual float ClockSynced() const { return 0; }
    // Seconds since the game started, the clock the countdown is corrected against.
    virtual float GameClock() const { return DefaultGameClock(); }
    // The player's name, cleaned of separators.
    virtual std::string CleanedName() const { return {}; }
    virtual bool SignedIn() const { return false; }
    // The stored local port ("P2PPort"), `fallback` when none is stored.
    virtual int LoadPort(int fallback) const { return DefaultLoadPort(fallback); }
    // True while the player is in the two-player screens or plays or sees a two-player round.
    virtual bool InTwoPlayerFlow() const { return TwoPlayerMode() > 0; }
    // The room id the player typed.
    virtual std::string RoomIdEntryText() const { return {}; }

    virtual void ShowRoomId(const std::string& /*roomId*/) {}
    virtual void ShowRoomPlayers(const std::string& /*names*/, const std::string& /*count*/) {}
    // Rounds played and won in the room start again from 0.
    virtual void ResetRoomRounds() {}
    // Last step of joining a room: the room view and a fresh round.
    virtual void EnterRoomAsMember() {}
    // The two-player side of a quick-match start: hide the waiting panel, give the level play controller
    // the seed, start the countdown and the round. The default does what needs no two-player screen.
    virtual void BeginMatch(const std::string& seed) { DefaultBeginMatch(seed); }

    // The defaults, for a transport that has no two-player logic to ask.
    static int DefaultTwoPlayerMode();
    static int DefaultLoadPort(int fallback);
    static float DefaultGameClock();
    static void DefaultBeginMatch(const std::string& seed);
};

}  // namespace QentGame
