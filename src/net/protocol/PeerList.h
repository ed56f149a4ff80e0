#pragma once
// The peer list carried by "011", "003" and "004": entries "address,port" (",1" marks the receiver), each
// followed by "|". Entries without a comma are not entries.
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
    // Every address text followed by "|"; the entry at `markIndex` (if any) gets ",1".
    static std::string Build(const std::vector<std::string>& addresses, int markIndex = -1);
    static std::vector<PeerListEntry> Parse(std::string_view list);
    // Index of the first marked entry, or -1.
    static int MarkedIndex(const std::vector<PeerListEntry>& entries);
};

}  // namespace QentGame
