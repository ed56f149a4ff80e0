#pragma once
// Puts a RoomService on one UDP socket: a single-threaded loop that reads datagrams in batches, answers each
// sender from the same socket, and sweeps expired entries. Stop() may be called from any thread or a signal
// handler.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "roomservice/RoomService.h"

namespace QentGame {

class RoomServer {
public:
    using Clock = std::function<double()>;

    // Seconds of a monotonic clock.
    static double SteadySeconds();

    explicit RoomServer(RoomService& service, Clock clock = SteadySeconds);
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    // Binds the socket to a dotted IPv4 address and a port (0 picks a free one). False with a reason on
    // failure.
    bool Open(const std::string& bindAddress, int port, std::string* error);
    uint16_t LocalPort() const { return localPort_; }

    // Serves until Stop(). `onTick` (if set) runs about every `tickSeconds` between batches.
    void Run(const std::function<void()>& onTick = {}, double tickSeconds = 10.0);
    void Stop();

private:
    struct Batch;
    // Reads and answers one batch; the datagrams read, and the time they were handled at in `now`.
    int ServeBatch(Batch& batch, std::vector<Outgoing>& out, double* now);

    RoomService& service_;
    Clock clock_;
    int socket_ = -1;
    int wake_[2] = {-1, -1};
    uint16_t localPort_ = 0;
    std::atomic<bool> stop_{false};
};

}  // namespace QentGame
