#pragma once
// The shell services a round reaches out to (adverts, leaderboards, the play count, the remote
// copy of the progress), gathered in one place so the round code reads as the game's rules.
#include <string>

namespace QentGame {

class PlayServices {
public:
    static void ShowBanner();
    static void HideBanner();
    static bool IsRewardedVideoReady();
    static void ReportScore(int board, int score);
    static int PlayTimes();
    // True once a play has been counted in this run.
    static bool PlayCountedThisRun();
    static int Coins();
    static std::string DataFolder();
};

}  // namespace QentGame
