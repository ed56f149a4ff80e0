#pragma once
// The persistent manager that owns the saved progress: coins, the play count, the per-world records
// (in the progress file guarded by a digest, or as checked preferences), the hash helpers every level
// seed goes through, a few general helpers, and the game's side of the adverts, the share sheet and
// message boxes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "shell/WorldRecord.h"

namespace QentGame {

// What a rewarded video we asked for pays when it is watched.
enum RewardPurpose : int {
    kRewardContinue = 0,  // the lost round goes on
    kRewardCoins = 1,
    kRewardHints = 2,
};

// What the next screen capture is for.
enum CaptureMode : int {
    kCaptureIdle = -1,
    kCaptureAndShare = 1,  // captured after the next render and shared
    kCaptureNumbered = 2,  // kept as a numbered file in the data folder
};

class GlobalHelper : public Qent::Component {
public:
    static inline Qent::Ref<GlobalHelper> Instance{nullptr};

    // Scene setting: true keeps the world records in "BriskLevelData.txt", false in preferences.
    bool useLevelDataFile = true;

    static constexpr const char* kLevelDataFileName = "BriskLevelData.txt";
    static constexpr const char* kDefaultRecordSalt = "Vq3#kZ8";

    // --- adverts, rewards and sharing ---
    // Scene settings. An empty publisherId takes the "advertPublisherId" setting of qent.conf.
    std::string publisherId;
    bool adsEnabled = true;
    bool interstitialEnabled = true;
    bool bannerEnabled = true;
    bool bannerAtBottom = true;
    static constexpr const char* kDefaultButtonLabel = "O.O";
    std::string defaultButtonLabel = kDefaultButtonLabel;
    int rewardedShown = 0;
    int interstitialsShown = 0;

    void StartAdverts();
    static void ShowBanner();
    static void HideBanner();
    static void HideBannerNow();
    static void ShowInterstitial();
    static bool IsRewardedVideoReady();
    static void ShowRewardedVideo(RewardPurpose purpose);
    static void OnRewardedVideoResult(bool completed);
    // A video we asked for has answered: (purpose, completed). The flow pays the reward out.
    static inline Qent::Event<RewardPurpose, bool> RewardedVideoAnswered;
    // Ends the video of `serial` as not watched when it has not answered in time.
    static Qent::Routine RewardedVideoTimeout(int serial);
    static void SetCaptureMode(CaptureMode mode);
    // Waits for the captured picture and shares it (mode 1); started after a camera render.
    static Qent::Routine StartScreenCapture();
    // Empty text: the share text and the store link; empty path: the last screenshot.
    static Qent::Routine StartShare(std::string text = {}, std::string imagePath = {});
    static void ShareViaIntent(const std::string& text, const std::string& imagePath,
                               const std::string& chooserTitle);
    static void ShowNativePopup(const std::string& message, const std::string& title = {},
                                const std::string& buttonLabel = {});
    static void ShowMessage(const std::string& message);
    static constexpr const char* kScreenShotName = "ScreenShot.png";
    static constexpr float kCaptureTimeout = 5.0f;
    // A rewarded video that has not answered after this many real seconds counts as not watched.
    static constexpr float kRewardedVideoTimeout = 60.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Retries failed saves that are due and tells the player once when saving keeps failing.
    static void WatchSaves();
    static constexpr const char* kSaveFailedKey = "^save_failed";

    // Coins and plays.
    static int GetCoins();
    static void AddSavedCoins(int amount);
    static int GetPlayTimes();
    static void CountPlay();

    // World records. Worlds outside 0..maxWorld read as the default record and are never written.
    static WorldRecord GetWorldRecord(int world);
    static bool SetWorldRecord(int world, int currentLevel, int reachedLevel, int attempts, bool rehash);
    // False when the digest and the file could not be written (the save writer keeps trying).
    static bool UpdateLevelDataHash();
    static void PrepareLevelData();
    static bool CheckLevelData(bool wipe);
    static bool UsesLevelDataFile();

    // Hashes and seeded numbers (identical on every device).
    static std::string RecordCheck(std::string_view text);
    static uint32_t HashText(std::string_view text);
    static std::string Md5Hex(std::string_view text);
    static int SeededRangeInt(std::string_view seed, int a, int b, int steps);
    static float SeededRangeFloat(std::string_view seed, float a, float b, int steps);

    // Small helpers.
    static bool IsApplePlatform();
    static int64_t UnixSeconds();
    static float WrapValue(float value, float period, int mode);
    static std::vector<int> PickDistinctRandom(int min, int max, int count);
    static int RandomRangeExcept(int current, int max, int min);
    static std::vector<Qent::Ref<Qent::GameObject>> CopyObjectList(
        const std::vector<Qent::Ref<Qent::GameObject>>& list);

    // Text helpers of the stored lists: "a,b," splits into "a", "b", ""; whole numbers parse strictly.
    static std::vector<std::string_view> SplitCommas(std::string_view text);
    static bool ParseWholeNumber(std::string_view text, int32_t& out);

    // Writes the progress file with its digest as one commit.
    static bool CommitProgress(std::string content);
    // At start: completes a save the last run was stopped in, or drops its unfinished copy.
    static void FinishInterruptedSave();

    // Forgets the run-long caches (a new run in tests).
    // What lives for one run of the game; a new run starts from these values.
    struct RunState {
        // Scenery objects that survive scene loads; a later copy with the same name removes itself.
        std::vector<Qent::Ref<Qent::GameObject>> persistentObjects;
        // Run-long caches; -1 until loaded.
        int coins = -1;
        int playTimes = -1;
        int playsSinceInterstitial = -1;
        // Composed when the manager starts: the data folder + "/BriskLevelData.txt".
        std::string levelDataPath;
        // Appended to a record text before hashing its preference-mode check (setting "recordSalt").
        std::string recordSalt = kDefaultRecordSalt;
        // The advert set-up that ends the start-up: StartAdverts, unless a test replaces or clears it.
        std::function<void(GlobalHelper&)> advertSetup = [](GlobalHelper& helper) { helper.StartAdverts(); };
        // Advert state.
        int networkReadyCount = 0;
        int bannerLoaded = 0;
        bool bannerHidden = true;
        bool bannerAtBottomOption = true;  // the position the banner was made with
        RewardPurpose rewardPurpose = kRewardContinue;
        bool rewardPending = false;  // a video we asked for has not answered yet
        CaptureMode captureMode = kCaptureIdle;
        int captureCounter = 0;
        // Grows each time a capture ends (found or abandoned), so the other waits of it stop quietly.
        int captureRound = 0;
        // Grows with each rewarded video shown; the timeout of an earlier one must not end a later one.
        int rewardSerial = 0;
        // Set once the advert package is started: before that the advert and share buttons do nothing.
        bool advertsStarted = false;
        // The player was told that saving keeps failing.
        bool saveFailureShown = false;
        // Progress written in preference mode whose check is not yet stored.
        std::optional<std::string> unhashedProgress;
    };
    static RunState run;
    static void ResetRunState();
};

// Defined after the class: the run state's defaults need the whole class.
inline GlobalHelper::RunState GlobalHelper::run;

}  // namespace QentGame
