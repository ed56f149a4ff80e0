#pragma once
// The "120" state of a player's figure: x "_" yaw "_" z "_" sequence "_" clock "_".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace QentGame {

struct PlayerState {
    float x = 0;
    float yaw = 0;  // degrees about the vertical axis
    float z = 0;
    int32_t sequence = 0;
    float clock = 0;  // sender's seconds since its start

    std::string Body() const;
    static std::optional<PlayerState> Parse(std::string_view body);
};

}  // namespace QentGame
