/*
 * Runs one thread that waits on a socket and a wake-up pipe and passes incoming IPv4 datagrams to
 * a handler. Start creates the pipe before the thread that runs Loop. Stop sets the flag, writes a
 * byte to the pipe and joins, and only then closes the pipe and clears the handler, because Loop
 * uses both until it returns.
 */
#include "net/DatagramReceiver.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "net/protocol/Datagram.h"
#include "platform/core/Log.h"

namespace QentGame {

using Qent::LogError;

namespace {

// Datagrams read per wake-up before poll is asked again, so a stop request is seen under a flood too.
constexpr int kReadsPerWake = 64;

bool PassingError(int e) {
    return e == EINTR || e == ECONNREFUSED || e == EHOSTUNREACH || e == ENETUNREACH || e == ENOMEM ||
           e == ENOBUFS || e == ETIMEDOUT || e == ECONNRESET;
}

}  // namespace

bool DatagramReceiver::Start(int socketFd, Handler handler, std::string* error) {
    // Ends an earlier run first: assigning to a std::thread that is still joinable would terminate
    // the program.
    Stop();
    if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (error) *error = std::string("pipe: ") + std::strerror(errno);
        wake_[0] = wake_[1] = -1;
        return false;
    }
    // Reset before the thread exists, since Loop tests stop_ at once and the true left by an
    // earlier Stop would end it immediately.
    stop_.store(false);
    failed_.store(false);
    handler_ = std::move(handler);
    thread_ = std::thread([this, socketFd, wakeFd = wake_[0]] { Loop(socketFd, wakeFd); });
    return true;
}

void DatagramReceiver::Stop() {
    if (thread_.joinable()) {
        stop_.store(true);
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = write(wake_[1], &byte, 1);
        thread_.join();
    }
    // Also runs when no thread was started. The -1 keeps a later call from closing a descriptor
    // number that may have been reused.
    for (int& fd : wake_) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    handler_ = nullptr;
}

void DatagramReceiver::Loop(int socketFd, int wakeFd) {
    // One byte more than the limit, so a longer datagram shows by its length.
    char buffer[Datagram::kMaxBytes + 1];
    while (!stop_.load()) {
        pollfd fds[2] = {{socketFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            failed_.store(true);
            LogError(std::string("Receive thread ends: poll: ") + std::strerror(errno));
            return;
        }
        if (fds[1].revents != 0 || stop_.load()) return;
        if (fds[0].revents & POLLNVAL) {
            failed_.store(true);
            LogError("Receive thread ends: the socket is closed");
            return;
        }
        for (int i = 0; i < kReadsPerWake && !stop_.load(); ++i) {
            sockaddr_in from{};
            socklen_t fromLen = sizeof from;
            // MSG_TRUNC makes n the datagram's full length even when the buffer held less of it.
            const ssize_t n = recvfrom(socketFd, buffer, sizeof buffer, MSG_DONTWAIT | MSG_TRUNC,
                                       reinterpret_cast<sockaddr*>(&from), &fromLen);
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK) break;
                // Uses up one of the burst's reads, so a repeating error still leads back to poll.
                if (PassingError(errno)) continue;
                failed_.store(true);
                LogError(std::string("Receive thread ends: ") + std::strerror(errno));
                return;
            }
            if (static_cast<size_t>(n) > Datagram::kMaxBytes) continue;  // oversized: dropped, never cut
            if (fromLen != sizeof from || from.sin_family != AF_INET) continue;
            const PeerAddress sender{ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)};
            if (sender.port == 0) continue;
            handler_(std::string_view(buffer, static_cast<size_t>(n)), sender);
        }
    }
}

}  // namespace QentGame
