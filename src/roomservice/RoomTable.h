#pragma once
// Private rooms: "100" is accepted, "101A" opens a room owned by its sender (one room per owner; asking again
// replaces it), "110" + id joins one and tells the owner about the joiner.
#include <cstdint>
#include <random>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "roomservice/Outgoing.h"
#include "roomservice/RoomServiceConfig.h"
#include "roomservice/RoomServiceStats.h"

namespace QentGame {

class RoomTable {
public:
    RoomTable(const RoomServiceConfig& config, RoomServiceStats& stats, std::mt19937_64& rng);

    void Accept(const PeerAddress& from, double now, std::vector<Outgoing>& out);  // "100"
    void Create(const PeerAddress& from, double now, std::vector<Outgoing>& out);  // "101A"
    void Join(const PeerAddress& from, std::string_view typedId, double now,
              std::vector<Outgoing>& out);  // "110"
    // Closes rooms idle for longer than the idle timeout.
    void Sweep(double now);

    size_t RoomCount() const { return rooms_.size(); }

private:
    struct Room {
        PeerAddress owner;
        std::vector<uint64_t> members;
        double lastActive = 0;
    };

    bool Expired(const Room& room, double now) const {
        return now - room.lastActive > config_.roomIdleTimeout;
    }
    // Rooms are keyed by the number of their id (RoomId::MakeNumber).
    using Rooms = std::unordered_map<uint32_t, Room>;
    void Close(uint32_t id);
    // Every room goes in and out of the table through these, so the count per address stays true.
    void Insert(uint32_t id, const PeerAddress& owner, double now);
    Rooms::iterator Erase(Rooms::iterator it);
    bool HasRoomFor(double now);

    const RoomServiceConfig& config_;
    RoomServiceStats& stats_;
    std::mt19937_64& rng_;
    Rooms rooms_;
    std::unordered_map<uint64_t, uint32_t> byOwner_;
    std::unordered_map<uint32_t, size_t> roomsByAddress_;
};

}  // namespace QentGame
