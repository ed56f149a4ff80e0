#pragma once
// A raw UDP client on 127.0.0.1 for the room service tests: signs requests like a device and waits a bounded
// time for replies.
#include <optional>
#include <string>

#include "net/protocol/ServiceRequest.h"
#include "support/LoopbackSocket.h"

namespace QentGame {

class TestUdpClient {
public:
    explicit TestUdpClient(std::string salt) : salt_(std::move(salt)) {}

    uint16_t Port() const { return socket_.port(); }
    std::string AddressText() const { return socket_.AddressText(); }

    bool SendRaw(uint16_t servicePort, const std::string& bytes) const {
        return socket_.SendTo(servicePort, bytes);
    }
    bool Send(uint16_t servicePort, const std::string& request, char mode = '0') {
        nonce_ = nonce_ >= 998 ? 100 : nonce_ + 1;
        return SendRaw(servicePort, ServiceRequest::Build(salt_, nonce_, mode, "127.0.0.1", Port(), request));
    }
    // The next datagram within `millis`, from the given port only; nothing on time-out.
    std::optional<std::string> Receive(uint16_t fromPort, int millis = 2000) const {
        for (int round = 0; round < 100; ++round) {
            int port = -1;
            auto datagram = socket_.Receive(millis, &port);
            if (!datagram) return std::nullopt;
            if (port == fromPort) return datagram;
        }
        return std::nullopt;
    }
    std::optional<std::string> Ask(uint16_t servicePort, const std::string& request, char mode = '0') {
        if (!Send(servicePort, request, mode)) return std::nullopt;
        return Receive(servicePort);
    }

private:
    std::string salt_;
    Testing::RawSocket socket_;
    int nonce_ = 100;
};

}  // namespace QentGame
