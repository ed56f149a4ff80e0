#pragma once
// Every message that travels device to device (inside the checked datagram): codes, builders and the readers
// of the small bodies. Larger bodies have their own types (PlayerInfo, PeerList, ClockAnswer, PlayerState).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/protocol/PlayerState.h"

namespace QentGame {

class PeerMessage {
public:
    static constexpr std::string_view kHello = "000";
    static constexpr std::string_view kClockRequest = "001";
    static constexpr std::string_view kClockAnswer = "002";
    static constexpr std::string_view kInfo = "003";
    static constexpr std::string_view kInfoRequest = "004";
    static constexpr std::string_view kLobbyHello = "010";
    static constexpr std::string_view kPeerList = "011";
    static constexpr std::string_view kLeave = "-10";
    static constexpr std::string_view kLost = "098";
    static constexpr std::string_view kWon = "099";
    static constexpr std::string_view kStick = "100";
    static constexpr std::string_view kStickRequest = "101";
    static constexpr std::string_view kScore = "110";
    static constexpr std::string_view kState = "120";
    static constexpr std::string_view kRematch = "190";
    static constexpr std::string_view kRoomSeed = "200";

    static std::string Hello() { return std::string(kHello); }
    static std::string ClockRequest(float clock);
    static std::string ClockReply(std::string_view requestBody, float secondsLeft);
    static std::string Info(bool signedIn, std::string_view name);
    static std::string InfoRequest() { return std::string(kInfoRequest); }
    static std::string LobbyHello(bool signedIn, std::string_view name);
    // The list for one member, whose entry is marked.
    static std::string PeerListFor(const std::vector<std::string>& addresses, int memberIndex);
    static std::string Leave() { return std::string(kLeave); }
    static std::string Lost() { return std::string(kLost) + "0"; }
    static std::string Won() { return std::string(kWon) + "0"; }
    static std::string Stick(int stickId);
    static std::string StickRequest() { return std::string(kStickRequest) + "?"; }
    // The sender's score in the running round and the number of its score message (it grows by one with
    // every score message the sender sends, so a late one is known as late).
    static std::string Score(int32_t score, int32_t sequence);
    static std::string State(const PlayerState& state);
    static std::string RematchOffer() { return std::string(kRematch) + "A"; }
    static std::string RematchSeed(std::string_view seed);
    static std::string RoomSeed(std::string_view seed);

    // Body readers; each yields nothing for a body that does not hold what its code promises.
    static std::optional<float> ParseClockRequest(std::string_view body);
    static std::optional<int> ParseStick(std::string_view body);
    struct ScoreBody {
        int32_t score = 0;
        int32_t sequence = 0;
    };
    // Two whole numbers "score,sequence": a score from 0 to kMaxScore and a sequence of 1 or more.
    static std::optional<ScoreBody> ParseScore(std::string_view body);
    static constexpr int32_t kMaxScore = 1000000;
    static bool IsRematchOffer(std::string_view body) { return body == "A"; }
    // The seed of a "190" answer or a "200" room start.
    static std::optional<int32_t> ParseSeed(std::string_view body);
};

}  // namespace QentGame
