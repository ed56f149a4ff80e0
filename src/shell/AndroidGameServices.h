#pragma once
// The game services on Android: sign-in once the platform's services are installed, and score
// reports to the leaderboards named by GlobalMarketHelper::LeaderboardId.
#include <cstdint>

namespace QentGame {

class AndroidGameServices {
public:
    struct RunState {
        bool signedIn = false;
    };
    static RunState run;
    static void ResetRunState() { run = {}; }

    static bool PlayServicesAvailable();
    static void SignIn();
    static void ReportScore(int index, int64_t score);
};

inline AndroidGameServices::RunState AndroidGameServices::run;

}  // namespace QentGame
