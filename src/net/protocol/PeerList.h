#pragma once
// The peer list carried by "011", "003" and "004": entries "address,port" (",1" marks the receiver), each
// followed by "|". Entries without a comma are not entries.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/protocol/PeerAddress.h"

namespace QentGame {

struct PeerListEntry {
    std::string address;                  // "address,port" without the mark
    std::optional<PeerAddress> endpoint;  // empty when the address text is not a valid IPv4 address and port
    bool marked = false;                  // the entry of the device that receives the list
};

class PeerList {
public:
    // The longest entry: "255.255.255.255,65535,1|".
    static constexpr size_t kMaxEntryBytes = 24;
    // Players in one private room, the owner included. The room service admits no more joiners, a room's
    // owner takes no more, and a "011" of that many of the longest entries still fits one datagram (six
    // check digits, the code, the list).
    static constexpr size_t kMaxRoomPlayers = 17;

    // Every address text followed by "|"; the entry at `markIndex` (if any) gets ",1".
    static std::string Build(const std::vector<std::string>& addresses, int markIndex = -1);
    static std::vector<PeerListEntry> Parse(std::string_view list);
    // Index of the first marked entry, or -1.
    static int MarkedIndex(const std::vector<PeerListEntry>& entries);
};

}  // namespace QentGame
