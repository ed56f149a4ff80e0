#pragma once
// The room service's request handler, free of sockets and clocks: every datagram comes in with its sender and
// the current time, and the replies go out through the vector. RoomServer puts it on a UDP socket.
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "roomservice/MatchQueue.h"
#include "roomservice/Outgoing.h"
#include "roomservice/RateLimiter.h"
#include "roomservice/RoomServiceConfig.h"
#include "roomservice/RoomServiceStats.h"
#include "roomservice/RoomTable.h"

namespace QentGame {

class RoomService {
public:
    explicit RoomService(RoomServiceConfig config = {}, uint64_t randomSeed = std::random_device{}());

    // Handles one datagram from `from` at time `now` (seconds, any origin, never going back by much).
    // A datagram that is too long, malformed, badly signed or over the sender's rate gets no reply.
    void Handle(std::string_view datagram, const PeerAddress& from, double now, std::vector<Outgoing>& out);
    // Counts a datagram the socket reported as longer than the limit (it never reaches Handle).
    void CountOversized() {
        ++stats_.received;
        ++stats_.droppedSize;
    }
    // Frees expired entries; Handle also calls it about once a second.
    void Sweep(double now);

    RoomServiceStats Stats() const;
    const RoomServiceConfig& Config() const { return config_; }

private:
    bool Admit(std::string_view datagram, const PeerAddress& from, double now);

    RoomServiceConfig config_;
    RoomServiceStats stats_;
    std::mt19937_64 rng_;
    RateLimiter senders_;
    RateLimiter addresses_;
    MatchQueue queue_;
    RoomTable rooms_;
    double lastSweep_ = 0;
    bool swept_ = false;
};

}  // namespace QentGame
