#pragma once
// Private rooms: "100" is accepted, "101A" opens a room owned by its sender (one room per owner; asking again
// replaces it), "110" + id joins one and tells the owner about the joiner.
// Rooms stand in two lines by age, those nobody has joined and the others, so that expiry and a full table
// only ever look at the oldest room of each line: no request walks the table.
#include <cstdint>
#include <list>
#include <random>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "roomservice/Outgoing.h"
#include "roomservice/RoomServiceConfig.h"
#include "roomservice/RoomServiceStats.h"
#include "roomservice/SourceShares.h"

namespace QentGame {

class RoomTable {
public:
    RoomTable(const RoomServiceConfig& config, RoomServiceStats& stats, std::mt19937_64& rng);

    void Accept(const PeerAddress& from, double now, std::vector<Outgoing>& out);  // "100"
    void Create(const PeerAddress& from, double now, std::vector<Outgoing>& out);  // "101A"
    void Join(const PeerAddress& from, std::string_view typedId, double now,
              std::vector<Outgoing>& out);  // "110"
    // Closes rooms idle for longer than the idle timeout, and under pressure the rooms nobody joined in time.
    void Sweep(double now);

    size_t RoomCount() const { return rooms_.size(); }

private:
    using Line = std::list<uint32_t>;  // room ids, the longest idle first
    struct Room {
        PeerAddress owner;
        std::vector<uint64_t> members;
        double lastActive = 0;
        bool joined = false;
        Line::iterator place;  // in unjoined_ or joined_
    };
    // Rooms are keyed by the number of their id (RoomId::MakeNumber).
    using Rooms = std::unordered_map<uint32_t, Room>;

    bool UnderPressure() const;
    bool Expired(const Room& room, double now) const;
    bool OldestExpired(const Line& line, double now) const;
    // Closes the oldest room of `line` when it has expired; true when one went.
    bool ExpireOldest(Line& line, double now);
    // A place for one more room: an expired room goes, or else the oldest room nobody has joined.
    bool MakeRoom(double now);
    bool CanMakeRoom(double now) const;
    // Answers "103" itself when the sender's address or block holds its share already.
    bool WithinShare(const PeerAddress& from, std::vector<Outgoing>& out);
    void Close(uint32_t id);
    // Every room goes in and out of the table through these, so the lines and the shares stay true.
    void Insert(uint32_t id, const PeerAddress& owner, double now);
    void Erase(Rooms::iterator it);
    // A join: the room moves to the young end of the joined line.
    void Touch(Room& room, double now);

    const RoomServiceConfig& config_;
    RoomServiceStats& stats_;
    std::mt19937_64& rng_;
    Rooms rooms_;
    Line unjoined_;
    Line joined_;
    std::unordered_map<uint64_t, uint32_t> byOwner_;
    SourceShares shares_;
};

}  // namespace QentGame
