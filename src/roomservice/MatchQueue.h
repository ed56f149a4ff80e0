#pragma once
// The quick-match queue. A device's first "000" is accepted with "001"; once it acknowledges ("001A") or asks
// again it is queued ("002"). Two queued devices are paired at once, so at most one device ever waits. A
// formed match is remembered for a while and its reply sent again to a member that asks again.
// Searches stand in line by when they were last heard and matches by when they formed, so that expiry and a
// full table only ever look at the oldest of each: no request walks the table.
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "roomservice/Outgoing.h"
#include "roomservice/RoomServiceConfig.h"
#include "roomservice/RoomServiceStats.h"
#include "roomservice/SourceShares.h"

namespace QentGame {

class MatchQueue {
public:
    MatchQueue(const RoomServiceConfig& config, RoomServiceStats& stats, std::mt19937_64& rng);

    void Search(const PeerAddress& from, double now, std::vector<Outgoing>& out);       // "000"
    void Acknowledge(const PeerAddress& from, double now, std::vector<Outgoing>& out);  // "001A"
    // Forgets devices that stopped asking and matches past their memory.
    void Sweep(double now);

    size_t QueuedCount() const { return entries_.size(); }
    size_t MatchCount() const { return formed_.size(); }

private:
    using Line = std::list<uint64_t>;  // sender keys, the longest unheard first
    struct Entry {
        PeerAddress address;
        double lastSeen = 0;
        Line::iterator place;  // in line_
    };
    using Entries = std::unordered_map<uint64_t, Entry>;
    struct Match {
        std::vector<uint64_t> members;     // sender keys, in list order
        std::vector<std::string> replies;  // one per member, in list order
        double formedAt = 0;
    };
    // A member's match lives in formed_ as long as the membership does.
    struct Membership {
        const Match* match = nullptr;
        size_t index = 0;
    };

    bool ResendMatch(const PeerAddress& from, double now, std::vector<Outgoing>& out);
    bool Stale(const Entry& entry, double now) const { return now - entry.lastSeen > config_.queueTimeout; }
    Entry* FindLive(uint64_t key, double now);
    // Drops the longest unheard entry when it has gone stale; true when one went.
    bool ExpireOldest(double now);
    // A place for one more entry: a stale one goes, or else the oldest search that is not the waiting device.
    bool MakeRoom(double now);
    // Every entry goes in and out through these, so the line and the shares stay true. Insert answers "-98"
    // itself when the table or the sender's address or block has no room left.
    Entry* Insert(const PeerAddress& from, double now, std::vector<Outgoing>& out);
    void Erase(Entries::iterator it);
    void Touch(Entry& entry, double now);
    void Queue(Entry& entry, double now, std::vector<Outgoing>& out);
    void Pair(const Entry& waiting, const Entry& arriving, double now, std::vector<Outgoing>& out);
    void ForgetMatches(double now);

    const RoomServiceConfig& config_;
    RoomServiceStats& stats_;
    std::mt19937_64& rng_;
    Entries entries_;
    Line line_;
    SourceShares shares_;
    std::optional<uint64_t> waiting_;
    std::deque<std::unique_ptr<const Match>> formed_;  // oldest first
    std::unordered_map<uint64_t, Membership> members_;
};

}  // namespace QentGame
