#include "roomservice/RoomTable.h"

#include <algorithm>

#include "net/protocol/RoomId.h"
#include "net/protocol/ServiceReply.h"

namespace QentGame {

namespace {
constexpr int kIdAttempts = 32;
}

RoomTable::RoomTable(const RoomServiceConfig& config, RoomServiceStats& stats, std::mt19937_64& rng)
    : config_(config), stats_(stats), rng_(rng) {}

void RoomTable::Insert(uint32_t id, const PeerAddress& owner, double now) {
    rooms_.emplace(id, Room{owner, {}, now});
    byOwner_[owner.Key()] = id;
    ++roomsByAddress_[owner.ip];
}

RoomTable::Rooms::iterator RoomTable::Erase(Rooms::iterator it) {
    const PeerAddress owner = it->second.owner;
    byOwner_.erase(owner.Key());
    if (const auto count = roomsByAddress_.find(owner.ip);
        count != roomsByAddress_.end() && --count->second == 0)
        roomsByAddress_.erase(count);
    return rooms_.erase(it);
}

void RoomTable::Close(uint32_t id) {
    const auto it = rooms_.find(id);
    if (it != rooms_.end()) Erase(it);
}

bool RoomTable::HasRoomFor(double now) {
    if (rooms_.size() < config_.maxRooms) return true;
    Sweep(now);
    return rooms_.size() < config_.maxRooms;
}

void RoomTable::Accept(const PeerAddress& from, double now, std::vector<Outgoing>& out) {
    if (!byOwner_.count(from.Key()) && !HasRoomFor(now)) {
        ++stats_.full;
        AddReply(out, from, {ServiceReply::kServiceError});
        return;
    }
    AddReply(out, from, {ServiceReply::kRoomAccepted});
}

void RoomTable::Create(const PeerAddress& from, double now, std::vector<Outgoing>& out) {
    if (const auto owned = byOwner_.find(from.Key()); owned != byOwner_.end()) {
        Close(owned->second);
    }
    if (!HasRoomFor(now)) {
        ++stats_.full;
        AddReply(out, from, {ServiceReply::kServiceError});
        return;
    }
    if (const auto owned = roomsByAddress_.find(from.ip);
        owned != roomsByAddress_.end() && owned->second >= config_.maxRoomsPerAddress) {
        ++stats_.addressFull;
        AddReply(out, from, {ServiceReply::kRoomNotCreated});
        return;
    }
    for (int attempt = 0; attempt < kIdAttempts; ++attempt) {
        const uint64_t draw = rng_();
        const uint32_t id =
            RoomId::MakeNumber(static_cast<uint32_t>(draw >> 32), static_cast<uint32_t>(draw));
        const auto existing = rooms_.find(id);
        if (existing != rooms_.end()) {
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
    if (it != rooms_.end() && Expired(it->second, now)) {
        Close(it->first);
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
    room.lastActive = now;
    ++stats_.joins;
    char text[PeerAddress::kMaxTextChars];
    AddReply(out, from, {ServiceReply::kRoomFound, room.owner.TextInto(text)});
    AddReply(out, room.owner, {ServiceReply::kJoiner, from.TextInto(text)});
}

void RoomTable::Sweep(double now) {
    for (auto it = rooms_.begin(); it != rooms_.end();) {
        if (Expired(it->second, now)) {
            it = Erase(it);
            ++stats_.expiredRooms;
        } else {
            ++it;
        }
    }
}

}  // namespace QentGame
