#pragma once
// Raw UDP sockets on 127.0.0.1 for the network tests: a peer, a stranger or a device talking to the room
// service. Every wait is bounded.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>
#include <string>
#include <vector>

namespace QentGame::Testing {

// A raw socket on 127.0.0.1: a peer, a stranger or a scripted room service.
class RawSocket {
public:
    RawSocket() {
        fd_ = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
        socklen_t len = sizeof sa;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &len);
        port_ = ntohs(sa.sin_port);
    }
    ~RawSocket() { close(fd_); }
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    uint16_t port() const { return port_; }
    std::string AddressText() const { return "127.0.0.1," + std::to_string(port_); }

    bool SendTo(int port, const std::string& bytes) const {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(static_cast<uint16_t>(port));
        return sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) ==
               static_cast<ssize_t>(bytes.size());
    }
    // The next datagram within `millis`, with the sender's port.
    std::optional<std::string> Receive(int millis, int* fromPort = nullptr) const {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, millis) <= 0) return std::nullopt;
        char buf[2048];
        sockaddr_in from{};
        socklen_t len = sizeof from;
        const ssize_t n = recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n < 0) return std::nullopt;
        if (fromPort) *fromPort = ntohs(from.sin_port);
        return std::string(buf, static_cast<size_t>(n));
    }
    // Every datagram that is already waiting.
    std::vector<std::string> Drain() const {
        std::vector<std::string> out;
        while (auto d = Receive(0)) out.push_back(*d);
        return out;
    }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
};

// Runs frames (`step`) until `done` holds, for a condition that waits on datagrams read by another thread
// (a receive thread, the room service). A loaded machine may keep those threads off the processor for a long
// while, so the bound is wall-clock time, not a frame count. Frames go at most four times the game's rate, so
// the game's own timers (search retries, giving up) keep most of their margin meanwhile.
inline bool StepUntilArrived(const std::function<void()>& step, const std::function<bool()>& done,
                             std::chrono::milliseconds bound = std::chrono::seconds(30)) {
    constexpr auto kFramePace = std::chrono::milliseconds(4);
    const auto start = std::chrono::steady_clock::now();
    for (auto next = start; std::chrono::steady_clock::now() - start < bound;) {
        if (done()) return true;
        step();
        next += kFramePace;
        std::this_thread::sleep_until(next);
    }
    return done();
}

// A port on 127.0.0.1 that was free a moment ago.
inline int FreePort() { return RawSocket().port(); }

}  // namespace QentGame::Testing
