#include "net/protocol/ServiceRequest.h"

#include "net/protocol/Datagram.h"
#include "net/protocol/PeerAddress.h"
#include "net/protocol/WireText.h"
#include "platform/core/Hash.h"

namespace QentGame {

std::string ServiceRequest::Rest() const {
    std::string rest;
    rest.reserve(localAddress.size() + request.size() + 10);
    rest += mode;
    rest += '&';
    rest += localAddress;
    rest += '&';
    rest += std::to_string(localPort);
    rest += '&';
    rest += request;
    return rest;
}

std::string ServiceRequest::Sign(std::string_view salt, int nonce, std::string_view rest) {
    const std::string nonceText = std::to_string(nonce);
    std::string text;
    text.reserve(salt.size() + 40 + nonceText.size() + rest.size());
    text.append(salt).append(nonceText).append(rest);
    const std::string inner = Qent::Md5Hex(text);
    text.clear();
    text.append(salt).append(inner).append(nonceText).append(rest);
    return Qent::Md5Hex(text).substr(0, kSignatureChars);
}

std::string ServiceRequest::Build(std::string_view salt, int nonce, char mode, std::string_view localAddress,
                                  int localPort, std::string_view request) {
    ServiceRequest r;
    r.nonce = nonce;
    r.mode = mode;
    r.localAddress = std::string(localAddress);
    r.localPort = localPort;
    r.request = std::string(request);
    const std::string rest = r.Rest();
    return Sign(salt, nonce, rest) + std::to_string(nonce) + rest;
}

bool ServiceRequest::Verify(std::string_view salt) const {
    const std::string expected = Sign(salt, nonce, Rest());
    if (signature.size() != expected.size()) return false;
    unsigned diff = 0;
    for (size_t i = 0; i < expected.size(); ++i) diff |= static_cast<unsigned char>(signature[i] ^ expected[i]);
    return diff == 0;
}

std::optional<ServiceRequest> ServiceRequest::Parse(std::string_view bytes) {
    if (!Datagram::Acceptable(bytes)) return std::nullopt;
    constexpr size_t kHead = kSignatureChars + 3;
    // signature, nonce, mode and the first "&" are all ASCII, so byte offsets are character offsets.
    if (bytes.size() < kHead + 2 || bytes[kHead + 1] != '&') return std::nullopt;
    ServiceRequest r;
    r.signature = std::string(bytes.substr(0, kSignatureChars));
    for (const char ch : r.signature) {
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'))) return std::nullopt;
    }
    const auto nonce = WireText::ParseWhole(bytes.substr(kSignatureChars, 3), kNonceMin, kNonceMax);
    if (!nonce) return std::nullopt;
    r.nonce = static_cast<int>(*nonce);
    r.mode = bytes[kHead];
    if (r.mode != '0' && r.mode != '1') return std::nullopt;

    std::string_view tail = bytes.substr(kHead + 2);
    const size_t addressEnd = tail.find('&');
    if (addressEnd == std::string_view::npos) return std::nullopt;
    const std::string_view address = tail.substr(0, addressEnd);
    if (!PeerAddress::ParseIpv4(address)) return std::nullopt;
    tail.remove_prefix(addressEnd + 1);
    const size_t portEnd = tail.find('&');
    if (portEnd == std::string_view::npos) return std::nullopt;
    const auto port = PeerAddress::ParsePort(tail.substr(0, portEnd));
    if (!port) return std::nullopt;
    r.localAddress = std::string(address);
    r.localPort = *port;
    // The request keeps any further "&": a typed room id may contain one.
    r.request = std::string(tail.substr(portEnd + 1));
    return r;
}

}  // namespace QentGame
