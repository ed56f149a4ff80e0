#pragma once
// The persistent manager of game-wide values: the level pack id, the fixed limits, prices, the
// reference screen the interface is laid out against, camera fitting, the tap cooldown, and the
// copy of the progress kept in the game-services store.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace QentGame {

class GlobalGameHelper : public Qent::Component {
public:
    static inline Qent::Ref<GlobalGameHelper> Instance{nullptr};

    static constexpr const char* servicePrefix = "q7.";
    static constexpr int levelCap = 100;  // play after level 100 wraps to level 1
    static constexpr int maxWorld = 11;
    static constexpr int maxStick = 56;
    static constexpr float referenceWidth = 1024.0f;

    // What lives for one run of the game; a new run starts from these values.
    struct RunState {
        // Enters every level seed and the progress digest; set when this manager wakes.
        std::string packId;
        float referenceHeight = 1024.0f * 1920.0f / 1080.0f;
        int inputCooldown = 0;  // frames during which the play area ignores taps
        int backgroundColorIndex = 0;
    };
    static RunState run;

    // Scene setting: the background colours the in-game flow picks from.
    std::vector<Qent::Color> backgroundColors;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Configuration.
    static std::string GetShareText();
    static std::string GetStoreLink();
    static std::string GetNamedConfigText(std::string_view name);
    static int RewardVideoCoins();
    // The deciphered names the configuration texts are reached by.
    static const std::string& FirstConfigName();
    static const std::string& SecondConfigName();
    static const std::string& PackConfigName();

    // Prices.
    static int WorldPrice(int n);
    static int StickPrice(int n);

    // Progress: the stick list, and the merge with and push to the game-services store.
    static constexpr const char* kDefaultSticks = ",0,";
    // `local` with every stick of `remote` it lacks appended (both ",a,b," lists).
    static std::string MergeStickLists(const std::string& local, std::string_view remote);
    // Appends the bought stick to `unlockedSticks`, stores and saves the list at once (a kill right
    // after the coins were spent must not lose the stick) and pushes it to the remote copy.
    static void UnlockStick(int id, std::string& unlockedSticks);
    // A won level: raises the reached level (and "TotalLevel") when it was the furthest one, moves
    // the world on to the next level (level 1 after the last), writes the record and pushes the
    // reached levels. True when a new level was reached.
    static bool SaveLevelWon(int world, int level);
    // "WorldMax" and "World" as the game may use them: a stored value outside the worlds that
    // exist (a hand-edited file) is read as the nearest one, 0 to maxWorld and 0 to the highest
    // owned world.
    static int SavedWorldMax();
    static int SavedWorld();
    static void MergeRemoteProgress();
    static void PushRemoteProgress(int kind);

    // Screen metrics and camera fitting.
    static Qent::Vector3 ToReferenceUnits(Qent::Vector3 v);
    static Qent::Vector3 GetScaledPointerPosition();
    static void ResetCameraView(bool setPose);
    static float ScaleCameraForScreen(float value, bool useFieldOfView);
    static float BlendCameraForAspect(float value, float target, bool useFieldOfView);
    static void MeasureScreen();

    // Forgets the run-long values (a new run in tests).
    static void ResetRunState();
};

inline GlobalGameHelper::RunState GlobalGameHelper::run;

}  // namespace QentGame
