#pragma once
// The quick-match queue. A device's first "000" is accepted with "001"; once it acknowledges ("001A") or asks
// again it is queued ("002"). Two queued devices are paired at once, so at most one device ever waits. A
// formed match is remembered for a while and its reply sent again to a member that asks again.
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "roomservice/Outgoing.h"
#include "roomservice/RoomServiceConfig.h"
#include "roomservice/RoomServiceStats.h"

namespace QentGame {

class MatchQueue {
public:
    MatchQueue(const RoomServiceConfig& config, RoomServiceStats& stats, std::mt19937_64& rng);

    void Search(const PeerAddress& from, double now, std::vector<Outgoing>& out);       // "000"
    void Acknowledge(const PeerAddress& from, double now, std::vector<Outgoing>& out);  // "001A"
    // Forgets devices that stopped asking and matches past their memory.
    void Sweep(double now);

    size_t QueuedCount() const { return entries_.size(); }
    size_t MatchCount() const { return matchCount_; }

private:
    struct Entry {
        PeerAddress address;
        double lastSeen = 0;
        bool queued = false;
    };
    struct Match {
        std::vector<std::string> replies;  // one per member, in list order
        double formedAt = 0;
    };
    struct Membership {
        std::shared_ptr<const Match> match;
        size_t index = 0;
    };

    bool ResendMatch(const PeerAddress& from, double now, std::vector<Outgoing>& out);
    Entry* FindLive(uint64_t key, double now);
    bool HasRoomFor(double now);
    // Every entry goes in and out through these, so the count per address stays true. Insert answers "-98"
    // itself when the table or the sender's address has no room left.
    Entry* Insert(const PeerAddress& from, double now, std::vector<Outgoing>& out);
    std::unordered_map<uint64_t, Entry>::iterator Erase(std::unordered_map<uint64_t, Entry>::iterator it);
    void Queue(Entry& entry, double now, std::vector<Outgoing>& out);
    void Pair(const Entry& waiting, const Entry& arriving, double now, std::vector<Outgoing>& out);

    const RoomServiceConfig& config_;
    RoomServiceStats& stats_;
    std::mt19937_64& rng_;
    std::unordered_map<uint64_t, Entry> entries_;
    std::unordered_map<uint32_t, size_t> queuedByAddress_;
    std::optional<uint64_t> waiting_;
    std::unordered_map<uint64_t, Membership> members_;
    size_t matchCount_ = 0;
};

}  // namespace QentGame
