/*
 * Wraps one non-blocking UDP descriptor that Open, SendTo and Close share through fd_, where -1
 * means closed. Addresses and ports stay in host byte order and are converted only at the socket
 * calls. LocalAddressToward works on a temporary socket of its own.
 */
#include "net/UdpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace QentGame {

namespace {

sockaddr_in ToSockaddr(uint32_t ip, uint16_t port) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(ip);
    sa.sin_port = htons(port);
    return sa;
}

}  // namespace

bool UdpSocket::Open(uint32_t bindIp, uint16_t port, std::string* error) {
    // The earlier socket goes first, so a failed Open leaves the object closed, not on its old
    // port.
    Close();
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        if (error) *error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    sockaddr_in sa = ToSockaddr(bindIp, port);
    if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        // errno is read before close can overwrite it; fd_ does not hold this descriptor yet, so
        // Close would not release it.
        if (error) *error = std::string("bind: ") + std::strerror(errno);
        close(fd);
        return false;
    }
    // With port 0 the system picks the port, so the bound one is read back.
    socklen_t len = sizeof sa;
    getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    localPort_ = ntohs(sa.sin_port);
    fd_ = fd;
    return true;
}

void UdpSocket::Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    localPort_ = 0;
}

bool UdpSocket::SendTo(const PeerAddress& to, std::string_view bytes) const {
    if (fd_ < 0 || to.port == 0) return false;
    const sockaddr_in sa = ToSockaddr(to.ip, to.port);
    const ssize_t n = sendto(fd_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                             reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
    // A full send buffer returns -1 and so gives false; an empty datagram returns 0 and counts as
    // sent.
    return n == static_cast<ssize_t>(bytes.size());
}

std::optional<uint32_t> UdpSocket::LocalAddressToward(const PeerAddress& remote) {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    // Connecting a datagram socket only picks the route; nothing goes on the wire.
    sockaddr_in sa = ToSockaddr(remote.ip, remote.port == 0 ? 9 : remote.port);
    std::optional<uint32_t> local;
    if (connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0) {
        sockaddr_in mine{};
        socklen_t len = sizeof mine;
        // Without a route or a concrete source address the result stays empty.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&mine), &len) == 0 && mine.sin_addr.s_addr != 0)
            local = ntohl(mine.sin_addr.s_addr);
    }
    close(fd);
    return local;
}

}  // namespace QentGame
