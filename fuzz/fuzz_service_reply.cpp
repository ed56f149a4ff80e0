// Replies of the room service as a device reads them, with every body reader.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/protocol/ServiceReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace QentGame;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto reply = ServiceReply::Parse(bytes);
    if (!reply) return 0;
    if (const auto m = MatchFound::Parse(reply->body)) {
        // An accepted match with no peers aborts whatever its index, since no index is below a
        // size of zero. The sign is tested before the cast, which would turn -1 into a huge
        // number.
        if (m->hostIndex < 0 || static_cast<size_t>(m->hostIndex) >= m->peers.size()) std::abort();
        if (m->selfIndex < 0 || static_cast<size_t>(m->selfIndex) >= m->peers.size()) std::abort();
    }
    if (const auto r = RoomCreated::Parse(reply->body)) {
        // Port 0 cannot be sent to.
        if (r->owner.port == 0 || r->roomId.empty()) std::abort();
    }
    (void)PeerAddress::Parse(reply->body);
    return 0;
}
