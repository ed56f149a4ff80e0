/*
 * Signs in without an availability check and sends scores only while run.signedIn is set.
 */
#include "shell/AppleGameServices.h"

#include "platform/services/GameServices.h"
#include "shell/GlobalGameHelper.h"
#include "shell/GlobalMarketHelper.h"

using namespace Qent;

namespace QentGame {

void AppleGameServices::SignIn() {
    GlobalMarketHelper::Authenticate(run.signedIn);
}

void AppleGameServices::ReportScore(int index, int64_t score) {
    if (!run.signedIn) return;
    GameServices::ReportScore(score, GlobalMarketHelper::PrefixLeaderboardId(index), [](bool) {});
}

// Returns an empty string whatever the key, even after a WriteValue, which discards its arguments.
std::string AppleGameServices::ReadValue(std::string_view) {
    return {};
}

void AppleGameServices::WriteValue(std::string_view, std::string_view) {}

}  // namespace QentGame
