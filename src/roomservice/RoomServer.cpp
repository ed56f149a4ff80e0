/*
 * Runs the room service over one non-blocking UDP socket. Open makes the wake pipe and the bound
 * socket, and must succeed before Run; Run then loops over ServeBatch, which reads up to kBatch
 * datagrams, passes them to the service and sends the collected replies back. When the socket runs
 * dry the loop sleeps in poll on both the socket and the pipe, and Stop ends that sleep by writing
 * to the pipe. Within this class the service is called only from the thread inside Run.
 */
#include "roomservice/RoomServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "net/protocol/Datagram.h"
#include "net/protocol/PeerAddress.h"

namespace QentGame {

namespace {

constexpr int kBatch = 64;
// One byte more than the longest allowed datagram, so a longer one shows by its length (or by MSG_TRUNC).
constexpr size_t kBufferBytes = Datagram::kMaxBytes + 1;
// The longest sleep without traffic, so sweeps and ticks still come round on an idle socket.
constexpr int kPollMillis = 250;

sockaddr_in ToSockaddr(const PeerAddress& a) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(a.ip);
    sa.sin_port = htons(a.port);
    return sa;
}

void SetNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
}

}  // namespace

double RoomServer::SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

RoomServer::RoomServer(RoomService& service, Clock clock) : service_(service), clock_(std::move(clock)) {}

RoomServer::~RoomServer() {
    if (socket_ >= 0) close(socket_);
    for (int fd : wake_) {
        if (fd >= 0) close(fd);
    }
}

bool RoomServer::Open(const std::string& bindAddress, int port, std::string* error) {
    const auto ip = PeerAddress::ParseIpv4(bindAddress);
    if (!ip) {
        if (error) *error = "not an IPv4 address: " + bindAddress;
        return false;
    }
    if (port < 0 || port > 65535) {
        if (error) *error = "port out of range: " + std::to_string(port);
        return false;
    }
    // A pipe from an earlier call is kept, since making another would lose the first one's
    // descriptors.
    if (wake_[0] < 0 && pipe(wake_) != 0) {
        if (error) *error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    SetNonBlocking(wake_[0]);
    SetNonBlocking(wake_[1]);
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        if (error) *error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    const int bufferBytes = 4 << 20;
    // Asks for 4 MiB; the kernel may grant less, and the server runs on either way.
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof bufferBytes);
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &bufferBytes, sizeof bufferBytes);
    sockaddr_in sa = ToSockaddr(PeerAddress{*ip, static_cast<uint16_t>(port)});
    if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        if (error) *error = "bind " + bindAddress + ":" + std::to_string(port) + ": " + std::strerror(errno);
        close(fd);
        return false;
    }
    socklen_t len = sizeof sa;
    getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    localPort_ = ntohs(sa.sin_port);
    SetNonBlocking(fd);
    // An earlier socket is given up only once the new one is bound, so a failed Open leaves it in
    // service.
    if (socket_ >= 0) close(socket_);
    socket_ = fd;
    return true;
}

void RoomServer::Stop() {
    // Set before the pipe is written, so that a woken loop finds it true. It is not cleared again,
    // and a later Run returns at once.
    stop_.store(true);
    if (wake_[1] >= 0) {
        const char byte = 1;
        // The write end does not block; if the pipe is full, the bytes already in it will wake
        // poll.
        [[maybe_unused]] const ssize_t n = write(wake_[1], &byte, 1);
    }
}

// The receive and reply headers of one batch, laid out once per Run so a batch only refills what the kernel
// changed.
struct RoomServer::Batch {
    std::vector<char> buffers = std::vector<char>(kBatch * kBufferBytes);
    mmsghdr msgs[kBatch];
    iovec iovs[kBatch];
    sockaddr_in from[kBatch];
    mmsghdr replies[kBatch];
    iovec replyIovs[kBatch];
    sockaddr_in to[kBatch];

    // The headers point into this object's own arrays, so a Batch must stay where it was built.
    Batch() {
        for (int i = 0; i < kBatch; ++i) {
            iovs[i] = {buffers.data() + i * kBufferBytes, kBufferBytes};
            msgs[i] = {};
            msgs[i].msg_hdr.msg_name = &from[i];
            msgs[i].msg_hdr.msg_iov = &iovs[i];
            msgs[i].msg_hdr.msg_iovlen = 1;
            replies[i] = {};
            replies[i].msg_hdr.msg_name = &to[i];
            replies[i].msg_hdr.msg_namelen = sizeof to[i];
            replies[i].msg_hdr.msg_iov = &replyIovs[i];
            replies[i].msg_hdr.msg_iovlen = 1;
        }
    }
};

int RoomServer::ServeBatch(Batch& b, std::vector<Outgoing>& out, double* now) {
    // recvmmsg overwrites each length with that of the sender's address, so it is put back before
    // every read.
    for (int i = 0; i < kBatch; ++i) b.msgs[i].msg_hdr.msg_namelen = sizeof b.from[i];
    const int got = recvmmsg(socket_, b.msgs, kBatch, MSG_DONTWAIT, nullptr);
    if (got <= 0) return 0;
    *now = clock_();
    out.clear();
    for (int i = 0; i < got; ++i) {
        const msghdr& h = b.msgs[i].msg_hdr;
        if (h.msg_namelen != sizeof(sockaddr_in) || b.from[i].sin_family != AF_INET) continue;
        const PeerAddress sender{ntohl(b.from[i].sin_addr.s_addr), ntohs(b.from[i].sin_port)};
        if (sender.port == 0) continue;
        // A truncated datagram is given a length 1 past the buffer size, which puts it over the
        // limit whatever the kernel reported.
        const size_t length = (h.msg_flags & MSG_TRUNC) ? kBufferBytes + 1 : b.msgs[i].msg_len;
        if (length > Datagram::kMaxBytes) {
            service_.CountOversized();
            continue;
        }
        service_.Handle(std::string_view(b.buffers.data() + i * kBufferBytes, length), sender, *now, out);
    }
    // Answer the whole batch with as few system calls as possible; a full send buffer drops the rest.
    size_t sent = 0;
    while (sent < out.size()) {
        const size_t n = std::min<size_t>(kBatch, out.size() - sent);
        for (size_t i = 0; i < n; ++i) {
            const Outgoing& o = out[sent + i];
            const std::string_view bytes = o.Bytes();
            b.to[i] = ToSockaddr(o.to);
            b.replyIovs[i] = {const_cast<char*>(bytes.data()), bytes.size()};
        }
        // May send fewer than n: if 10 of 64 go out, the next round starts at the eleventh, and
        // should that one be refused outright, it alone is skipped.
        const int done = sendmmsg(socket_, b.replies, static_cast<unsigned>(n), MSG_DONTWAIT);
        if (done <= 0) {
            // Skip the datagram the stack refused (an unreachable sender, a full buffer) and go on.
            ++sent;
            continue;
        }
        sent += static_cast<size_t>(done);
    }
    return got;
}

void RoomServer::Run(const std::function<void()>& onTick, double tickSeconds) {
    const auto batch = std::make_unique<Batch>();
    std::vector<Outgoing> out;
    out.reserve(kBatch * 2);
    double lastTick = clock_();
    double lastSweep = lastTick;
    // A full batch means more is likely waiting: read on at once. Only a short batch (the socket ran empty)
    // waits in poll, so no batch costs a wasted read and a busy service no wait.
    while (!stop_.load()) {
        double now = 0;
        const int got = ServeBatch(*batch, out, &now);
        if (got < kBatch) {
            pollfd fds[2] = {{socket_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
            const int ready = poll(fds, 2, kPollMillis);
            // A signal that interrupts the sleep is no failure; any other error ends Run.
            if (ready < 0 && errno != EINTR) break;
            if (fds[1].revents & POLLIN) {
                char drain[64];
                while (read(wake_[0], drain, sizeof drain) > 0) {
                }
            }
            // ServeBatch sets the time only when it read something; without this, `now` would stay
            // 0 and no sweep or tick would fall due.
            if (got == 0) now = clock_();
        }
        // The service also sweeps while handling datagrams; this covers the time when none arrive.
        if (now - lastSweep >= 1.0) {
            service_.Sweep(now);
            lastSweep = now;
        }
        if (onTick && now - lastTick >= tickSeconds) {
            onTick();
            lastTick = now;
        }
    }
}

}  // namespace QentGame
