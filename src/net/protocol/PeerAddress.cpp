#include "net/protocol/PeerAddress.h"

#include "net/protocol/WireText.h"

namespace QentGame {

std::optional<uint32_t> PeerAddress::ParseIpv4(std::string_view dotted) {
    // Every request carries one, so this runs without allocating.
    uint32_t ip = 0;
    for (int part = 0; part < 4; ++part) {
        const size_t dot = dotted.find('.');
        if ((part < 3) == (dot == std::string_view::npos)) return std::nullopt;
        const std::string_view octetText = dotted.substr(0, dot);
        if (octetText.empty() || octetText.front() == '-') return std::nullopt;
        const auto octet = WireText::ParseWhole(octetText, 0, 255);
        if (!octet) return std::nullopt;
        ip = (ip << 8) | static_cast<uint32_t>(*octet);
        dotted = part < 3 ? dotted.substr(dot + 1) : std::string_view();
    }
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
    portText = portText.substr(0, portText.find(','));
    const auto ip = ParseIpv4(addressText.substr(0, comma));
    const auto port = ParsePort(portText);
    if (!ip || !port) return std::nullopt;
    return PeerAddress{*ip, *port};
}

std::string PeerAddress::Dotted() const {
    return std::to_string(ip >> 24) + "." + std::to_string((ip >> 16) & 0xFF) + "." +
           std::to_string((ip >> 8) & 0xFF) + "." + std::to_string(ip & 0xFF);
}

std::string PeerAddress::Text() const {
    return Dotted() + "," + std::to_string(port);
}

}  // namespace QentGame
