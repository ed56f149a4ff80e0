/*
 * Opens, joins and closes private rooms and writes the replies. Insert and Erase change a room's
 * record, its line, its owner's entry and its share counts together, which is why an id taken from
 * a line is looked up without a check. Create puts a room in the unjoined line, and its first join
 * moves it through Touch to the joined line for good. Rooms expire in Sweep, and also when a
 * request needs their place or their id.
 */
#include "roomservice/RoomTable.h"

#include <algorithm>

#include "net/protocol/RoomId.h"
#include "net/protocol/ServiceReply.h"

namespace QentGame {

namespace {
constexpr int kIdAttempts = 32;
}

RoomTable::RoomTable(const RoomServiceConfig& config, RoomServiceStats& stats, std::mt19937_64& rng)
    : config_(config),
      stats_(stats),
      rng_(rng),
      shares_(config.maxRoomsPerAddress, config.maxRoomsPerSubnet) {}

bool RoomTable::UnderPressure() const {
    return static_cast<double>(rooms_.size()) >
           config_.roomPressureShare * static_cast<double>(config_.maxRooms);
}

// The early close depends on the table's size at that moment, so closing one room can spare the
// next. With the defaults, an unjoined room idle for 121 s is expired among 25001 rooms but not
// among 25000.
bool RoomTable::Expired(const Room& room, double now) const {
    const double idle = now - room.lastActive;
    if (idle > config_.roomIdleTimeout) return true;
    return !room.joined && idle > config_.unjoinedRoomTimeout && UnderPressure();
}

bool RoomTable::OldestExpired(const Line& line, double now) const {
    return !line.empty() && Expired(rooms_.find(line.front())->second, now);
}

bool RoomTable::ExpireOldest(Line& line, double now) {
    if (!OldestExpired(line, now)) return false;
    Erase(rooms_.find(line.front()));
    ++stats_.expiredRooms;
    return true;
}

bool RoomTable::MakeRoom(double now) {
    if (rooms_.size() < config_.maxRooms) return true;
    // One freed place is enough, so the second line is tried only when the first gave nothing.
    if (ExpireOldest(unjoined_, now) || ExpireOldest(joined_, now)) return true;
    // Nobody has proved they can hear the service about these, so a new room takes the oldest one's place
    // rather than being refused. Rooms someone joined stay.
    if (unjoined_.empty()) return false;
    Erase(rooms_.find(unjoined_.front()));
    ++stats_.evictedRooms;
    return true;
}

// Foretells the result of MakeRoom without closing anything. Expired unjoined rooms need no test
// of their own, because any unjoined room can give way.
bool RoomTable::CanMakeRoom(double now) const {
    return rooms_.size() < config_.maxRooms || !unjoined_.empty() || OldestExpired(joined_, now);
}

bool RoomTable::WithinShare(const PeerAddress& from, std::vector<Outgoing>& out) {
    switch (shares_.Check(from.ip)) {
        case SourceShares::Verdict::Allowed:
            return true;
        case SourceShares::Verdict::AddressFull:
            ++stats_.addressFull;
            break;
        case SourceShares::Verdict::SubnetFull:
            ++stats_.subnetFull;
            break;
    }
    AddReply(out, from, {ServiceReply::kRoomNotCreated});
    return false;
}

void RoomTable::Insert(uint32_t id, const PeerAddress& owner, double now) {
    // The id goes into the line first, so that std::prev(end) below is its own node. Erase uses
    // that iterator to unlink the room without a search.
    unjoined_.push_back(id);
    rooms_.emplace(id, Room{owner, {}, now, false, std::prev(unjoined_.end())});
    byOwner_[owner.Key()] = id;
    shares_.Add(owner.ip);
}

void RoomTable::Erase(Rooms::iterator it) {
    const Room& room = it->second;
    (room.joined ? joined_ : unjoined_).erase(room.place);
    byOwner_.erase(room.owner.Key());
    shares_.Remove(room.owner.ip);
    // This comes last because `room` refers into the entry, and the lines above still read it.
    rooms_.erase(it);
}

void RoomTable::Close(uint32_t id) {
    const auto it = rooms_.find(id);
    if (it != rooms_.end()) Erase(it);
}

void RoomTable::Touch(Room& room, double now) {
    // A `now` slightly in the past must not make the room look idle for longer.
    room.lastActive = std::max(room.lastActive, now);
    // splice relinks the node without copying it, so room.place stays valid in the new line. It
    // works the same when the room is already in joined_.
    joined_.splice(joined_.end(), room.joined ? joined_ : unjoined_, room.place);
    room.joined = true;
}

void RoomTable::Accept(const PeerAddress& from, double now, std::vector<Outgoing>& out) {
    // A sender that already owns a room passes even when the table is full, since Create frees
    // that place before it needs one.
    if (!byOwner_.count(from.Key()) && !CanMakeRoom(now)) {
        ++stats_.full;
        AddReply(out, from, {ServiceReply::kServiceError});
        return;
    }
    AddReply(out, from, {ServiceReply::kRoomAccepted});
}

void RoomTable::Create(const PeerAddress& from, double now, std::vector<Outgoing>& out) {
    // Closing the old room first keeps it from counting against its own replacement: an address
    // holding 64 rooms drops to 63, and the share check lets the new one in.
    if (const auto owned = byOwner_.find(from.Key()); owned != byOwner_.end()) {
        Close(owned->second);
    }
    // The share comes first, so that a sender over it never pushes out someone else's room.
    if (!WithinShare(from, out)) return;
    if (!MakeRoom(now)) {
        ++stats_.full;
        AddReply(out, from, {ServiceReply::kServiceError});
        return;
    }
    for (int attempt = 0; attempt < kIdAttempts; ++attempt) {
        const uint64_t draw = rng_();
        const uint32_t id =
            RoomId::MakeNumber(static_cast<uint32_t>(draw >> 32), static_cast<uint32_t>(draw));
        const auto existing = rooms_.find(id);
        if (existing != rooms_.end()) {
            // A live room keeps its id and another is drawn, up to kIdAttempts times. An expired
            // one is closed and its id reused at once.
            if (!Expired(existing->second, now)) continue;
            Close(id);
        }
        Insert(id, from, now);
        ++stats_.roomsCreated;
        char idText[RoomId::kIssuedChars];
        char ownerText[PeerAddress::kMaxTextChars];
        // The body of RoomCreated: id "," address "," port.
        AddReply(out, from,
                 {ServiceReply::kRoomCreated, RoomId::NumberInto(id, idText), ",", from.TextInto(ownerText)});
        return;
    }
    AddReply(out, from, {ServiceReply::kRoomNotCreated});
}

void RoomTable::Join(const PeerAddress& from, std::string_view typedId, double now,
                     std::vector<Outgoing>& out) {
    // Only ids in the issued form can name a room; any other text finds none.
    const auto id = RoomId::ParseNumber(RoomId::Normalise(typedId));
    auto it = id ? rooms_.find(*id) : rooms_.end();
    // Sweep may not have reached this room yet, so the check here keeps a late join from reviving
    // it.
    if (it != rooms_.end() && Expired(it->second, now)) {
        Erase(it);
        ++stats_.expiredRooms;
        it = rooms_.end();
    }
    if (it == rooms_.end()) {
        ++stats_.joinsUnknown;
        AddReply(out, from, {ServiceReply::kRoomNotFound});
        return;
    }
    Room& room = it->second;
    auto& members = room.members;
    // A repeated join, as after a lost reply, adds no second member and succeeds even when the
    // room is full. Both replies are sent again.
    const bool known =
        from == room.owner || std::find(members.begin(), members.end(), from.Key()) != members.end();
    if (!known) {
        if (members.size() >= config_.maxRoomMembers) {
            ++stats_.full;
            AddReply(out, from, {ServiceReply::kServiceError});
            return;
        }
        members.push_back(from.Key());
    }
    Touch(room, now);
    ++stats_.joins;
    char text[PeerAddress::kMaxTextChars];
    AddReply(out, from, {ServiceReply::kRoomFound, room.owner.TextInto(text)});
    AddReply(out, room.owner, {ServiceReply::kJoiner, from.TextInto(text)});
}

void RoomTable::Sweep(double now) {
    // Joined rooms go first: their expiry ignores pressure, and each one closed lowers the count
    // that decides whether unjoined rooms close early.
    while (ExpireOldest(joined_, now)) {
    }
    while (ExpireOldest(unjoined_, now)) {
    }
}

}  // namespace QentGame
