#pragma once
// Seeded 32-bit text hash behind the level seeds and the record checks. The seed is fixed per
// instance so every device that hashes the same text gets the same number.
#include <cstdint>
#include <string_view>

namespace QentGame {

class XxHash32 {
public:
    explicit XxHash32(uint32_t seed = 0) : seed_(seed) {}

    uint32_t Hash(std::string_view bytes) const;
    // Hashes the UTF-8 bytes of the text (our texts are UTF-8 already).
    uint32_t HashText(std::string_view text) const { return Hash(text); }
    uint32_t seed() const { return seed_; }

private:
    uint32_t seed_;
};

}  // namespace QentGame
