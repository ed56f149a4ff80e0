/*
 * Allow tests the sender's last answer time, then the address's token bucket, and records an
 * answer only when both pass. MakeRoom drops expired entries once either table is full.
 */
#include "net/AnswerLimiter.h"

#include <algorithm>

namespace QentGame {

bool AnswerLimiter::MakeRoom(float now) {
    if (lastAnswer_.size() < kMaxTracked && addresses_.size() < kMaxTracked) return true;
    std::erase_if(lastAnswer_, [now](const auto& e) { return now - e.second >= kSenderInterval; });
    std::erase_if(addresses_, [now](const auto& e) {
        // A bucket that would be full again equals a new one, so forgetting it changes nothing.
        return e.second.tokens + (now - e.second.stamp) * kAddressRate >= kAddressBurst;
    });
    return lastAnswer_.size() < kMaxTracked && addresses_.size() < kMaxTracked;
}

bool AnswerLimiter::Allow(const PeerAddress& from, float now) {
    const auto sender = lastAnswer_.find(from.Key());
    if (sender != lastAnswer_.end() && now - sender->second < kSenderInterval) return false;
    auto address = addresses_.find(from.ip);
    if (sender == lastAnswer_.end() || address == addresses_.end()) {
        if (!MakeRoom(now)) return false;
        // MakeRoom may have erased the bucket found above, so it is fetched again; an existing one
        // keeps its tokens.
        address = addresses_.try_emplace(from.ip, Bucket{kAddressBurst, now}).first;
    }
    Bucket& bucket = address->second;
    bucket.tokens = std::min(kAddressBurst, bucket.tokens + (now - bucket.stamp) * kAddressRate);
    bucket.stamp = now;
    if (bucket.tokens < 1.0f) return false;
    bucket.tokens -= 1.0f;
    lastAnswer_[from.Key()] = now;
    return true;
}

void AnswerLimiter::Clear() {
    lastAnswer_.clear();
    addresses_.clear();
}

}  // namespace QentGame
