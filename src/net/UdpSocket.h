#pragma once
// One bound IPv4 datagram socket. Sends never block: a datagram the stack cannot take at once is dropped,
// as every message of the game is repeated or may be lost anyway.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/protocol/PeerAddress.h"

namespace QentGame {

class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket() { Close(); }
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Binds to `bindIp` (host byte order; 0 is any address) and `port`. False with a reason on failure.
    bool Open(uint32_t bindIp, uint16_t port, std::string* error);
    // Frees the port at once.
    void Close();
    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    uint16_t localPort() const { return localPort_; }

    bool SendTo(const PeerAddress& to, std::string_view bytes) const;

    // The address of this machine that datagrams toward `remote` leave from (no datagram is sent).
    static std::optional<uint32_t> LocalAddressToward(const PeerAddress& remote);

private:
    int fd_ = -1;
    uint16_t localPort_ = 0;
};

}  // namespace QentGame
