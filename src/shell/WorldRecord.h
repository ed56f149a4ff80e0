#pragma once
// The progress of one world: where it opens, how far the player got, and how often the furthest
// level has been started.
#include <cstdint>
#include <string>

namespace QentGame {

struct WorldRecord {
    int32_t currentLevel = 1;
    int32_t reachedLevel = 1;
    int32_t attempts = 0;

    // "{current},{reached},{attempts}," — the stored form in both storage modes.
    std::string ToText() const {
        return std::to_string(currentLevel) + "," + std::to_string(reachedLevel) + "," +
               std::to_string(attempts) + ",";
    }

    bool operator==(const WorldRecord&) const = default;
};

}  // namespace QentGame
