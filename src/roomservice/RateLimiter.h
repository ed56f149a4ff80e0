#pragma once
// Token buckets keyed by a number (a sender or an address). The table is bounded: buckets that have refilled
// are forgotten by Sweep, and when the table is full a new key is refused rather than letting it grow.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace QentGame {

class RateLimiter {
public:
    RateLimiter(double ratePerSecond, double burst, size_t maxKeys);

    // Takes one token for `key`; false when none is left (or the table is full). Always true with rate 0.
    bool Allow(uint64_t key, double now);
    // Forgets buckets that are full again.
    void Sweep(double now);
    size_t Size() const { return buckets_.size(); }

private:
    struct Bucket {
        double tokens;
        double stamp;
    };
    double rate_;
    double burst_;
    size_t maxKeys_;
    std::unordered_map<uint64_t, Bucket> buckets_;
};

}  // namespace QentGame
