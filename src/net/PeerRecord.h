#pragma once
// One participant of a match or room, this device's own entry included. The transport's peer list and the
// two-player ranking share records (hold them by shared_ptr); every field is read and written under the
// transport lock.
#include <cstdint>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace QentGame {

class PeerRecord {
public:
    static constexpr int32_t kStatusGone = -10;

    int32_t index = 0;       // list position when added or last re-listed
    std::string address;     // address text "a.b.c.d,port", the key of the peer's info text
    int32_t signedIn = 0;    // 1 when signed in to the game services
    std::string name = "#";  // "#" until the name is known
    int32_t lastHeard = 0;   // whole seconds since 1970 of the last valid datagram
    int32_t status = 0;  // kStatusGone, or -9 and above while present (0 lobby, 1 playing, 2 won, -1 lost)
    Qent::Ref<Qent::GameObject> avatar;  // the figure showing the peer's stick, if any
    int32_t roundScore = 0;
    int32_t lastSequence = 0;  // of the last applied state message
    float lastStep = 0;        // sender's clock carried by that message
    int32_t lastScoreSequence = 0;  // number of the last applied score message
    // Main thread only: game time (unscaled) at which the last message of this peer was handled, -1 before
    // the first. A peer's silence is judged by it.
    float lastMessageAt = -1;

    bool IsGone() const { return status <= kStatusGone; }
    // "#Guest 03" while the name is unknown (by `index`, not the current position), the name for a signed-in
    // player, else "#" and the name.
    std::string DisplayName() const;
};

}  // namespace QentGame
