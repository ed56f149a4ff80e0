/*
 * Pairs searching devices two at a time and answers them through `out`. Search and Acknowledge
 * first try to resend a remembered match, then find or insert the sender's entry; Queue either
 * makes it the one waiting device or hands it with the waiting one to Pair. entries_, line_ and
 * shares_ describe the same set of searches and change together in Insert and Erase, while
 * members_ points into the matches owned by formed_. Times passed in should not run backwards,
 * since expiry looks only at the front of line_ and formed_.
 */
#include "roomservice/MatchQueue.h"

#include <algorithm>

#include "net/protocol/MatchSeed.h"
#include "net/protocol/ServiceReply.h"

namespace QentGame {

MatchQueue::MatchQueue(const RoomServiceConfig& config, RoomServiceStats& stats, std::mt19937_64& rng)
    : config_(config),
      stats_(stats),
      rng_(rng),
      shares_(config.maxQueuedPerAddress, config.maxQueuedPerSubnet) {}

bool MatchQueue::ResendMatch(const PeerAddress& from, double now, std::vector<Outgoing>& out) {
    const auto it = members_.find(from.Key());
    if (it == members_.end()) return false;
    // A membership can outlive its memory until ForgetMatches runs, so the age is checked here
    // too; past it the device counts as a new searcher.
    if (now - it->second.match->formedAt > config_.matchMemory) return false;
    AddReply(out, from, {it->second.match->replies[it->second.index]});
    ++stats_.matchResends;
    return true;
}

// A stale entry is erased on the way and reads as absent; the pointer returned lasts until its
// entry is erased.
MatchQueue::Entry* MatchQueue::FindLive(uint64_t key, double now) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    if (Stale(it->second, now)) {
        Erase(it);
        ++stats_.expiredQueue;
        return nullptr;
    }
    return &it->second;
}

bool MatchQueue::ExpireOldest(double now) {
    if (line_.empty()) return false;
    const auto oldest = entries_.find(line_.front());
    if (!Stale(oldest->second, now)) return false;
    Erase(oldest);
    ++stats_.expiredQueue;
    return true;
}

bool MatchQueue::MakeRoom(double now) {
    if (entries_.size() < config_.maxQueued) return true;
    if (ExpireOldest(now)) return true;
    // A search costs its sender nothing, so a new one takes the oldest one's place rather than being
    // refused; the device waiting for a partner keeps its place.
    auto victim = line_.begin();
    // With maxQueued 1 and that one device waiting, no victim is left and the newcomer is refused.
    if (victim != line_.end() && waiting_ == *victim) ++victim;
    if (victim == line_.end()) return false;
    Erase(entries_.find(*victim));
    ++stats_.evictedSearches;
    return true;
}

MatchQueue::Entry* MatchQueue::Insert(const PeerAddress& from, double now, std::vector<Outgoing>& out) {
    // Checked before MakeRoom, so a sender over its share pushes nobody else out.
    const auto share = shares_.Check(from.ip);
    if (share != SourceShares::Verdict::Allowed) {
        ++(share == SourceShares::Verdict::AddressFull ? stats_.addressFull : stats_.subnetFull);
        AddReply(out, from, {ServiceReply::kServiceError});
        return nullptr;
    }
    if (!MakeRoom(now)) {
        ++stats_.full;
        AddReply(out, from, {ServiceReply::kServiceError});
        return nullptr;
    }
    shares_.Add(from.ip);
    line_.push_back(from.Key());
    return &entries_.emplace(from.Key(), Entry{from, now, std::prev(line_.end())}).first->second;
}

// Clears waiting_ when its device leaves, so waiting_ never names a key missing from entries_.
void MatchQueue::Erase(Entries::iterator it) {
    if (waiting_ == it->first) waiting_.reset();
    line_.erase(it->second.place);
    shares_.Remove(it->second.address.ip);
    entries_.erase(it);
}

void MatchQueue::Touch(Entry& entry, double now) {
    entry.lastSeen = std::max(entry.lastSeen, now);
    // splice relinks the node without copying it, so entry.place stays valid at the new position.
    line_.splice(line_.end(), line_, entry.place);
}

void MatchQueue::Search(const PeerAddress& from, double now, std::vector<Outgoing>& out) {
    ++stats_.searches;
    if (ResendMatch(from, now, out)) return;
    if (Entry* entry = FindLive(from.Key(), now)) {
        Touch(*entry, now);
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
    Touch(*entry, now);
    Queue(*entry, now, out);
}

void MatchQueue::Queue(Entry& entry, double now, std::vector<Outgoing>& out) {
    const uint64_t key = entry.address.Key();
    if (waiting_ && *waiting_ != key) {
        if (formed_.size() >= config_.maxMatches) ForgetMatches(now);
        // This may erase a stale waiting entry, which resets waiting_; `entry` stays valid, as
        // unordered_map erasure disturbs no other element.
        const Entry* waiting = FindLive(*waiting_, now);
        if (waiting && formed_.size() >= config_.maxMatches) {
            // There is no memory for another match: the arriving device is answered with an error,
            // but both searches stay in line for a later try.
            ++stats_.full;
            AddReply(out, entry.address, {ServiceReply::kServiceError});
            return;
        }
        if (waiting) {
            // Copied because the erasures destroy both entries before Pair reads their addresses.
            const Entry first = *waiting;
            const Entry second = entry;
            Erase(entries_.find(first.address.Key()));
            Erase(entries_.find(second.address.Key()));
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
    auto match = std::make_unique<Match>();
    match->formedAt = now;
    for (size_t i = 0; i < members.size(); ++i) {
        match->members.push_back(members[i].Key());
        // Kept as finished bytes so that a repeat carries the same seed and index: 0 for the
        // waiting device, 1 for the arriving one.
        match->replies.push_back(ServiceReply::Build(
            ServiceReply::kMatchFoundDirect, MatchFound::Body(0, static_cast<int>(i), seed, addresses)));
    }
    for (size_t i = 0; i < members.size(); ++i) {
        // An older match of this device, past its memory, is forgotten for it here and leaves with its age.
        members_[members[i].Key()] = Membership{match.get(), i};
        AddReply(out, members[i], {match->replies[i]});
    }
    // Moving the unique_ptr leaves the Match where it is, so the pointers just stored in members_
    // stay valid.
    formed_.push_back(std::move(match));
    ++stats_.matchesFormed;
}

void MatchQueue::ForgetMatches(double now) {
    while (!formed_.empty() && now - formed_.front()->formedAt > config_.matchMemory) {
        const Match* old = formed_.front().get();
        for (const uint64_t key : old->members) {
            // A member that has formed a newer match since keeps that one.
            if (const auto it = members_.find(key); it != members_.end() && it->second.match == old)
                members_.erase(it);
        }
        // Last, because the memberships removed above point into this match.
        formed_.pop_front();
        ++stats_.expiredMatches;
    }
}

void MatchQueue::Sweep(double now) {
    while (ExpireOldest(now)) {
    }
    ForgetMatches(now);
}

}  // namespace QentGame
