#pragma once
// Match seeds: a whole number from 0 up to but not including 987654321, sent in decimal.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace QentGame {

class MatchSeed {
public:
    static constexpr int32_t kLimit = 987654321;

    static std::optional<int32_t> Parse(std::string_view text);
    static std::string Draw(std::mt19937_64& rng);
};

}  // namespace QentGame
