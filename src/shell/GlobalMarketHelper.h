#pragma once
// Facade of the game services: sign-in when the component starts, the three leaderboards, the
// leaderboard screen and the key-value store behind the remote copy of the progress. It forwards to
// the platform's class (AndroidGameServices or AppleGameServices); other platforms have none.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace QentGame {

class GlobalMarketHelper : public Qent::Component {
public:
    static inline Qent::Ref<GlobalMarketHelper> Instance{nullptr};
    // Scene setting; empty takes the comma-separated "leaderboardIds" setting of qent.conf.
    std::vector<std::string> leaderboardIds;
    // The platform's sign-in and store; the seams below start out on them.
    static void PlatformSignIn(GlobalMarketHelper& helper);
    static std::string PlatformRead(std::string_view key);
    static void PlatformWrite(std::string_view key, std::string_view value);

    // What lives for one run of the game; a new run starts from these values.
    struct RunState {
        // 0 none, 1 Android, 2 Apple; set when the component starts.
        int servicesMode = 0;
        // The ids of the helper that started last: reports come from scenes the intro's helper has left.
        std::vector<std::string> activeLeaderboardIds;
        // Seams for tests and for a real remote store.
        std::function<void(GlobalMarketHelper&)> signIn = &GlobalMarketHelper::PlatformSignIn;
        std::function<std::string(std::string_view key)> remoteRead = &GlobalMarketHelper::PlatformRead;
        std::function<void(std::string_view key, std::string_view value)> remoteWrite =
            &GlobalMarketHelper::PlatformWrite;
    };
    static RunState run;

    static std::string ReadRemote(std::string_view key);
    static void WriteRemote(std::string_view key, std::string_view value);

    // Leaderboards: 0 best score of a game, 1 level won, 2 total levels.
    static void ReportScore(int index, int64_t score);
    static void ShowLeaderboards();
    // The configured id of the index when there is one, else the prefix-built id.
    static std::string LeaderboardId(int index);
    static std::string PrefixLeaderboardId(int index);
    // Sets `signedIn` when the local user is (or becomes) authenticated; failures change nothing.
    static void Authenticate(bool& signedIn);

    // Mode and sign-in back to a fresh run (tests).
    static void ResetRunState();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

inline GlobalMarketHelper::RunState GlobalMarketHelper::run;

}  // namespace QentGame
