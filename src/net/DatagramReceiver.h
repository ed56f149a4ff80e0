#pragma once
// The receive thread: waits in poll on a socket and on a wake-up pipe, so Stop() returns promptly however
// long the socket stays quiet. Each datagram of at most Datagram::kMaxBytes goes to the handler on this
// thread; longer ones are dropped whole. Passing errors (an unreachable peer reported back, a short memory
// squeeze) do not end the thread; only Stop() or a socket that is no longer usable does.
#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "net/protocol/PeerAddress.h"

namespace QentGame {

class DatagramReceiver {
public:
    using Handler = std::function<void(std::string_view bytes, const PeerAddress& from)>;

    DatagramReceiver() = default;
    ~DatagramReceiver() { Stop(); }
    DatagramReceiver(const DatagramReceiver&) = delete;
    DatagramReceiver& operator=(const DatagramReceiver&) = delete;

    // Starts the thread on a bound, non-blocking socket that stays open until Stop() returns.
    bool Start(int socketFd, Handler handler, std::string* error);
    // Wakes the thread and waits for it to end. Safe to call when not started.
    void Stop();
    bool running() const { return thread_.joinable(); }
    // False once the thread ended by itself on an unusable socket.
    bool healthy() const { return !failed_.load(); }

private:
    void Loop(int socketFd, int wakeFd);

    std::thread thread_;
    Handler handler_;
    int wake_[2] = {-1, -1};
    std::atomic<bool> stop_{false};
    std::atomic<bool> failed_{false};
};

}  // namespace QentGame
