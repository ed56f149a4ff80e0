#pragma once
// A raw UDP client on 127.0.0.1 for the room service tests: signs requests like a device and waits a bounded
// time for replies.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "net/protocol/ServiceRequest.h"

namespace QentGame {

class TestUdpClient {
public:
    explicit TestUdpClient(std::string salt) : salt_(std::move(salt)) {
        fd_ = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
        socklen_t len = sizeof sa;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &len);
        port_ = ntohs(sa.sin_port);
    }
    ~TestUdpClient() { close(fd_); }
    TestUdpClient(const TestUdpClient&) = delete;
    TestUdpClient& operator=(const TestUdpClient&) = delete;

    uint16_t Port() const { return port_; }
    std::string AddressText() const { return "127.0.0.1," + std::to_string(port_); }

    bool SendRaw(uint16_t servicePort, const std::string& bytes) const {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(servicePort);
        return sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) ==
               static_cast<ssize_t>(bytes.size());
    }
    bool Send(uint16_t servicePort, const std::string& request, char mode = '0') {
        nonce_ = nonce_ >= 998 ? 100 : nonce_ + 1;
        return SendRaw(servicePort, ServiceRequest::Build(salt_, nonce_, mode, "127.0.0.1", port_, request));
    }
    // The next datagram within `millis`, from the given port only; nothing on time-out.
    std::optional<std::string> Receive(uint16_t fromPort, int millis = 2000) const {
        for (int round = 0; round < 100; ++round) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, millis) <= 0) return std::nullopt;
            char buf[2048];
            sockaddr_in from{};
            socklen_t len = sizeof from;
            const ssize_t n = recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
            if (n < 0) return std::nullopt;
            if (ntohs(from.sin_port) == fromPort && ntohl(from.sin_addr.s_addr) == INADDR_LOOPBACK) {
                return std::string(buf, static_cast<size_t>(n));
            }
        }
        return std::nullopt;
    }
    std::optional<std::string> Ask(uint16_t servicePort, const std::string& request, char mode = '0') {
        if (!Send(servicePort, request, mode)) return std::nullopt;
        return Receive(servicePort);
    }

private:
    std::string salt_;
    int fd_ = -1;
    uint16_t port_ = 0;
    int nonce_ = 100;
};

}  // namespace QentGame
