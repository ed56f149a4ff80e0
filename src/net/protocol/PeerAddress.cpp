#include "net/protocol/PeerAddress.h"

#include "net/protocol/WireText.h"

namespace QentGame {

std::optional<uint32_t> PeerAddress::ParseIpv4(std::string_view dotted) {
    const auto parts = WireText::Split(dotted, '.');
    if (parts.size() != 4) return std::nullopt;
    uint32_t ip = 0;
    for (const auto part : parts) {
        const auto octet = WireText::ParseWhole(part, 0, 255);
        if (!octet || part.front() == '-') return std::nullopt;
        ip = (ip << 8) | static_cast<uint32_t>(*octet);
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
