/*
 * Sign-in goes ahead only where the platform's services are available, and activates them before
 * authenticating. Score reports depend on run.signedIn.
 */
#include "shell/AndroidGameServices.h"

#include "platform/services/GameServices.h"
#include "shell/GlobalMarketHelper.h"

using namespace Qent;

namespace QentGame {

bool AndroidGameServices::PlayServicesAvailable() {
    return GameServices::IsAvailable();
}

void AndroidGameServices::SignIn() {
    if (!PlayServicesAvailable()) return;
    GameServices::Activate();
    GlobalMarketHelper::Authenticate(run.signedIn);
}

void AndroidGameServices::ReportScore(int index, int64_t score) {
    // A score reported before sign-in is dropped, not kept for later.
    if (!run.signedIn) return;
    GameServices::ReportScore(score, GlobalMarketHelper::LeaderboardId(index), [](bool) {});
}

}  // namespace QentGame
