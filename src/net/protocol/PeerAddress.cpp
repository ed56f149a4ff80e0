/*
 * Converts between address text and a pair of numbers. Reading splits the text at its commas and
 * gives a result only if both the IPv4 part and the port are valid. Writing works in fixed buffers
 * sized for the longest text, and the string versions are thin copies of those buffer versions.
 */
#include "net/protocol/PeerAddress.h"

#include <charconv>
#include <cstring>

#include "net/protocol/WireText.h"

namespace QentGame {

std::optional<uint32_t> PeerAddress::ParseIpv4(std::string_view dotted) {
    // Every request carries one, so this is a single pass without allocating: four parts of one to three
    // digits, no leading zeros, each at most 255, joined by single dots.
    uint32_t ip = 0;
    size_t i = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (i >= dotted.size() || dotted[i] != '.') return std::nullopt;
            ++i;
        }
        const size_t start = i;
        uint32_t octet = 0;
        // Up to four digits are consumed so that a fourth one is seen and refused below; the cap
        // also keeps the octet at 9999 or less, so it cannot overflow.
        while (i < dotted.size() && i - start < 4 && dotted[i] >= '0' && dotted[i] <= '9')
            octet = octet * 10 + static_cast<uint32_t>(dotted[i++] - '0');
        const size_t digits = i - start;
        if (digits == 0 || digits > 3 || octet > 255 || (digits > 1 && dotted[start] == '0'))
            return std::nullopt;
        ip = (ip << 8) | octet;
    }
    // Refuses anything after the fourth part, such as "1.2.3.4.5".
    if (i != dotted.size()) return std::nullopt;
    return ip;
}

std::optional<uint16_t> PeerAddress::ParsePort(std::string_view text) {
    if (!text.empty() && text.front() == '-') return std::nullopt;
    const auto port = WireText::ParseWhole(text, 1, 65535);
    if (!port) return std::nullopt;
    return static_cast<uint16_t>(*port);
}

std::optional<PeerAddress> PeerAddress::Parse(std::string_view addressText) {
    const size_t comma = addressText.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    std::string_view portText = addressText.substr(comma + 1);
    // Without a second comma the find gives npos and the whole rest is the port; "12128,1" gives
    // "12128".
    portText = portText.substr(0, portText.find(','));
    const auto ip = ParseIpv4(addressText.substr(0, comma));
    const auto port = ParsePort(portText);
    if (!ip || !port) return std::nullopt;
    return PeerAddress{*ip, *port};
}

// The longest text fills the buffer exactly and no terminating zero is written, so use the
// returned length. The view is valid only as long as the buffer.
std::string_view PeerAddress::DottedInto(char (&buffer)[kMaxDottedChars]) const {
    char* end = buffer;
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (shift != 24) *end++ = '.';
        end = std::to_chars(end, buffer + kMaxDottedChars, (ip >> shift) & 0xFF).ptr;
    }
    return {buffer, static_cast<size_t>(end - buffer)};
}

std::string_view PeerAddress::TextInto(char (&buffer)[kMaxTextChars]) const {
    // DottedInto accepts only an array of exactly kMaxDottedChars, so the larger buffer cannot be
    // passed and the dotted part is copied over.
    char dotted[kMaxDottedChars];
    const std::string_view head = DottedInto(dotted);
    std::memcpy(buffer, head.data(), head.size());
    char* end = buffer + head.size();
    *end++ = ',';
    end = std::to_chars(end, buffer + kMaxTextChars, port).ptr;
    return {buffer, static_cast<size_t>(end - buffer)};
}

std::string PeerAddress::Dotted() const {
    char buffer[kMaxDottedChars];
    return std::string(DottedInto(buffer));
}

std::string PeerAddress::Text() const {
    char buffer[kMaxTextChars];
    return std::string(TextInto(buffer));
}

}  // namespace QentGame
