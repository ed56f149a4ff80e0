#pragma once
// Peer messages that passed their check, waiting for the two-player logic. The receive thread appends; the
// main thread takes everything once per frame. It has its own lock (never held together with the transport
// lock) and a fixed capacity, so a flood from a peer cannot grow memory: beyond it, new messages are dropped.
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "net/protocol/PeerAddress.h"

namespace QentGame {

struct PeerInboxEntry {
    std::string message;  // code and body, check removed
    int sender = -1;      // index in the transport's peer lists when the datagram arrived
    // Where it came from: the lists may change before the message is handled, and the index with them.
    std::optional<PeerAddress> from;
};

class PeerInbox {
public:
    static constexpr size_t kDefaultCapacity = 1024;

    explicit PeerInbox(size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

    // False (and nothing stored) when the inbox is full.
    bool EnqueueMessage(std::string message, int sender, std::optional<PeerAddress> from = std::nullopt);
    // Every queued entry in arrival order; the inbox is empty afterwards.
    std::vector<PeerInboxEntry> TakeAll();
    void Clear();
    size_t size() const;
    size_t dropped() const;

private:
    mutable std::mutex mutex_;
    std::vector<PeerInboxEntry> entries_;
    size_t capacity_;
    size_t dropped_ = 0;
};

}  // namespace QentGame
