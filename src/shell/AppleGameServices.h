#pragma once
// The game services on Apple devices: sign-in of the local player and score reports to the
// prefix-built leaderboard ids. The key-value store is empty there.
#include <cstdint>
#include <string>
#include <string_view>

namespace QentGame {

class AppleGameServices {
public:
    struct RunState {
        bool signedIn = false;
    };
    static RunState run;
    static void ResetRunState() { run = {}; }

    static void SignIn();
    static void ReportScore(int index, int64_t score);
    static std::string ReadValue(std::string_view key);
    static void WriteValue(std::string_view key, std::string_view value);
};

inline AppleGameServices::RunState AppleGameServices::run;

}  // namespace QentGame
