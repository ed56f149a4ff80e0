// Device-to-device datagrams: the check guards every message, and a wrapped message always comes back whole.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "net/protocol/Datagram.h"
#include "net/protocol/PeerDatagram.h"

// Takes the input first as a received datagram, then as a message to send, and aborts when a round
// trip changes it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace QentGame;
    constexpr std::string_view kSalt = "TestSalt123";
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto m = PeerDatagram::Unwrap(kSalt, bytes)) {
        // An accepted datagram must be exactly what wrapping its message gives.
        if (PeerDatagram::Wrap(kSalt, *m) != bytes) std::abort();
        (void)Datagram::SplitCode(*m);
    }
    const std::string wrapped = PeerDatagram::Wrap(kSalt, bytes);
    const auto back = PeerDatagram::Unwrap(kSalt, wrapped);
    // Unwrap must succeed exactly when all three conditions hold: a 2-byte message has to be
    // refused even though Wrap was called on it.
    const bool fits = size >= 3 && wrapped.size() <= Datagram::kMaxBytes && Datagram::Acceptable(bytes);
    if (fits != back.has_value()) std::abort();
    if (back && *back != bytes) std::abort();
    return 0;
}
