/*
 * Builds and reads the text of the room service's replies. On receipt, ServiceReply::Parse comes
 * first and separates the code from the body; the caller then picks the body parser that fits the
 * code, since neither body parser sees it. Both body parsers return a complete value or nothing,
 * never a half-filled one.
 */
#include "net/protocol/ServiceReply.h"

#include "net/protocol/MatchSeed.h"
#include "net/protocol/WireText.h"

namespace QentGame {

std::string MatchFound::Body(int hostIndex, int selfIndex, std::string_view seed,
                             const std::vector<std::string>& addresses) {
    return std::to_string(hostIndex) + "&" + std::to_string(selfIndex) + "&" + std::string(seed) + "&" +
           PeerList::Build(addresses);
}

std::optional<MatchFound> MatchFound::Parse(std::string_view body) {
    const auto fields = WireText::Split(body, '&');
    if (fields.size() < 4) return std::nullopt;
    MatchFound m;
    m.peers = PeerList::Parse(fields[3]);
    // The peer list is read before the indexes because its size bounds them: two entries give a
    // limit of 1, and an empty list gives -1, a range from 0 that no index can meet.
    const auto limit = static_cast<int64_t>(m.peers.size()) - 1;
    const auto host = WireText::ParseWhole(fields[0], 0, limit);
    const auto self = WireText::ParseWhole(fields[1], 0, limit);
    if (!host || !self || !MatchSeed::Parse(fields[2])) return std::nullopt;
    m.hostIndex = static_cast<int>(*host);
    m.selfIndex = static_cast<int>(*self);
    m.seed = std::string(fields[2]);
    return m;
}

std::string RoomCreated::Body(std::string_view roomId, const PeerAddress& owner) {
    // Nothing is escaped, so a comma in the room id would shift the fields that Parse reads.
    return std::string(roomId) + "," + owner.Text();
}

std::optional<RoomCreated> RoomCreated::Parse(std::string_view body) {
    const auto fields = WireText::Split(body, ',');
    if (fields.size() < 3 || fields[0].empty()) return std::nullopt;
    const auto ip = PeerAddress::ParseIpv4(fields[1]);
    const auto port = PeerAddress::ParsePort(fields[2]);
    if (!ip || !port) return std::nullopt;
    return RoomCreated{std::string(fields[0]), PeerAddress{*ip, *port}};
}

std::string ServiceReply::Build(std::string_view code, std::string_view body) {
    std::string out;
    out.reserve(code.size() + body.size());
    out.append(code).append(body);
    return out;
}

std::optional<CodeAndBody> ServiceReply::Parse(std::string_view bytes) {
    if (bytes.size() < 3) return std::nullopt;
    return Datagram::Read(bytes);
}

}  // namespace QentGame
