#pragma once
// One reply datagram the room service wants sent.
#include <string>

#include "net/protocol/PeerAddress.h"

namespace QentGame {

struct Outgoing {
    PeerAddress to;
    std::string bytes;
};

}  // namespace QentGame
