#include "net/protocol/ServiceRequest.h"

#include <openssl/evp.h>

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

// The service checks two digests per request; one digest context per thread, reused, keeps that cheap.
class Md5Stream {
public:
    Md5Stream() : md_(EVP_MD_fetch(nullptr, "MD5", nullptr)), ctx_(EVP_MD_CTX_new()) {}
    ~Md5Stream() {
        EVP_MD_CTX_free(ctx_);
        EVP_MD_free(md_);
    }
    Md5Stream(const Md5Stream&) = delete;
    Md5Stream& operator=(const Md5Stream&) = delete;

    // Lower-case hex of the digest of the parts, one after another.
    void Hex(std::initializer_list<std::string_view> parts, char (&out)[32]) {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int len = 0;
        EVP_DigestInit_ex2(ctx_, md_, nullptr);
        for (const auto part : parts) EVP_DigestUpdate(ctx_, part.data(), part.size());
        EVP_DigestFinal_ex(ctx_, digest, &len);
        static constexpr char kHex[] = "0123456789abcdef";
        for (unsigned int i = 0; i < 16; ++i) {
            out[2 * i] = kHex[digest[i] >> 4];
            out[2 * i + 1] = kHex[digest[i] & 15];
        }
    }

private:
    EVP_MD* md_;
    EVP_MD_CTX* ctx_;
};

}  // namespace

namespace {

// The first kSignatureChars hex digits of md5hex(salt + md5hex(salt + nonce + rest) + nonce + rest).
void SignInto(std::string_view salt, std::string_view nonce, std::string_view rest, char (&outer)[32]) {
    thread_local Md5Stream md5;
    char inner[32];
    md5.Hex({salt, nonce, rest}, inner);
    md5.Hex({salt, std::string_view(inner, 32), nonce, rest}, outer);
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

std::optional<ServiceRequest::View> ServiceRequest::ParseView(std::string_view bytes) {
    if (!Datagram::Acceptable(bytes)) return std::nullopt;
    constexpr size_t kHead = kSignatureChars + 3;
    // signature, nonce, mode and the first "&" are all ASCII, so byte offsets are character offsets.
    if (bytes.size() < kHead + 2 || bytes[kHead + 1] != '&') return std::nullopt;
    View v;
    v.signature = bytes.substr(0, kSignatureChars);
    for (const char ch : v.signature) {
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'))) return std::nullopt;
    }
    v.nonce = bytes.substr(kSignatureChars, 3);
    if (!WireText::ParseWhole(v.nonce, kNonceMin, kNonceMax)) return std::nullopt;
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
    r.nonce = static_cast<int>(*WireText::ParseWhole(v->nonce, kNonceMin, kNonceMax));
    r.mode = v->mode;
    r.localAddress = std::string(v->localAddress);
    r.localPort = v->localPort;
    r.request = std::string(v->request);
    return r;
}

}  // namespace QentGame
