#include "roomservice/MatchQueue.h"

#include "net/protocol/MatchSeed.h"
#include "net/protocol/ServiceReply.h"

namespace QentGame {

MatchQueue::MatchQueue(const RoomServiceConfig& config, RoomServiceStats& stats, std::mt19937_64& rng)
    : config_(config), stats_(stats), rng_(rng) {}

bool MatchQueue::ResendMatch(const PeerAddress& from, double now, std::vector<Outgoing>& out) {
    const auto it = members_.find(from.Key());
    if (it == members_.end()) return false;
    if (now - it->second.match->formedAt > config_.matchMemory) return false;
    AddReply(out, from, {it->second.match->replies[it->second.index]});
    ++stats_.matchResends;
    return true;
}

MatchQueue::Entry* MatchQueue::FindLive(uint64_t key, double now) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    if (now - it->second.lastSeen > config_.queueTimeout) {
        if (waiting_ == key) waiting_.reset();
        Erase(it);
        ++stats_.expiredQueue;
        return nullptr;
    }
    return &it->second;
}

MatchQueue::Entry* MatchQueue::Insert(const PeerAddress& from, double now, std::vector<Outgoing>& out) {
    if (!HasRoomFor(now)) {
        ++stats_.full;
        AddReply(out, from, {ServiceReply::kServiceError});
        return nullptr;
    }
    size_t& held = queuedByAddress_[from.ip];
    if (held >= config_.maxQueuedPerAddress) {
        ++stats_.addressFull;
        AddReply(out, from, {ServiceReply::kServiceError});
        return nullptr;
    }
    ++held;
    return &entries_.emplace(from.Key(), Entry{from, now, false}).first->second;
}

std::unordered_map<uint64_t, MatchQueue::Entry>::iterator MatchQueue::Erase(
    std::unordered_map<uint64_t, Entry>::iterator it) {
    if (const auto held = queuedByAddress_.find(it->second.address.ip);
        held != queuedByAddress_.end() && --held->second == 0)
        queuedByAddress_.erase(held);
    return entries_.erase(it);
}

bool MatchQueue::HasRoomFor(double now) {
    if (entries_.size() < config_.maxQueued) return true;
    Sweep(now);
    return entries_.size() < config_.maxQueued;
}

void MatchQueue::Search(const PeerAddress& from, double now, std::vector<Outgoing>& out) {
    ++stats_.searches;
    if (ResendMatch(from, now, out)) return;
    if (Entry* entry = FindLive(from.Key(), now)) {
        entry->lastSeen = now;
        Queue(*entry, now, out);
        return;
    }
    if (!Insert(from, now, out)) return;
    AddReply(out, from, {ServiceReply::kSearchAccepted});
}

void MatchQueue::Acknowledge(const PeerAddress& from, double now, std::vector<Outgoing>& out) {
    if (ResendMatch(from, now, out)) return;
    Entry* entry = FindLive(from.Key(), now);
    if (!entry) {
        // An acknowledgement we have no search for (the "000" was lost, or the service restarted): queue it.
        entry = Insert(from, now, out);
        if (!entry) return;
    }
    entry->lastSeen = now;
    Queue(*entry, now, out);
}

void MatchQueue::Queue(Entry& entry, double now, std::vector<Outgoing>& out) {
    entry.queued = true;
    const uint64_t key = entry.address.Key();
    if (waiting_ && *waiting_ != key) {
        if (matchCount_ >= config_.maxMatches) Sweep(now);  // never drops `entry`: it was just seen
        const Entry* waiting = waiting_ ? FindLive(*waiting_, now) : nullptr;
        if (waiting && matchCount_ >= config_.maxMatches) {
            ++stats_.full;
            AddReply(out, entry.address, {ServiceReply::kServiceError});
            return;
        }
        if (waiting) {
            const Entry first = *waiting;
            const Entry second = entry;
            Erase(entries_.find(first.address.Key()));
            Erase(entries_.find(second.address.Key()));
            waiting_.reset();
            Pair(first, second, now, out);
            return;
        }
    }
    waiting_ = key;
    AddReply(out, entry.address, {ServiceReply::kQueued});
}

void MatchQueue::Pair(const Entry& waiting, const Entry& arriving, double now, std::vector<Outgoing>& out) {
    // The device that waited longer hosts; both get the same seed and the same list, each its own index.
    const std::vector<PeerAddress> members = {waiting.address, arriving.address};
    std::vector<std::string> addresses;
    for (const auto& m : members) addresses.push_back(m.Text());
    const std::string seed = MatchSeed::Draw(rng_);
    auto match = std::make_shared<Match>();
    match->formedAt = now;
    for (size_t i = 0; i < members.size(); ++i) {
        match->replies.push_back(ServiceReply::Build(
            ServiceReply::kMatchFoundDirect, MatchFound::Body(0, static_cast<int>(i), seed, addresses)));
    }
    for (size_t i = 0; i < members.size(); ++i) {
        Membership& slot = members_[members[i].Key()];
        if (slot.match && slot.match.use_count() == 1) {
            // An old match of this device past its memory but not yet swept.
            --matchCount_;
            ++stats_.expiredMatches;
        }
        slot = Membership{match, i};
        AddReply(out, members[i], {match->replies[i]});
    }
    ++matchCount_;
    ++stats_.matchesFormed;
}

void MatchQueue::Sweep(double now) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (now - it->second.lastSeen > config_.queueTimeout) {
            if (waiting_ == it->first) waiting_.reset();
            it = Erase(it);
            ++stats_.expiredQueue;
        } else {
            ++it;
        }
    }
    for (auto it = members_.begin(); it != members_.end();) {
        if (now - it->second.match->formedAt > config_.matchMemory) {
            // The last member to go takes the match with it.
            if (it->second.match.use_count() == 1) {
                --matchCount_;
                ++stats_.expiredMatches;
            }
            it = members_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace QentGame
