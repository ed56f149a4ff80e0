#pragma once
// Private rooms: "100" is accepted, "101A" opens a room owned by its sender (one room per owner; asking again
// replaces it), "110" + id joins one and tells the owner about the joiner.
#include <cstdint>
#include <random>
#include <string>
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
    void Close(const std::string& id);
    // Every room goes in and out of the table through these, so the count per address stays true.
    void Insert(const std::string& id, const PeerAddress& owner, double now);
    std::unordered_map<std::string, Room>::iterator Erase(std::unordered_map<std::string, Room>::iterator it);
    bool HasRoomFor(double now);

    const RoomServiceConfig& config_;
    RoomServiceStats& stats_;
    std::mt19937_64& rng_;
    std::unordered_map<std::string, Room> rooms_;
    std::unordered_map<uint64_t, std::string> byOwner_;
    std::unordered_map<uint32_t, size_t> roomsByAddress_;
};

}  // namespace QentGame
