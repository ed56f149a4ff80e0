// The room service's request handler fed a conversation of datagrams from a few senders over time. Input
// layout, repeated: sender (1 byte), time step (1 byte), kind (1 byte), length (1 byte), payload. Kind
// decides whether the payload is sent raw or as a properly signed request, so the fuzzer reaches every state.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "net/protocol/ServiceRequest.h"
#include "roomservice/RoomService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace QentGame;
    RoomServiceConfig config;
    config.salt = "TestSalt123";
    config.maxQueued = 4;
    config.maxMatches = 3;
    config.maxRooms = 3;
    config.maxRoomMembers = 2;
    config.maxTrackedSenders = 6;
    config.senderRate = 5;
    config.senderBurst = 8;
    config.roomIdleTimeout = 30;
    RoomService service(config, 42);
    std::vector<Outgoing> out;
    double now = 100;
    size_t i = 0;
    while (i + 4 <= size) {
        const PeerAddress from{0x7F000001u + (data[i] % 8), static_cast<uint16_t>(40000 + data[i] % 5)};
        now += data[i + 1] / 16.0;
        const uint8_t kind = data[i + 2];
        const size_t length = std::min<size_t>(data[i + 3], size - i - 4);
        const std::string payload(reinterpret_cast<const char*>(data + i + 4), length);
        i += 4 + length;
        out.clear();
        if (kind % 2) {
            service.Handle(ServiceRequest::Build(config.salt, 100 + kind % 899, (kind & 2) ? '1' : '0',
                                                 from.Dotted(), from.port, payload),
                           from, now, out);
        } else {
            service.Handle(payload, from, now, out);
        }
        for (const auto& o : out) {
            if (o.Bytes().size() < 3 || o.Bytes().size() > 1024 || o.to.port == 0) std::abort();
        }
        if (kind == 0xFF) service.Sweep(now);
        const auto s = service.Stats();
        if (s.queued > config.maxQueued || s.rooms > config.maxRooms || s.matches > config.maxMatches ||
            s.trackedSenders > config.maxTrackedSenders) {
            std::abort();
        }
    }
    return 0;
}
