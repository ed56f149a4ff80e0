#pragma once
// A signed request from a device to the room service:
//   signature(29) nonce(3) mode(1) "&" local address "&" local port "&" request
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace QentGame {

struct ServiceRequest {
    static constexpr size_t kSignatureChars = 29;
    static constexpr int kNonceMin = 100;
    static constexpr int kNonceMax = 998;

    // Request codes. The service reads the first three characters as the code, so the two
    // acknowledgements arrive as "001" and "101" with the "A" as their body.
    static constexpr std::string_view kSearch = "000";              // quick match, and its repeats
    static constexpr std::string_view kAcknowledgeSearch = "001A";  // answers "001"
    static constexpr std::string_view kAskRoom = "100";             // a new private room
    static constexpr std::string_view kAcknowledgeRoom = "101A";    // answers "100"
    static constexpr std::string_view kJoinRoom = "110";            // followed by the room id as typed

    std::string signature;
    int nonce = kNonceMin;
    char mode = '0';  // '0' quick match, '1' private room
    std::string localAddress;
    int localPort = 0;
    std::string request;  // code and body, e.g. "000", "001A", "110" + room id

    // The signed part: mode "&" address "&" port "&" request.
    std::string Rest() const;
    // True when the signature matches the one computed with `salt` (compared without early exit).
    bool Verify(std::string_view salt) const;

    static std::string Sign(std::string_view salt, int nonce, std::string_view rest);
    static std::string Build(std::string_view salt, int nonce, char mode, std::string_view localAddress,
                             int localPort, std::string_view request);
    // Reads the fields and checks each of them; the signature is not verified here (see Verify).
    static std::optional<ServiceRequest> Parse(std::string_view bytes);

    // The same fields as views into the datagram, for the service's hot path: no copies at all.
    struct View {
        std::string_view signature;
        std::string_view nonce;
        char mode = '0';
        std::string_view localAddress;
        uint16_t localPort = 0;
        std::string_view request;
        std::string_view rest;  // the signed part exactly as received

        bool Verify(std::string_view salt) const;
    };
    static std::optional<View> ParseView(std::string_view bytes);
};

}  // namespace QentGame
