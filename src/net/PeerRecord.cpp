/*
 * Builds the display text from the record's name, sign-in flag and index.
 */
#include "net/PeerRecord.h"

#include "net/protocol/NameText.h"

namespace QentGame {

std::string PeerRecord::DisplayName() const {
    return NameText::DisplayName(name, signedIn, index);
}

}  // namespace QentGame
