/*
 * Keeps one token bucket per key and refills it lazily from the time passed since its last use, so
 * no timer is needed.
 */
#include "roomservice/RateLimiter.h"

#include <algorithm>

namespace QentGame {

RateLimiter::RateLimiter(double ratePerSecond, double burst, size_t maxKeys)
    : rate_(ratePerSecond), burst_(std::max(1.0, burst)), maxKeys_(maxKeys) {}

bool RateLimiter::Allow(uint64_t key, double now) {
    if (rate_ <= 0) return true;
    auto it = buckets_.find(key);
    if (it == buckets_.end()) {
        if (buckets_.size() >= maxKeys_) return false;
        buckets_.emplace(key, Bucket{burst_ - 1.0, now});
        return true;
    }
    Bucket& b = it->second;
    // A clock that steps back must not mint tokens.
    const double elapsed = std::max(0.0, now - b.stamp);
    // At rate 2 and burst 5, half a token after one second becomes 2.5, and 1.5 once this request
    // is paid.
    b.tokens = std::min(burst_, b.tokens + elapsed * rate_);
    b.stamp = std::max(b.stamp, now);
    if (b.tokens < 1.0) return false;
    b.tokens -= 1.0;
    return true;
}

void RateLimiter::Sweep(double now) {
    if (rate_ <= 0) return;
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        const Bucket& b = it->second;
        // A full bucket holds just what Allow grants a new key, so its record is no longer needed.
        if (b.tokens + std::max(0.0, now - b.stamp) * rate_ >= burst_) {
            it = buckets_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace QentGame
