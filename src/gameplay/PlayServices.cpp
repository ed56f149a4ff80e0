/*
 * Passes each call straight on to a shell helper or the engine and keeps no state, so an answer is
 * whatever the helper holds at that moment.
 */
#include "gameplay/PlayServices.h"

#include "platform/engine/Application.h"
#include "shell/GlobalGameHelper.h"
#include "shell/GlobalHelper.h"
#include "shell/GlobalMarketHelper.h"

namespace QentGame {

// Adverts and leaderboards are optional services: when they are missing these stay quiet.
void PlayServices::ShowBanner() {
    GlobalHelper::ShowBanner();
}
void PlayServices::HideBanner() {
    GlobalHelper::HideBanner();
}
bool PlayServices::IsRewardedVideoReady() {
    return GlobalHelper::IsRewardedVideoReady();
}
void PlayServices::ReportScore(int board, int score) {
    GlobalMarketHelper::ReportScore(board, score);
}

int PlayServices::PlayTimes() {
    return GlobalHelper::GetPlayTimes();
}

bool PlayServices::PlayCountedThisRun() {
    // Zero already means that a play was counted; only a negative value means none was.
    return GlobalHelper::run.playsSinceInterstitial >= 0;
}

int PlayServices::Coins() {
    return GlobalHelper::GetCoins();
}

std::string PlayServices::DataFolder() {
    return Qent::Application::persistentDataPath();
}

}  // namespace QentGame
