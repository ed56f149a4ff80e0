/*
 * Answers the transport from the play controller, the stored preferences and the engine clock; a
 * missing controller gives mode 0, and a match start then only touches the flow phase.
 */
#include "net/TwoPlayerLink.h"

#include "gameplay/PlayerController.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "shell/FlowPort.h"
#include "shell/PrefKeys.h"

namespace QentGame {

int TwoPlayerLink::DefaultTwoPlayerMode() {
    const PlayerController* player = PlayerController::Instance.Get();
    return player ? player->twoPlayerMode : 0;
}

int TwoPlayerLink::DefaultLoadPort(int fallback) {
    return Qent::PlayerPrefs::GetInt(PrefKeys::kP2PPort, fallback);
}

float TwoPlayerLink::DefaultGameClock() {
    return Qent::Time::realtimeSinceStartup();
}

void TwoPlayerLink::DefaultBeginMatch(const std::string& seed) {
    if (FlowPort* flow = FlowPort::Instance.Get()) flow->playPhase = kRoundOver;
    if (PlayerController* player = PlayerController::Instance.Get()) {
        // The seed goes in first, so it is already in place when StartRound runs.
        player->levelSeed = seed;
        player->StartRound();
    }
}

}  // namespace QentGame
