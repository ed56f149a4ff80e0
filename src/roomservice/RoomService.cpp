/*
 * Takes a datagram through size and rate checks, parsing and the signature check, then hands it by
 * its three-character code to queue_ or rooms_, which append replies to `out`. A datagram dropped
 * on the way adds to a counter and gets no answer, while a verified request with an unknown code
 * is answered with kNothing. The queue works on config_, stats_ and rng_ by reference, so these
 * must outlive it. Sweeping is driven by the times the caller passes in.
 */
#include "roomservice/RoomService.h"

#include <algorithm>

#include "net/protocol/Datagram.h"
#include "net/protocol/ServiceReply.h"
#include "net/protocol/ServiceRequest.h"

namespace QentGame {

namespace {
constexpr double kSweepInterval = 1.0;
}

// `config` is moved from, so everything after it reads config_, which must be declared ahead of
// the members built from it.
RoomService::RoomService(RoomServiceConfig config, uint64_t randomSeed)
    : config_(std::move(config)),
      rng_(randomSeed),
      senders_(config_.senderRate, config_.senderBurst, config_.maxTrackedSenders),
      addresses_(config_.addressRate, config_.addressBurst, config_.maxTrackedSenders),
      queue_(config_, stats_, rng_),
      rooms_(config_, stats_, rng_) {}

// The address bucket is charged first: a refusal there spares the sender's bucket, while a refusal
// by the sender's bucket has already cost the address a token.
bool RoomService::Admit(std::string_view datagram, const PeerAddress& from, double now) {
    if (datagram.empty() || datagram.size() > Datagram::kMaxBytes) {
        ++stats_.droppedSize;
        return false;
    }
    // Cheap checks before the two digests of the signature, so a flood costs little.
    if (!addresses_.Allow(from.ip, now) || !senders_.Allow(from.Key(), now)) {
        ++stats_.droppedRate;
        return false;
    }
    return true;
}

void RoomService::Handle(std::string_view datagram, const PeerAddress& from, double now,
                         std::vector<Outgoing>& out) {
    ++stats_.received;
    // The first datagram sweeps too, as lastSweep_ means nothing until then.
    if (!swept_ || now - lastSweep_ >= kSweepInterval) Sweep(now);
    if (!Admit(datagram, from, now)) return;
    const auto request = ServiceRequest::ParseView(datagram);
    if (!request) {
        ++stats_.droppedMalformed;
        return;
    }
    if (!request->Verify(config_.salt)) {
        ++stats_.droppedSignature;
        return;
    }
    // `out` may already hold replies to earlier datagrams, so only those added from here on are
    // filtered and counted.
    const size_t before = out.size();
    const std::string_view text = request->request;
    // Requests are ASCII codes; "001A" and "101A" carry their "A" as the body.
    const std::string_view code = text.substr(0, 3);
    if (code == ServiceRequest::kSearch) {
        queue_.Search(from, now, out);
    } else if (code == ServiceRequest::kAcknowledgeSearch.substr(0, 3)) {
        queue_.Acknowledge(from, now, out);
    } else if (code == ServiceRequest::kAskRoom) {
        rooms_.Accept(from, now, out);
    } else if (code == ServiceRequest::kAcknowledgeRoom.substr(0, 3)) {
        rooms_.Create(from, now, out);
    } else if (code == ServiceRequest::kJoinRoom) {
        rooms_.Join(from, text.substr(3), now, out);
    } else {
        ++stats_.unknownCodes;
        AddReply(out, from, {ServiceReply::kNothing});
    }
    // A reply that would not fit a datagram came out empty and is not sent (none of ours comes near).
    out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(before), out.end(),
                             [](const Outgoing& o) { return o.Bytes().empty(); }),
              out.end());
    stats_.replies += out.size() - before;
}

void RoomService::Sweep(double now) {
    swept_ = true;
    lastSweep_ = now;
    queue_.Sweep(now);
    rooms_.Sweep(now);
    senders_.Sweep(now);
    addresses_.Sweep(now);
}

// Sizes are read from the live tables at the time of the call; trackedSenders leaves the address
// buckets out.
RoomServiceStats RoomService::Stats() const {
    RoomServiceStats s = stats_;
    s.queued = queue_.QueuedCount();
    s.matches = queue_.MatchCount();
    s.rooms = rooms_.RoomCount();
    s.trackedSenders = senders_.Size();
    return s;
}

}  // namespace QentGame
