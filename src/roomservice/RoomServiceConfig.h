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
    // "101A" alone opens a room, so a sender that forges its source can open rooms by the thousand, and
    // nobody will ever join them. While the table is more than this share full, a room nobody has joined
    // closes this long after it opened: long enough to read its id out to a friend who types it in. A share
    // of 1 or more turns the early close off.
    double roomPressureShare = 0.5;
    double unjoinedRoomTimeout = 120.0;

    // A full queue or room table makes way for a newcomer by dropping its oldest search (never the device
    // waiting for a partner) or its oldest room nobody has joined: neither has shown that it hears the
    // service. A room table held only by rooms someone joined still answers "-98".
    size_t maxQueued = 50000;    // devices searching or waiting for a quick match
    size_t maxMatches = 50000;   // formed matches still remembered
    size_t maxRooms = 50000;     // open private rooms
    size_t maxRoomMembers = PeerList::kMaxRoomPlayers - 1;  // joiners per room, owner not counted
    // What one address (all its ports together) and one /24 block may hold, so that one sender, or one
    // that forges the addresses of its own block, cannot fill the tables for everyone. Generous enough for
    // many devices behind one shared address, and for a block of such addresses (eight of them at their
    // share), while a hundred blocks are needed to fill a table.
    size_t maxRoomsPerAddress = 64;
    size_t maxQueuedPerAddress = 64;
    size_t maxRoomsPerSubnet = 512;
    size_t maxQueuedPerSubnet = 512;

    // Token buckets: per sender (address and port) and per address. A rate of 0 turns that limit off.
    double senderRate = 10.0;
    double senderBurst = 20.0;
    double addressRate = 500.0;
    double addressBurst = 1000.0;
    size_t maxTrackedSenders = 200000;  // beyond this, new senders are dropped until old buckets refill
};

}  // namespace QentGame
