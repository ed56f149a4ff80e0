#pragma once
// An IPv4 end point and its address text "192.168.1.20,12128".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace QentGame {

struct PeerAddress {
    uint32_t ip = 0;    // host byte order
    uint16_t port = 0;  // never 0 in a parsed address

    // Reads the first two comma fields as dotted IPv4 and port; later fields (the ",1" mark) are ignored.
    static std::optional<PeerAddress> Parse(std::string_view addressText);
    // Dotted form only: four decimal parts 0-255 without leading zeros.
    static std::optional<uint32_t> ParseIpv4(std::string_view dotted);
    static std::optional<uint16_t> ParsePort(std::string_view text);

    std::string Dotted() const;
    std::string Text() const;  // dotted "," port
    // One number per end point, for tables keyed by sender.
    uint64_t Key() const { return (static_cast<uint64_t>(ip) << 16) | port; }

    bool operator==(const PeerAddress&) const = default;
};

}  // namespace QentGame
