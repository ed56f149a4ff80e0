#pragma once
// Stand-in for an advert package: a banner, full-screen interstitials and rewarded videos, with the
// events a game listens to. Requests are answered on later frames through ServicePump, as a real
// package would. Headless, a full-screen advert ends on the next frame with the scripted result; with
// `useOverlay` (the desktop) it is a full-screen overlay the player closes, finishes or skips.
//
// Listeners belong to the running engine: they are dropped when it is torn down.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"

namespace Qent {

enum class BannerPosition { Bottom, Top };
enum class RewardResult { Completed, Skipped };

// What the stand-in answers; tests and the desktop backend set it. Kept until ResetForTests.
struct AdvertScript {
    bool networkReady = true;  // Start is followed by the network callback
    bool bannerAvailable = true;
    bool interstitialAvailable = true;
    bool rewardedAvailable = true;  // false also makes a loaded video read as not ready
    int loadFrames = 1;             // frames from a request to its loaded (or failed) event
    // How a video ends without an overlay.
    RewardResult nextRewardResult = RewardResult::Completed;
    bool useOverlay = false;
    float videoSeconds = 5.0f;  // the overlay's countdown before the video can be finished
};

// What the overlay says; the game gives the words of the player's language before it shows an advert.
struct AdvertTexts {
    std::string advert = "Advert";
    std::string video = "Video advert";
    std::string finish = "Finish";
    std::string skip = "Skip";
    std::string done = "Done";
    std::string close = "Close";
};

class Adverts {
public:
    static AdvertScript& Script();
    // Kept until ResetForTests; read when an overlay opens.
    static AdvertTexts& Texts();

    static inline Event<> networkReady;  // once per Start, when the network is there
    static inline Event<> bannerLoaded;
    static inline Event<> bannerFailed;
    static inline Event<> interstitialLoaded;
    static inline Event<> interstitialFailed;
    static inline Event<> interstitialShown;
    static inline Event<> interstitialAudioStarting;  // the game mutes itself
    static inline Event<> interstitialAudioFinished;
    static inline Event<> interstitialClosed;
    static inline Event<> rewardedLoaded;
    static inline Event<> rewardedFailed;
    static inline Event<> rewardedShown;
    static inline Event<bool> rewardedResult;  // true: watched to the end (reward), false: skipped

    // `options` is passed through to the package as is (recorded only).
    static void Start(std::string_view publisherId, int options = 0);
    static bool started();

    // Banner. The first show loads it; it appears once loaded and while shown.
    static void ShowBanner(BannerPosition position);
    static void HideBanner();
    static void DestroyBanner();
    static bool IsBannerLoaded();
    static bool IsBannerVisible();
    static BannerPosition bannerPosition();

    // Interstitial: load, then show once per load.
    static void LoadInterstitial();
    static bool IsInterstitialReady();
    static bool ShowInterstitial();  // false when none is ready or a full-screen advert is up

    // Rewarded video: load, then show once per load.
    static void LoadRewardedVideo();
    static bool IsRewardedVideoReady();
    static bool ShowRewardedVideo();

    // A full-screen advert is up (from its show until its closed or result event).
    static bool IsShowingFullScreen();
    // Ends the full-screen advert: the overlay's buttons come here, and tests may act as the player.
    // For a video, completed says whether it was watched to the end; an interstitial just closes.
    static void EndFullScreen(bool completed);
    // Ends an overlay advert whose overlay was removed without an answer, as not watched.
    static void EndOrphanedOverlay();

    // Every request, in order ("Start pub", "ShowBanner Bottom", "ShowRewardedVideo", ...).
    static const std::vector<std::string>& Calls();
    static void ClearCalls();
    // Script, call log, state and listeners back to a fresh process.
    static void ResetForTests();
};

}  // namespace Qent
