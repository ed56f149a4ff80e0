#pragma once
// One reply datagram the room service wants sent. The bytes live inside the entry, so building a reply never
// touches the heap and a batch of replies is one flat block the send loop reads from.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "net/protocol/Datagram.h"
#include "net/protocol/PeerAddress.h"

namespace QentGame {

class Outgoing {
public:
    static constexpr size_t kCapacity = Datagram::kMaxBytes;

    // The parts one after another. Parts that would pass the datagram limit leave the reply empty, and
    // RoomService drops empty replies (no reply of the service comes near the limit).
    Outgoing(const PeerAddress& to, std::initializer_list<std::string_view> parts) : to(to) {
        for (const auto part : parts) Append(part);
    }

    std::string_view Bytes() const { return {bytes_, overflow_ ? size_t{0} : size_t{size_}}; }

    PeerAddress to;

private:
    void Append(std::string_view part) {
        if (part.size() > kCapacity - size_) {
            overflow_ = true;
            return;
        }
        std::memcpy(bytes_ + size_, part.data(), part.size());
        size_ += static_cast<uint16_t>(part.size());
    }

    uint16_t size_ = 0;
    bool overflow_ = false;
    char bytes_[kCapacity];
};

// Adds a reply of the parts, one after another, to `out`.
inline void AddReply(std::vector<Outgoing>& out, const PeerAddress& to,
                     std::initializer_list<std::string_view> parts) {
    out.emplace_back(to, parts);
}

}  // namespace QentGame
