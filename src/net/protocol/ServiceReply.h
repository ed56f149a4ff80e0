#pragma once
// Replies of the room service: a plain code and body, no signature and no check.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/protocol/Datagram.h"
#include "net/protocol/PeerAddress.h"
#include "net/protocol/PeerList.h"

namespace QentGame {

// Body of "003" and "004": host index "&" own index "&" match seed "&" peer list.
struct MatchFound {
    int hostIndex = 0;
    int selfIndex = 0;
    std::string seed;
    std::vector<PeerListEntry> peers;

    static std::string Body(int hostIndex, int selfIndex, std::string_view seed,
                            const std::vector<std::string>& addresses);
    // Nothing with fewer than four fields, indexes that are not whole numbers naming an entry of the list, or
    // a seed outside the seed range.
    static std::optional<MatchFound> Parse(std::string_view body);
};

// Body of "102": room id "," address "," port.
struct RoomCreated {
    std::string roomId;
    PeerAddress owner;

    static std::string Body(std::string_view roomId, const PeerAddress& owner);
    static std::optional<RoomCreated> Parse(std::string_view body);
};

class ServiceReply {
public:
    static constexpr std::string_view kNothing = "000";
    static constexpr std::string_view kRefused = "-99";
    static constexpr std::string_view kServiceError = "-98";
    static constexpr std::string_view kSearchAccepted = "001";
    static constexpr std::string_view kQueued = "002";
    static constexpr std::string_view kMatchFound = "003";
    static constexpr std::string_view kMatchFoundDirect = "004";
    static constexpr std::string_view kRoomAccepted = "100";
    static constexpr std::string_view kRoomCreated = "102";
    static constexpr std::string_view kRoomNotCreated = "103";
    static constexpr std::string_view kRoomFound = "110";
    static constexpr std::string_view kRoomNotFound = "111";
    static constexpr std::string_view kJoiner = "112";

    static std::string Build(std::string_view code, std::string_view body = {});
    // Nothing under 3 bytes, over the datagram limit or not UTF-8.
    static std::optional<CodeAndBody> Parse(std::string_view bytes);
};

}  // namespace QentGame
