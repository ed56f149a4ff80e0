#pragma once
// Counters of the room service, printed by `roomservice --stats`.
#include <cstdint>
#include <string>

namespace QentGame {

struct RoomServiceStats {
    uint64_t received = 0;
    uint64_t replies = 0;
    uint64_t droppedSize = 0;       // over the datagram limit (or empty)
    uint64_t droppedMalformed = 0;  // not UTF-8 or fields that do not read
    uint64_t droppedSignature = 0;
    uint64_t droppedRate = 0;
    uint64_t unknownCodes = 0;
    uint64_t searches = 0;
    uint64_t matchesFormed = 0;
    uint64_t matchResends = 0;
    uint64_t roomsCreated = 0;
    uint64_t joins = 0;
    uint64_t joinsUnknown = 0;
    uint64_t full = 0;             // answered "-98" because a cap was reached
    uint64_t addressFull = 0;      // refused because the sender's address holds its share already
    uint64_t subnetFull = 0;       // refused because the sender's /24 block holds its share already
    uint64_t evictedRooms = 0;     // rooms nobody had joined, closed to make room for a new one
    uint64_t evictedSearches = 0;  // searches dropped to make room for a new one (never the waiting device)
    uint64_t expiredQueue = 0;
    uint64_t expiredMatches = 0;
    uint64_t expiredRooms = 0;
    // Current sizes, refreshed when the stats are read.
    uint64_t queued = 0;
    uint64_t matches = 0;
    uint64_t rooms = 0;
    uint64_t trackedSenders = 0;

    // One "name=value" pair per counter on a single line.
    std::string Format() const;
};

}  // namespace QentGame
