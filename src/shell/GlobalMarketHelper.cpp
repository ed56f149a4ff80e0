/*
 * Routes sign-in, score reports and the remote key-value store to the platform class picked by the
 * static run state. Awake fills in the leaderboard ids, then Start copies them into that state and
 * runs the sign-in, which sets servicesMode. Until the mode is set, reads give empty text while
 * writes and reports are dropped. The state is static, so it outlives the component that filled
 * it.
 */
#include "shell/GlobalMarketHelper.h"

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/services/GameServices.h"
#include "shell/AndroidGameServices.h"
#include "shell/AppleGameServices.h"
#include "shell/GlobalGameHelper.h"
#include "shell/GlobalHelper.h"
#include "shell/QentConfig.h"

using namespace Qent;

namespace QentGame {

std::string GlobalMarketHelper::ReadRemote(std::string_view key) {
    return run.remoteRead ? run.remoteRead(key) : std::string{};
}

void GlobalMarketHelper::WriteRemote(std::string_view key, std::string_view value) {
    if (run.remoteWrite) run.remoteWrite(key, value);
}

// Only mode 2 has a store behind it; on Android, as with no services, a read gives empty text.
std::string GlobalMarketHelper::PlatformRead(std::string_view key) {
    return run.servicesMode == 2 ? AppleGameServices::ReadValue(key) : std::string{};
}

void GlobalMarketHelper::PlatformWrite(std::string_view key, std::string_view value) {
    if (run.servicesMode == 2) AppleGameServices::WriteValue(key, value);
}

void GlobalMarketHelper::PlatformSignIn(GlobalMarketHelper& /*helper*/) {
    switch (Application::platform()) {
        case RuntimePlatform::Android:
            AndroidGameServices::SignIn();
            // The mode says which platform class takes the calls, not that the user is signed in;
            // it is set without waiting for a result.
            run.servicesMode = 1;
            break;
        default:
            if (GlobalHelper::IsApplePlatform()) {
                AppleGameServices::SignIn();
                run.servicesMode = 2;
            }
            break;
    }
}

void GlobalMarketHelper::Authenticate(bool& signedIn) {
    if (GameServices::IsAuthenticated()) {
        signedIn = true;
        return;
    }
    // The callback holds a reference to the caller's flag, so the flag must live until the answer
    // arrives.
    GameServices::Authenticate([&signedIn](bool ok) {
        if (ok) signedIn = true;
    });
}

void GlobalMarketHelper::ReportScore(int index, int64_t score) {
    if (run.servicesMode == 1) {
        AndroidGameServices::ReportScore(index, score);
    } else if (run.servicesMode == 2) {
        AppleGameServices::ReportScore(index, score);
    }
}

void GlobalMarketHelper::ShowLeaderboards() {
    GameServices::ShowLeaderboardUI();
}

std::string GlobalMarketHelper::PrefixLeaderboardId(int index) {
    return std::string(GlobalGameHelper::servicePrefix) + "l." + std::to_string(index);
}

// With ids {"a", ""}, index 0 gives "a", while 1 (empty) and 5 (out of range) give the
// prefix-built id ending in "l.1" and "l.5".
std::string GlobalMarketHelper::LeaderboardId(int index) {
    const auto& ids = run.activeLeaderboardIds;
    if (index >= 0 && index < static_cast<int>(ids.size()) && !ids[static_cast<size_t>(index)].empty()) {
        return ids[static_cast<size_t>(index)];
    }
    return PrefixLeaderboardId(index);
}

void GlobalMarketHelper::ResetRunState() {
    run = {};
    AndroidGameServices::ResetRunState();
    AppleGameServices::ResetRunState();
}

// Not persistent and without the duplicate check: each scene's copy simply takes over.
void GlobalMarketHelper::Awake() {
    Instance = Ref<GlobalMarketHelper>(this);
    // An empty entry keeps the places of the others and takes the prefix-built id.
    const std::string configured = QentConfig::Current().Get("leaderboardIds", "");
    if (leaderboardIds.empty() && !configured.empty()) {
        for (std::string_view id : GlobalHelper::SplitCommas(configured)) leaderboardIds.emplace_back(id);
    }
    Log("GlobalMarketHelper awake");
}

void GlobalMarketHelper::Start() {
    // Copied before the sign-in runs, so a sign-in that asks for an id already gets this scene's
    // list.
    run.activeLeaderboardIds = leaderboardIds;
    if (run.signIn) run.signIn(*this);
}

void GlobalMarketHelper::OnDestroy() {
    // A newer helper may already have taken over in Awake; its entry must stay.
    if (Instance.Get() == this) Instance = Ref<GlobalMarketHelper>(nullptr);
}

}  // namespace QentGame
