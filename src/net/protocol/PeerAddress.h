#pragma once
// An IPv4 end point and its address text "192.168.1.20,12128".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace QentGame {

struct PeerAddress {
    static constexpr size_t kMaxDottedChars = 15;  // "255.255.255.255"
    static constexpr size_t kMaxTextChars = 21;    // "255.255.255.255,65535"

    uint32_t ip = 0;    // host byte order
    uint16_t port = 0;  // never 0 in a parsed address

    // Reads the first two comma fields as dotted IPv4 and port; later fields (the ",1" mark) are ignored.
    static std::optional<PeerAddress> Parse(std::string_view addressText);
    // Dotted form only: four decimal parts 0-255 without leading zeros.
    static std::optional<uint32_t> ParseIpv4(std::string_view dotted);
    static std::optional<uint16_t> ParsePort(std::string_view text);

    std::string Dotted() const;
    std::string Text() const;  // dotted "," port
    // The same texts written into a buffer, without allocating; the view points into `buffer`.
    std::string_view DottedInto(char (&buffer)[kMaxDottedChars]) const;
    std::string_view TextInto(char (&buffer)[kMaxTextChars]) const;
    // One number per end point, for tables keyed by sender.
    uint64_t Key() const { return (static_cast<uint64_t>(ip) << 16) | port; }

    bool operator==(const PeerAddress&) const = default;
};

}  // namespace QentGame
