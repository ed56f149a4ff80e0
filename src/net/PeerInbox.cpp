/*
 * A bounded queue behind one mutex: messages are appended one by one and taken out as a whole
 * batch.
 */
#include "net/PeerInbox.h"

namespace QentGame {

bool PeerInbox::EnqueueMessage(std::string message, int sender, std::optional<PeerAddress> from) {
    std::lock_guard lock(mutex_);
    if (entries_.size() >= capacity_) {
        ++dropped_;
        return false;
    }
    entries_.push_back({std::move(message), sender, from});
    return true;
}

std::vector<PeerInboxEntry> PeerInbox::TakeAll() {
    std::vector<PeerInboxEntry> out;
    std::lock_guard lock(mutex_);
    // Swapping moves no entries, so the lock is held only briefly and an appending thread hardly
    // waits.
    out.swap(entries_);
    return out;
}

void PeerInbox::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

size_t PeerInbox::size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

size_t PeerInbox::dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

}  // namespace QentGame
