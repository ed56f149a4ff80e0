#pragma once
// The persistent manager that owns the saved progress: coins, the play count, the per-world records
// (in the progress file guarded by a digest, or as checked preferences), the hash helpers every level
// seed goes through, and a few general helpers.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "shell/WorldRecord.h"

namespace QentGame {

class GlobalHelper : public Qent::Component {
public:
    static inline Qent::Ref<GlobalHelper> Instance{nullptr};

    // Scene setting: true keeps the world records in "BriskLevelData.txt", false in preferences.
    bool useLevelDataFile = true;

    // Scenery objects that survive scene loads; a later copy with the same name removes itself.
    static inline std::vector<Qent::Ref<Qent::GameObject>> persistentObjects;

    static constexpr const char* kLevelDataFileName = "BriskLevelData.txt";
    static constexpr const char* kDefaultRecordSalt = "Vq3#kZ8";

    // Run-long caches; -1 until loaded.
    static inline int coins = -1;
    static inline int playTimes = -1;
    static inline int playsSinceInterstitial = -1;
    // Composed when the manager starts: the data folder + "/BriskLevelData.txt".
    static inline std::string levelDataPath;
    // Appended to a record text before hashing its preference-mode check (setting "recordSalt").
    static inline std::string recordSalt = kDefaultRecordSalt;

    // The advert set-up that ends the start-up; installed by the advert code.
    static inline std::function<void(GlobalHelper&)> advertSetup;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Coins and plays.
    static int GetCoins();
    static void AddSavedCoins(int amount);
    static int GetPlayTimes();
    static void CountPlay();

    // World records. Worlds outside 0..maxWorld read as the default record and are never written.
    static WorldRecord GetWorldRecord(int world);
    static bool SetWorldRecord(int world, int currentLevel, int reachedLevel, int attempts, bool rehash);
    static void UpdateLevelDataHash();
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

    // Forgets the run-long caches (a new run in tests).
    static void ResetRunState();
};

}  // namespace QentGame
