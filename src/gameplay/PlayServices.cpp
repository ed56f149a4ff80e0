#include "gameplay/PlayServices.h"

#include "platform/engine/Application.h"
#include "shell/GlobalGameHelper.h"
#include "shell/GlobalHelper.h"

namespace QentGame {

// Adverts and leaderboards are optional services: until the shell offers them these stay quiet,
// which is what an unavailable service does anyway.
void PlayServices::ShowBanner() {}
void PlayServices::HideBanner() {}
bool PlayServices::IsRewardedVideoReady() {
    return false;
}
void PlayServices::ReportScore(int /*board*/, int /*score*/) {}

void PlayServices::PushRemoteProgress(int kind) {
    GlobalGameHelper::PushRemoteProgress(kind);
}

int PlayServices::PlayTimes() {
    return GlobalHelper::GetPlayTimes();
}

bool PlayServices::PlayCountedThisRun() {
    return GlobalHelper::playsSinceInterstitial >= 0;
}

int PlayServices::Coins() {
    return GlobalHelper::GetCoins();
}

std::string PlayServices::DataFolder() {
    return Qent::Application::persistentDataPath();
}

}  // namespace QentGame
