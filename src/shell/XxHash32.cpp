/*
 * Hashes raw bytes through the platform's XXH32 with the instance's seed.
 */
#include "shell/XxHash32.h"

#include "platform/core/Hash.h"

namespace QentGame {

uint32_t XxHash32::Hash(std::string_view bytes) const {
    return Qent::XxHash32(bytes, seed_);
}

}  // namespace QentGame
