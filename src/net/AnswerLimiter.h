#pragma once
// Rations the answers to lobby greetings. A "010" of a few bytes draws a peer list many times its size, and
// the sender's address in a datagram is easy to forge, so without a ration a stream of greetings would turn
// the room's owner into a loudspeaker aimed at whoever the greetings name. Each sender gets at most one
// answer per `kSenderInterval` (members greet once a second), each address (all its ports together) a small
// bucket. Both tables are bounded.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "net/protocol/PeerAddress.h"

namespace QentGame {

class AnswerLimiter {
public:
    static constexpr float kSenderInterval = 0.5f;
    static constexpr float kAddressRate = 4.0f;  // answers per second to one address
    static constexpr float kAddressBurst = 8.0f;
    static constexpr size_t kMaxTracked = 256;

    // True when an answer to `from` may leave at `now` (seconds); counts it.
    bool Allow(const PeerAddress& from, float now);
    void Clear();

private:
    struct Bucket {
        float tokens = kAddressBurst;
        float stamp = 0;
    };
    // Forgets what no longer limits anyone; false when the tables are still full.
    bool MakeRoom(float now);

    std::unordered_map<uint64_t, float> lastAnswer_;
    std::unordered_map<uint32_t, Bucket> addresses_;
};

}  // namespace QentGame
