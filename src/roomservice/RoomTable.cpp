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

void RoomTable::Insert(const std::string& id, const PeerAddress& owner, double now) {
    rooms_.emplace(id, Room{owner, {}, now});
    byOwner_[owner.Key()] = id;
    ++roomsByAddress_[owner.ip];
}

std::unordered_map<std::string, RoomTable::Room>::iterator RoomTable::Erase(
    std::unordered_map<std::string, Room>::iterator it) {
    const PeerAddress owner = it->second.owner;
    byOwner_.erase(owner.Key());
    if (const auto count = roomsByAddress_.find(owner.ip); count != roomsByAddress_.end() && --count->second == 0)
        roomsByAddress_.erase(count);
    return rooms_.erase(it);
}

void RoomTable::Close(const std::string& id) {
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
        out.push_back({from, ServiceReply::Build(ServiceReply::kServiceError)});
        return;
    }
    out.push_back({from, ServiceReply::Build(ServiceReply::kRoomAccepted)});
}

void RoomTable::Create(const PeerAddress& from, double now, std::vector<Outgoing>& out) {
    if (const auto owned = byOwner_.find(from.Key()); owned != byOwner_.end()) {
        const std::string old = owned->second;
        Close(old);
    }
    if (!HasRoomFor(now)) {
        ++stats_.full;
        out.push_back({from, ServiceReply::Build(ServiceReply::kServiceError)});
        return;
    }
    if (const auto owned = roomsByAddress_.find(from.ip);
        owned != roomsByAddress_.end() && owned->second >= config_.maxRoomsPerAddress) {
        ++stats_.addressFull;
        out.push_back({from, ServiceReply::Build(ServiceReply::kRoomNotCreated)});
        return;
    }
    for (int attempt = 0; attempt < kIdAttempts; ++attempt) {
        const uint64_t draw = rng_();
        std::string id = RoomId::Make(static_cast<uint32_t>(draw >> 32), static_cast<uint32_t>(draw));
        const auto existing = rooms_.find(id);
        if (existing != rooms_.end()) {
            if (!Expired(existing->second, now)) continue;
            Close(id);
        }
        Insert(id, from, now);
        ++stats_.roomsCreated;
        out.push_back({from, ServiceReply::Build(ServiceReply::kRoomCreated, RoomCreated::Body(id, from))});
        return;
    }
    out.push_back({from, ServiceReply::Build(ServiceReply::kRoomNotCreated)});
}

void RoomTable::Join(const PeerAddress& from, std::string_view typedId, double now,
                     std::vector<Outgoing>& out) {
    const std::string_view id = RoomId::Normalise(typedId);
    auto it = id.size() <= RoomId::kMaxBytes ? rooms_.find(std::string(id)) : rooms_.end();
    if (it != rooms_.end() && Expired(it->second, now)) {
        Close(it->first);
        ++stats_.expiredRooms;
        it = rooms_.end();
    }
    if (it == rooms_.end()) {
        ++stats_.joinsUnknown;
        out.push_back({from, ServiceReply::Build(ServiceReply::kRoomNotFound)});
        return;
    }
    Room& room = it->second;
    auto& members = room.members;
    const bool known =
        from == room.owner || std::find(members.begin(), members.end(), from.Key()) != members.end();
    if (!known) {
        if (members.size() >= config_.maxRoomMembers) {
            ++stats_.full;
            out.push_back({from, ServiceReply::Build(ServiceReply::kServiceError)});
            return;
        }
        members.push_back(from.Key());
    }
    room.lastActive = now;
    ++stats_.joins;
    out.push_back({from, ServiceReply::Build(ServiceReply::kRoomFound, room.owner.Text())});
    out.push_back({room.owner, ServiceReply::Build(ServiceReply::kJoiner, from.Text())});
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
