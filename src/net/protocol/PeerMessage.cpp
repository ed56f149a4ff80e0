/*
 * Builds peer messages as a three-character code followed directly by the body, and reads the
 * small bodies. The readers expect the body alone, with the code already removed, and the caller
 * picks the reader by that code. The builders do not check ranges, whereas the readers do, so a
 * value out of range can be sent but is refused on arrival. The check code is not added here; the
 * results are plain messages.
 */
#include "net/protocol/PeerMessage.h"

#include <climits>

#include "net/protocol/ClockAnswer.h"
#include "net/protocol/MatchSeed.h"
#include "net/protocol/PeerList.h"
#include "net/protocol/PlayerInfo.h"
#include "net/protocol/WireText.h"

namespace QentGame {

namespace {
// Stick numbers index a small catalogue; anything beyond this is noise.
constexpr int kMaxStick = 100000;
}  // namespace

std::string PeerMessage::ClockRequest(float clock) {
    return std::string(kClockRequest) + WireText::FormatF5(clock);
}

// The request body goes back unchanged, so the requester can match the answer to its own clock
// text.
std::string PeerMessage::ClockReply(std::string_view requestBody, float secondsLeft) {
    return std::string(kClockAnswer) + ClockAnswer::Build(requestBody, secondsLeft);
}

std::string PeerMessage::Info(bool signedIn, std::string_view name) {
    return std::string(kInfo) + PlayerInfo::Build(signedIn, name);
}

// The body is the same as that of Info; only the code tells the two apart.
std::string PeerMessage::LobbyHello(bool signedIn, std::string_view name) {
    return std::string(kLobbyHello) + PlayerInfo::Build(signedIn, name);
}

std::string PeerMessage::PeerListFor(const std::vector<std::string>& addresses, int memberIndex) {
    return std::string(kPeerList) + PeerList::Build(addresses, memberIndex);
}

std::string PeerMessage::Stick(int stickId) {
    return std::string(kStick) + std::to_string(stickId);
}

// No separator follows the code: score 1200 with sequence 7 gives "1101200,7".
std::string PeerMessage::Score(int32_t score, int32_t sequence) {
    return std::string(kScore) + std::to_string(score) + "," + std::to_string(sequence);
}

std::string PeerMessage::State(const PlayerState& state) {
    return std::string(kState) + state.Body();
}

// The seed text is passed on as given; ParseSeed applies the range when it is read.
std::string PeerMessage::RematchSeed(std::string_view seed) {
    return std::string(kRematch) + std::string(seed);
}

std::string PeerMessage::RoomSeed(std::string_view seed) {
    return std::string(kRoomSeed) + std::string(seed);
}

std::optional<float> PeerMessage::ParseClockRequest(std::string_view body) {
    return WireText::ParseReal(body);
}

std::optional<int> PeerMessage::ParseStick(std::string_view body) {
    const auto stick = WireText::ParseWhole(body, 0, kMaxStick);
    if (!stick) return std::nullopt;
    return static_cast<int>(*stick);
}

std::optional<PeerMessage::ScoreBody> PeerMessage::ParseScore(std::string_view body) {
    const auto fields = WireText::Split(body, ',');
    if (fields.size() != 2) return std::nullopt;
    const auto score = WireText::ParseWhole(fields[0], 0, kMaxScore);
    // Numbering starts at 1, so the 0 of a default ScoreBody never comes from a parsed message.
    const auto sequence = WireText::ParseWhole(fields[1], 1, INT32_MAX);
    if (!score || !sequence) return std::nullopt;
    // The bounds above make both narrowing casts lossless.
    return ScoreBody{static_cast<int32_t>(*score), static_cast<int32_t>(*sequence)};
}

std::optional<int32_t> PeerMessage::ParseSeed(std::string_view body) {
    return MatchSeed::Parse(body);
}

}  // namespace QentGame
