// Every reader of a peer message body, fed the same bytes: none may crash, and what they accept is sane.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/protocol/ClockAnswer.h"
#include "net/protocol/Datagram.h"
#include "net/protocol/NameText.h"
#include "net/protocol/PeerList.h"
#include "net/protocol/PeerMessage.h"
#include "net/protocol/PlayerInfo.h"
#include "net/protocol/PlayerState.h"
#include "net/protocol/RoomId.h"
#include "net/protocol/WireText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace QentGame;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // A refused input returns 0 like any other, so only the aborts below and crashes count as
    // findings.
    if (!Datagram::Acceptable(bytes)) return 0;
    const auto split = Datagram::SplitCode(bytes);
    const std::string_view body = split.body;
    // The same body goes to each reader in turn, whatever the message code was, so each must cope
    // with bodies meant for another.
    if (const auto info = PlayerInfo::Parse(body)) {
        // The limit counts characters, not bytes, so a multi-byte name may be longer than this in
        // size().
        if (WireText::CharCount(info->name) > NameText::kMaxChars + 2) std::abort();
        if (!WireText::IsValidUtf8(info->name)) std::abort();
        if (info->name.find_first_of(",<>#&|\t\r\n") != std::string::npos) std::abort();
    }
    if (const auto s = PlayerState::Parse(body)) {
        // A single NaN or infinity would spread through arithmetic done with the state, so parsing
        // has to refuse it.
        if (!std::isfinite(s->x) || !std::isfinite(s->yaw) || !std::isfinite(s->z) ||
            !std::isfinite(s->clock)) {
            std::abort();
        }
        if (s->sequence < 0) std::abort();
    }
    if (const auto a = ClockAnswer::Parse(body)) {
        if (!std::isfinite(a->secondsLeft)) std::abort();
    }
    for (const auto& e : PeerList::Parse(body)) {
        // An accepted entry's address must contain a comma; an empty list passes.
        if (e.address.find(',') == std::string::npos) std::abort();
    }
    (void)PeerMessage::ParseStick(body);
    (void)PeerMessage::ParseClockRequest(body);
    (void)PeerMessage::ParseSeed(body);
    (void)RoomId::IsSendable(body);
    const std::string cleaned = NameText::CleanName(bytes);
    // Cleaning may replace bytes but not add or drop any, even when the raw input is not valid
    // UTF-8.
    if (cleaned.size() != bytes.size()) std::abort();
    const std::string shortName = NameText::ShortenName(bytes);
    // Shortening must not leave half a multi-byte character at the cut.
    if (!WireText::IsValidUtf8(shortName)) std::abort();
    (void)NameText::DisplayName(bytes, static_cast<int>(size % 3), static_cast<int>(size));
    return 0;
}
