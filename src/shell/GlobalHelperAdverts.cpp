// GlobalHelper's side of the optional services: the advert package with its pacing and rewards, the
// screen capture that feeds the share sheet, and native message boxes. The adverts fail silently: no
// advert ready simply means nothing happens. The share button's capture says on the screen what
// became of it: the file the picture went to, or that none could be taken.
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/services/Adverts.h"
#include "platform/services/NativePopup.h"
#include "platform/services/ShareSheet.h"
#include "shell/BriskGlobalConfig.h"
#include "shell/GlobalGameHelper.h"
#include "shell/GlobalHelper.h"
#include "shell/I18N.h"
#include "shell/QentConfig.h"
#include "shell/ScreenNotice.h"
#include "shell/SoundManager.h"

using namespace Qent;

namespace QentGame {

namespace {

// Unmuting goes back to the player's sound setting, not to full sound.
void MuteGame(bool mute) {
    if (SoundManager* sound = SoundManager::Instance.Get())
        sound->SetMute(mute || sound->soundState == SoundManager::kSoundAllOff);
}

BannerPosition BannerOptions() {
    return GlobalHelper::run.bannerAtBottomOption ? BannerPosition::Bottom : BannerPosition::Top;
}

bool AdsOn(const GlobalHelper* helper) {
    return helper == nullptr || helper->adsEnabled;
}

bool BannerOn(const GlobalHelper* helper) {
    return helper == nullptr || (helper->adsEnabled && helper->bannerEnabled);
}

// The advert's overlay speaks the player's language.
void GiveAdvertTexts() {
    I18N* i18n = I18N::Instance();
    if (i18n == nullptr) return;
    AdvertTexts& t = Adverts::Texts();
    t.advert = i18n->Translate("^advert");
    t.video = i18n->Translate("^video_advert");
    t.finish = i18n->Translate("^advert_finish");
    t.skip = i18n->Translate("^advert_skip");
    t.done = i18n->Translate("^advert_done");
    t.close = i18n->Translate("^close");
}

std::string ScreenShotPath() {
    return Application::persistentDataPath() + "/" + GlobalHelper::kScreenShotName;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

void ListenToAdverts(const GlobalHelper& helper) {
    if (!helper.adsEnabled) return;
    Adverts::rewardedResult.Add([](bool completed) { GlobalHelper::OnRewardedVideoResult(completed); });
    Adverts::interstitialAudioStarting.Add([] { MuteGame(true); });
    Adverts::interstitialAudioFinished.Add([] { MuteGame(false); });
    if (!helper.bannerEnabled) return;
    Adverts::bannerLoaded.Add([] {
        GlobalHelper::run.bannerLoaded = 1;
        // The package shows a banner as soon as it loads; ours waits for ShowBanner.
        if (GlobalHelper::run.bannerHidden) Adverts::HideBanner();
    });
}

}  // namespace

void GlobalHelper::StartAdverts() {
    run.advertsStarted = true;
    if (publisherId.empty()) publisherId = QentConfig::Current().Get("advertPublisherId", "");
    Adverts::networkReady.Add([] { ++run.networkReadyCount; });
    Adverts::Start(publisherId, 1);
    ListenToAdverts(*this);
    Adverts::LoadRewardedVideo();
    if (!adsEnabled) {
        Adverts::HideBanner();
        Adverts::DestroyBanner();
        return;
    }
    if (interstitialEnabled) Adverts::LoadInterstitial();
    if (!bannerEnabled) return;
    run.bannerAtBottomOption = bannerAtBottom;
    // Loads in the background; only ShowBanner makes it visible.
    Adverts::ShowBanner(BannerOptions());
    HideBannerNow();
}

void GlobalHelper::ShowBanner() {
    const GlobalHelper* helper = Instance.Get();
    if (run.bannerLoaded > 0 && run.networkReadyCount > 0 && BannerOn(helper)) {
        run.bannerHidden = false;
        Adverts::ShowBanner(BannerOptions());
    }
}

void GlobalHelper::HideBanner() {
    const GlobalHelper* helper = Instance.Get();
    if (run.bannerLoaded > 0 || (run.networkReadyCount > 0 && BannerOn(helper))) HideBannerNow();
}

void GlobalHelper::HideBannerNow() {
    run.bannerHidden = true;
    Adverts::HideBanner();
}

void GlobalHelper::ShowInterstitial() {
    GlobalHelper* helper = Instance.Get();
    if (helper && (!helper->interstitialEnabled || !helper->adsEnabled)) {
        run.playsSinceInterstitial = 0;
        return;
    }
    if (run.networkReadyCount <= 0 || !Adverts::IsInterstitialReady()) return;
    GiveAdvertTexts();
    if (!Adverts::ShowInterstitial()) return;
    Adverts::LoadInterstitial();
    run.playsSinceInterstitial = 0;
    if (helper) ++helper->interstitialsShown;
}

bool GlobalHelper::IsRewardedVideoReady() {
    return AdsOn(Instance.Get()) && Adverts::IsRewardedVideoReady();
}

void GlobalHelper::ShowRewardedVideo(RewardPurpose purpose) {
    if (!IsRewardedVideoReady()) return;
    MuteGame(true);
    run.rewardPurpose = purpose;
    GiveAdvertTexts();
    if (!Adverts::ShowRewardedVideo()) {
        // Nothing came up: the game must not stay muted waiting for an answer that never comes.
        MuteGame(false);
        return;
    }
    run.rewardPending = true;
    const int serial = ++run.rewardSerial;
    if (GlobalHelper* helper = Instance.Get()) {
        ++helper->rewardedShown;
        helper->StartRoutine(RewardedVideoTimeout(serial));
    }
    Log("Ad Show Video");
}

void GlobalHelper::OnRewardedVideoResult(bool completed) {
    // One reward per video we asked for; a stray answer grants nothing.
    if (!run.rewardPending) return;
    run.rewardPending = false;
    MuteGame(false);
    if (completed) run.playsSinceInterstitial = 0;
    RewardedVideoAnswered.Invoke(run.rewardPurpose, completed);
    Adverts::LoadRewardedVideo();
}

// A video that never reports would leave the game muted and the flow waiting for good.
Routine GlobalHelper::RewardedVideoTimeout(int serial) {
    co_await SecondsRealtime{kRewardedVideoTimeout};
    if (run.rewardPending && serial == run.rewardSerial) {
        LogWarning("The rewarded video did not answer; counted as not watched");
        OnRewardedVideoResult(false);
    }
}

// --- capture and share ---

namespace {

void EndCapture() {
    GlobalHelper::run.captureMode = kCaptureIdle;
    ++GlobalHelper::run.captureRound;
}

}  // namespace

void GlobalHelper::SetCaptureMode(CaptureMode mode) {
    // The screenshot component on the camera starts the capture after the next render.
    run.captureMode = mode;
}

Routine GlobalHelper::StartScreenCapture() {
    if (run.captureMode == kCaptureIdle) co_return;
    const CaptureMode mode = run.captureMode;
    const int round = run.captureRound;
    std::string path = ScreenShotPath();
    if (mode == kCaptureNumbered) {
        ++run.captureCounter;
        // Numbered captures stay in the data folder with the other screenshots.
        path = Application::persistentDataPath() + "/ScreenShot_" + std::to_string(run.captureCounter) + ".png";
    }
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (Engine* engine = Engine::Current()) engine->CaptureScreenshot(path);
    const float requested = Time::unscaledTime();
    while (true) {
        // Several waits may run for one capture; the first that finds its picture, or gives up on
        // it, ends the capture for all of them.
        if (run.captureRound != round) co_return;
        if (FileExists(path)) {
            EndCapture();
            if (mode == kCaptureAndShare) {
                if (Engine::Current()) {
                    // The share routine needs an owner that lives on; the persistent manager does.
                    if (GlobalHelper* helper = Instance.Get()) helper->StartRoutine(StartShare());
                }
            }
            co_return;
        }
        if (Time::unscaledTime() - requested > kCaptureTimeout) {
            // Left requested, the camera would start a new wait after every frame from now on.
            EndCapture();
            if (mode == kCaptureAndShare) ScreenNotice::Show("^screenshot_failed");
            co_return;
        }
        co_await NextFrame{};
    }
}

Routine GlobalHelper::StartShare(std::string text, std::string imagePath) {
    co_await NextFrame{};
    if (imagePath.empty()) imagePath = ScreenShotPath();
    if (text.empty()) text = GlobalGameHelper::GetShareText() + " " + GlobalGameHelper::GetStoreLink();
    const std::string kept = ShareViaIntent(text, imagePath, "");
    if (kept.empty()) {
        ScreenNotice::Show("^screenshot_failed");
    } else {
        ScreenNotice::Show("^screenshot_saved", {std::filesystem::path(kept).filename().string()});
    }
}

std::string GlobalHelper::ShareViaIntent(const std::string& text, const std::string& imagePath,
                                         const std::string& chooserTitle) {
    // Without a picture on disk the share is text only.
    const std::string image = !imagePath.empty() && FileExists(imagePath) ? imagePath : std::string();
    return ShareSheet::Share(text, image, chooserTitle).keptImagePath;
}

void GlobalHelper::ShowNativePopup(const std::string& message, const std::string& title,
                                   const std::string& buttonLabel) {
    std::string label = buttonLabel;
    if (label.empty()) {
        const GlobalHelper* helper = Instance.Get();
        label = helper ? helper->defaultButtonLabel : kDefaultButtonLabel;
    }
    NativePopup::Show(title, message, {label}, [](int) {});
}

void GlobalHelper::ShowMessage(const std::string& message) {
    ShowNativePopup(message);
}

}  // namespace QentGame
