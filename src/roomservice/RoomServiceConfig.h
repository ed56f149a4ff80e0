#pragma once
// Tunables of the room service. The defaults suit one public server; tests and benchmarks change them.
#include <cstddef>
#include <string>

#include "net/protocol/MessageSalt.h"
#include "net/protocol/PeerList.h"

namespace QentGame {

struct RoomServiceConfig {
    std::string salt = MessageSalt::Default();

    // Devices repeat their quick-match request every 2 s; three missed requests end the wait.
    double queueTimeout = 6.0;
    // A formed match is kept this long so that a member whose reply was lost gets it again: such a member
    // asks again within 2 s (twice within 4 s). A search after that is a new one (the match's countdown
    // alone takes 3 s), and answering it with the old match would replay the old seed to one player only.
    double matchMemory = 5.0;
    // Rooms live this long after their last create or join.
    double roomIdleTimeout = 900.0;

    size_t maxQueued = 50000;    // devices searching or waiting for a quick match
    size_t maxMatches = 50000;   // formed matches still remembered
    size_t maxRooms = 50000;     // open private rooms
    size_t maxRoomMembers = PeerList::kMaxRoomPlayers - 1;  // joiners per room, owner not counted
    // What one address (all its ports together) may hold, so that one sender cannot fill the tables for
    // everyone. Generous enough for many devices behind one shared address.
    size_t maxRoomsPerAddress = 64;
    size_t maxQueuedPerAddress = 64;

    // Token buckets: per sender (address and port) and per address. A rate of 0 turns that limit off.
    double senderRate = 10.0;
    double senderBurst = 20.0;
    double addressRate = 500.0;
    double addressBurst = 1000.0;
    size_t maxTrackedSenders = 200000;  // beyond this, new senders are dropped until old buckets refill
};

}  // namespace QentGame
