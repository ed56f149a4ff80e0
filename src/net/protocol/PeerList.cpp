/*
 * Turns address texts into one list and back. Parsing keeps an entry whose address is invalid,
 * with an empty endpoint, so callers must test the endpoint before using it.
 */
#include "net/protocol/PeerList.h"

#include "net/protocol/Datagram.h"
#include "net/protocol/PeerDatagram.h"
#include "net/protocol/WireText.h"

namespace QentGame {

// With the present limits this is 6 + 3 + 17 * 24 = 417 bytes.
static_assert(PeerDatagram::kCheckChars + Datagram::kCodeChars + PeerList::kMaxRoomPlayers * PeerList::kMaxEntryBytes <= Datagram::kMaxBytes,
              "a full room's list must fit one datagram");

std::string PeerList::Build(const std::vector<std::string>& addresses, int markIndex) {
    std::string list;
    for (size_t i = 0; i < addresses.size(); ++i) {
        list += addresses[i];
        // The default index of -1 matches no entry, so nothing is marked.
        if (static_cast<int>(i) == markIndex) list += ",1";
        list += '|';
    }
    return list;
}

std::vector<PeerListEntry> PeerList::Parse(std::string_view list) {
    std::vector<PeerListEntry> entries;
    for (const auto item : WireText::Split(list, '|')) {
        const size_t first = item.find(',');
        // Also skips the empty piece after the closing "|".
        if (first == std::string_view::npos) continue;
        const size_t second = item.find(',', first + 1);
        PeerListEntry entry;
        entry.address = std::string(item.substr(0, second));
        entry.endpoint = PeerAddress::Parse(entry.address);
        if (second != std::string_view::npos) {
            const auto flag = item.substr(second + 1);
            // Only an exact "1" marks the entry, and fields after the mark are ignored.
            entry.marked = flag.substr(0, flag.find(',')) == "1";
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

int PeerList::MarkedIndex(const std::vector<PeerListEntry>& entries) {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].marked) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace QentGame
