#pragma once
// Stand-in for a platform's game services: sign-in of the local user, leaderboards, achievements, a
// key-value store and the local user's name. Answers arrive on later frames through ServicePump.
// The store is empty and ignores writes unless a test scripts it. ShowLeaderboardUI opens a message box
// with the best score reported to each board in this run.
//
// Sign-in state and listeners belong to the running engine; script and call log last until
// ResetForTests.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"

namespace Qent {

struct GameServicesScript {
    bool servicesAvailable = true;      // the platform's services are installed and usable
    bool alreadyAuthenticated = false;  // signed in before the game started
    bool signInSucceeds = true;
    bool reportsSucceed = true;
    int answerFrames = 1;             // frames from a request to its callback
    std::string userName = "Player";  // the local user's name once signed in
    // The key-value store: read from here; writes land here only when storeKeepsWrites.
    std::map<std::string, std::string> store;
    bool storeKeepsWrites = false;
};

struct ScoreReport {
    std::string boardId;
    int64_t score = 0;
    bool accepted = false;  // signed in and the service took it
};

class GameServices {
public:
    static GameServicesScript& Script();

    static inline Event<bool> signInResult;  // after every Authenticate

    static bool IsAvailable();
    // Makes these services the platform's social interface (recorded; nothing else to do here).
    static void Activate();
    static bool IsAuthenticated();
    // Asks the local user to sign in; `done` (then signInResult) gets whether it worked. Already signed
    // in: success on the next answer. Services missing: failure.
    static void Authenticate(std::function<void(bool ok)> done = {});
    // The signed-in user's name, empty when not signed in.
    static std::string localUserName();

    // Dropped (done gets false) when not signed in or the board id is empty.
    static void ReportScore(int64_t score, std::string_view boardId, std::function<void(bool ok)> done = {});
    static void ShowLeaderboardUI();
    // Best accepted score of a board in this run (0 when none).
    static int64_t BestScore(std::string_view boardId);
    static const std::vector<ScoreReport>& Reports();

    // Achievement progress in percent (100 unlocks); dropped when not signed in.
    static void ReportAchievement(std::string_view achievementId, double percent,
                                  std::function<void(bool ok)> done = {});
    static bool IsAchievementUnlocked(std::string_view achievementId);

    static std::string ReadValue(std::string_view key);
    static void WriteValue(std::string_view key, std::string_view value);

    // Every request, in order ("Authenticate", "ReportScore q7.l.0 120", "ShowLeaderboardUI", ...).
    static const std::vector<std::string>& Calls();
    static void ClearCalls();
    static void ResetForTests();
};

}  // namespace Qent
