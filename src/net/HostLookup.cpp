/*
 * Resolves a host to an IPv4 address and publishes it through a State shared with the worker
 * thread. The constructor settles empty, overlong and dotted hosts at once; other names go to a
 * detached thread that runs Resolve. Callers poll done(), and address() gives nothing until it is
 * true.
 */
#include "net/HostLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <thread>

#include "net/protocol/PeerAddress.h"

namespace QentGame {

struct HostLookup::State {
    std::atomic<bool> done{false};
    std::optional<uint32_t> address;  // written before `done` turns true, read only after
};

HostLookup::HostLookup(const std::string& host) : state_(std::make_shared<State>()) {
    if (host.empty() || host.size() > 253) {
        state_->done.store(true);
        return;
    }
    if (const auto dotted = PeerAddress::ParseIpv4(host)) {
        state_->address = *dotted;
        state_->done.store(true);
        return;
    }
    // Captures the shared state and a copy of the host, not this, so both outlive a HostLookup
    // destroyed midway.
    std::thread([state = state_, host] {
        state->address = Resolve(host);
        // The release store pairs with the acquire load in done(), so a reader that sees true also
        // sees the finished address.
        state->done.store(true, std::memory_order_release);
    }).detach();
}

bool HostLookup::done() const {
    return state_->done.load(std::memory_order_acquire);
}

std::optional<uint32_t> HostLookup::address() const {
    if (!done()) return std::nullopt;
    return state_->address;
}

std::optional<uint32_t> HostLookup::Resolve(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return std::nullopt;
    std::optional<uint32_t> ip;
    for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
        if (a->ai_family == AF_INET && a->ai_addrlen >= sizeof(sockaddr_in)) {
            ip = ntohl(reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr);
            break;
        }
    }
    freeaddrinfo(found);
    return ip;
}

}  // namespace QentGame
