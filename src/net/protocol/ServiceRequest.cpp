#include "net/protocol/ServiceRequest.h"

// The MD5 functions are marked deprecated in favour of the digest layer; they stay part of the library.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>

#include <array>
#include <cstring>
#include <initializer_list>

#include "net/protocol/Datagram.h"
#include "net/protocol/PeerAddress.h"
#include "net/protocol/WireText.h"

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

namespace {

// md5hex of the parts, one after another, in lower case. The service checks two digests per request, and on
// inputs this short the generic digest layer (a provider lookup and a context set up per digest) costs about
// as much as the digest itself; OpenSSL's MD5 functions work on a context on the stack instead.
void Md5Hex(std::initializer_list<std::string_view> parts, char (&out)[32]) {
    MD5_CTX ctx;
    MD5_Init(&ctx);
    for (const auto part : parts) MD5_Update(&ctx, part.data(), part.size());
    unsigned char digest[MD5_DIGEST_LENGTH];
    MD5_Final(digest, &ctx);
    // Both digits of a byte at once.
    static constexpr auto kPairs = [] {
        constexpr char kHex[] = "0123456789abcdef";
        std::array<char, 512> pairs{};
        for (int b = 0; b < 256; ++b) {
            pairs[2 * b] = kHex[b >> 4];
            pairs[2 * b + 1] = kHex[b & 15];
        }
        return pairs;
    }();
    for (unsigned int i = 0; i < MD5_DIGEST_LENGTH; ++i) std::memcpy(out + 2 * i, &kPairs[2 * digest[i]], 2);
}

// The first kSignatureChars hex digits of md5hex(salt + md5hex(salt + nonce + rest) + nonce + rest).
void SignInto(std::string_view salt, std::string_view nonce, std::string_view rest, char (&outer)[32]) {
    char inner[32];
    Md5Hex({salt, nonce, rest}, inner);
    Md5Hex({salt, std::string_view(inner, 32), nonce, rest}, outer);
}

bool SameSignature(std::string_view signature, const char (&expected)[32]) {
    if (signature.size() != ServiceRequest::kSignatureChars) return false;
    unsigned diff = 0;
    for (size_t i = 0; i < signature.size(); ++i)
        diff |= static_cast<unsigned char>(signature[i] ^ expected[i]);
    return diff == 0;
}

}  // namespace

std::string ServiceRequest::Sign(std::string_view salt, int nonce, std::string_view rest) {
    char outer[32];
    SignInto(salt, std::to_string(nonce), rest, outer);
    return std::string(outer, kSignatureChars);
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
    char expected[32];
    SignInto(salt, std::to_string(nonce), Rest(), expected);
    return SameSignature(signature, expected);
}

bool ServiceRequest::View::Verify(std::string_view salt) const {
    char expected[32];
    SignInto(salt, nonce, rest, expected);
    return SameSignature(signature, expected);
}

namespace {

// The nonce's three digits as a number in the nonce range, or nothing: what WireText::ParseWhole reads from
// them (a leading zero falls below the range anyway), without its general loop.
std::optional<int> NonceValue(std::string_view nonce) {
    const unsigned d0 = static_cast<unsigned char>(nonce[0]) - '0';
    const unsigned d1 = static_cast<unsigned char>(nonce[1]) - '0';
    const unsigned d2 = static_cast<unsigned char>(nonce[2]) - '0';
    if ((d0 > 9u) | (d1 > 9u) | (d2 > 9u)) return std::nullopt;
    const int value = static_cast<int>(d0 * 100 + d1 * 10 + d2);
    if (value < ServiceRequest::kNonceMin || value > ServiceRequest::kNonceMax) return std::nullopt;
    return value;
}

}  // namespace

std::optional<ServiceRequest::View> ServiceRequest::ParseView(std::string_view bytes) {
    if (!Datagram::Acceptable(bytes)) return std::nullopt;
    constexpr size_t kHead = kSignatureChars + 3;
    // signature, nonce, mode and the first "&" are all ASCII, so byte offsets are character offsets.
    if (bytes.size() < kHead + 2 || bytes[kHead + 1] != '&') return std::nullopt;
    View v;
    v.signature = bytes.substr(0, kSignatureChars);
    // The signature's digits are random, so a test per character would mispredict on every other one. The
    // verdict is gathered without branching over the signature and the nonce together (the nonce's digits are
    // hex digits too, and a whole 32 bytes the compiler does in a few vector steps).
    static_assert(kSignatureChars + 3 == 32);
    uint8_t notHex = 0;
    for (size_t i = 0; i < 32; ++i) {
        const auto u = static_cast<uint8_t>(bytes[i]);
        notHex |= static_cast<uint8_t>(static_cast<uint8_t>(u - '0') > 9) &
                  static_cast<uint8_t>(static_cast<uint8_t>(u - 'a') > 5);
    }
    if (notHex) return std::nullopt;
    v.nonce = bytes.substr(kSignatureChars, 3);
    if (!NonceValue(v.nonce)) return std::nullopt;
    v.mode = bytes[kHead];
    if (v.mode != '0' && v.mode != '1') return std::nullopt;
    v.rest = bytes.substr(kHead);

    std::string_view tail = bytes.substr(kHead + 2);
    const size_t addressEnd = tail.find('&');
    if (addressEnd == std::string_view::npos) return std::nullopt;
    v.localAddress = tail.substr(0, addressEnd);
    if (!PeerAddress::ParseIpv4(v.localAddress)) return std::nullopt;
    tail.remove_prefix(addressEnd + 1);
    const size_t portEnd = tail.find('&');
    if (portEnd == std::string_view::npos) return std::nullopt;
    const auto port = PeerAddress::ParsePort(tail.substr(0, portEnd));
    if (!port) return std::nullopt;
    v.localPort = *port;
    // The request keeps any further "&": a typed room id may contain one.
    v.request = tail.substr(portEnd + 1);
    return v;
}

std::optional<ServiceRequest> ServiceRequest::Parse(std::string_view bytes) {
    const auto v = ParseView(bytes);
    if (!v) return std::nullopt;
    ServiceRequest r;
    r.signature = std::string(v->signature);
    r.nonce = *NonceValue(v->nonce);
    r.mode = v->mode;
    r.localAddress = std::string(v->localAddress);
    r.localPort = v->localPort;
    r.request = std::string(v->request);
    return r;
}

}  // namespace QentGame
