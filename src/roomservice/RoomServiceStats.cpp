/*
 * Turns the counters into one line of text for printing. Format only reads the struct, so the size
 * fields show whatever was last stored in them.
 */
#include "roomservice/RoomServiceStats.h"

namespace QentGame {

std::string RoomServiceStats::Format() const {
    // Each label is paired with its field by hand, so a new counter shows up only once it has a
    // row here. The order of the rows is the order of the output.
    const std::pair<const char*, uint64_t> items[] = {
        {"received", received},
        {"replies", replies},
        {"dropped_size", droppedSize},
        {"dropped_malformed", droppedMalformed},
        {"dropped_signature", droppedSignature},
        {"dropped_rate", droppedRate},
        {"unknown_codes", unknownCodes},
        {"searches", searches},
        {"matches_formed", matchesFormed},
        {"match_resends", matchResends},
        {"rooms_created", roomsCreated},
        {"joins", joins},
        {"joins_unknown", joinsUnknown},
        {"full", full},
        {"address_full", addressFull},
        {"subnet_full", subnetFull},
        {"evicted_rooms", evictedRooms},
        {"evicted_searches", evictedSearches},
        {"expired_queue", expiredQueue},
        {"expired_matches", expiredMatches},
        {"expired_rooms", expiredRooms},
        {"queued", queued},
        {"matches", matches},
        {"rooms", rooms},
        {"tracked_senders", trackedSenders},
    };
    std::string out;
    for (const auto& [name, value] : items) {
        // The space goes before each pair but the first, so the line has none at either end:
        // "received=5 replies=4".
        if (!out.empty()) out += ' ';
        out += name;
        out += '=';
        out += std::to_string(value);
    }
    return out;
}

}  // namespace QentGame
