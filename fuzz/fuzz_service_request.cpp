// Signed service requests: parsing never fails loudly, and whatever parses re-serialises to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/protocol/ServiceRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto r = QentGame::ServiceRequest::Parse(bytes);
    if (!r) return 0;
    const bool signedWell = r->Verify("TestSalt123");
    const std::string rebuilt = QentGame::ServiceRequest::Build("TestSalt123", r->nonce, r->mode,
                                                                r->localAddress, r->localPort, r->request);
    if (rebuilt.substr(29) != bytes.substr(29)) std::abort();
    if (signedWell != (rebuilt == bytes)) std::abort();
    return 0;
}
