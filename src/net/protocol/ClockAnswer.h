#pragma once
// The "002" answer to a clock request: the request's body, ",", the seconds left until the match starts (F5).
#include <optional>
#include <string>
#include <string_view>

namespace QentGame {

struct ClockAnswer {
    std::string echo;  // the "001" body as received
    float echoClock = 0;
    float secondsLeft = 0;

    static std::string Build(std::string_view echo, float secondsLeft);
    static std::optional<ClockAnswer> Parse(std::string_view body);
};

}  // namespace QentGame
