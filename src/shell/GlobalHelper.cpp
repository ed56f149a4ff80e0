/*
 * Keeps coins, the play count and the world records across runs, and provides the hashing, seeded
 * draws and text parsing they build on. State shared by the methods sits in the static run, and
 * Start fills its salt and file path before the progress file is prepared. In file mode a changed
 * record either waits in unhashedProgress or goes through CommitProgress, which saves the whole
 * file together with its digest. At start, PrepareLevelData settles an interrupted save first and
 * only then compares the file with that digest. In preference mode each world has its own entry,
 * ending in a short check. Update drives the save writer from the live instance.
 */
#include "shell/GlobalHelper.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "platform/core/Hash.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/SafeFile.h"
#include "platform/core/SaveWriter.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "shell/GlobalGameHelper.h"
#include "shell/I18N.h"
#include "shell/LevelDataFile.h"
#include "shell/ClaimInstance.h"
#include "shell/PrefKeys.h"
#include "shell/QentConfig.h"
#include "shell/XxHash32.h"

using namespace Qent;

namespace QentGame {

namespace {

// Saved data is found under these keys. With another digest key the stored digest would read as
// empty, and the next start would set the progress file aside and begin afresh.
constexpr const char* kHashKey = PrefKeys::kLevelDataHash;
constexpr const char* kRecordKeyPrefix = PrefKeys::kLevelRecordPrefix;

// Built once with seed 0. Another seed would change each number drawn by the SeededRange methods
// and make stored preference checks fail.
const XxHash32& Hasher() {
    static const XxHash32 hasher(0);
    return hasher;
}

// The first three of at least four comma-separated parts; the default record when they are not
// numbers (a damaged slot must not stop the game).
WorldRecord ParseRecordParts(const std::vector<std::string_view>& parts, int world) {
    WorldRecord r;
    if (parts.size() < 4) return r;
    // Parsed into a second record, because a failure in a later part comes after earlier fields
    // are already filled. With "7,x,2," currentLevel is 7 by the time "x" fails, and returning r
    // keeps that 7 from mixing with defaults.
    WorldRecord parsed;
    if (!GlobalHelper::ParseWholeNumber(parts[0], parsed.currentLevel) ||
        !GlobalHelper::ParseWholeNumber(parts[1], parsed.reachedLevel) ||
        !GlobalHelper::ParseWholeNumber(parts[2], parsed.attempts)) {
        LogWarning("World " + std::to_string(world) + ": damaged progress record, using the first level");
        return r;
    }
    return parsed;
}

// Both ends count, so there are maxWorld + 1 slots.
bool WorldInRange(int world) {
    return world >= 0 && world <= GlobalGameHelper::maxWorld;
}

static_assert(LevelDataFile::kMaxBytes >= static_cast<size_t>(GlobalGameHelper::maxWorld + 1) * LevelDataFile::kSlotSize,
              "every world's slot fits under the progress file's size cap");

// Built on each call from run.levelDataPath, so Start has to set that path before anything here
// touches the file.
LevelDataFile ProgressFile() {
    return LevelDataFile(GlobalHelper::run.levelDataPath);
}

// Records written without a digest yet (they reach the disk with the next digest).
std::optional<std::string> CurrentProgress() {
    if (GlobalHelper::run.unhashedProgress) return GlobalHelper::run.unhashedProgress;
    return ProgressFile().ReadAll();
}

}  // namespace

void GlobalHelper::Awake() {
    if (!ClaimInstance(Instance, this, InstanceLife::kWholeRun)) return;
    Log("GlobalHelper awake");
}

void GlobalHelper::Start() {
    // A copy that did not become the instance must not reload the shared run state or set up the
    // adverts again.
    if (Instance.Get() != this) return;
    run.recordSalt = QentConfig::Current().Get("recordSalt", kDefaultRecordSalt);
    run.levelDataPath = Application::persistentDataPath() + "/" + kLevelDataFileName;
    PrepareLevelData();
    // -1 marks the count as not loaded, which makes GetPlayTimes read the preference instead of
    // returning a cached value.
    run.playTimes = -1;
    GetPlayTimes();
    // Starting from -1, the first CountPlay brings this to 0, the second to 1.
    run.playsSinceInterstitial = -1;
    run.coins = PlayerPrefs::GetInt(PrefKeys::kCoins, 0);
    if (run.advertSetup) run.advertSetup(*this);
}

void GlobalHelper::Update() {
    ReclaimInstanceIfEmpty(Instance, this);
    if (Instance.Get() == this) WatchSaves();
}

void GlobalHelper::WatchSaves() {
    SaveWriter& writer = SaveWriter::Shared();
    // Pumped before the status is read, so the message decision rests on this frame's result.
    writer.Pump();
    const bool stuck = writer.status().stuck;
    // Once per spell of failures: the player learns that progress is not being kept, and the
    // writer goes on trying behind the message.
    if (stuck && !run.saveFailureShown) {
        ShowMessage(I18N::TranslateOrKey(kSaveFailedKey));
    }
    // Following the current state re-arms the message: for stuck = no, yes, yes, no, yes the
    // player is told on the second and fifth frames only.
    run.saveFailureShown = stuck;
}

// Only memory is reset. Progress still waiting in unhashedProgress is dropped with it, and
// advertSetup goes back to StartAdverts, so a replacement has to be set after this call.
void GlobalHelper::ResetRunState() {
    run = {};
}

// --- coins and plays ---

int GlobalHelper::GetCoins() {
    // A negative value means not loaded, which lets callers ask before Start has run.
    if (run.coins < 0) run.coins = PlayerPrefs::GetInt(PrefKeys::kCoins, 0);
    return run.coins;
}

void GlobalHelper::AddSavedCoins(int amount) {
    if (amount == 0) return;
    // Saturating keeps a huge gain at the int limit. Wrapping would give a negative number, which
    // GetCoins takes for not loaded.
    run.coins = SaturatingAdd(GetCoins(), amount);
    PlayerPrefs::SetInt(PrefKeys::kCoins, run.coins);
    PlayerPrefs::Save();
}

int GlobalHelper::GetPlayTimes() {
    if (run.playTimes < 0) run.playTimes = PlayerPrefs::GetInt(PrefKeys::kPlayTimes, 0);
    return run.playTimes;
}

// The total goes to the preferences at once; playsSinceInterstitial lives only in memory and
// starts over with each run.
void GlobalHelper::CountPlay() {
    run.playTimes = SaturatingAdd(GetPlayTimes(), 1);
    PlayerPrefs::SetInt(PrefKeys::kPlayTimes, run.playTimes);
    PlayerPrefs::Save();
    run.playsSinceInterstitial = SaturatingAdd(run.playsSinceInterstitial, 1);
}

// --- world records ---

bool GlobalHelper::UsesLevelDataFile() {
    GlobalHelper* live = Instance.Get();
    return live == nullptr || live->useLevelDataFile;
}

// Missing, short or damaged data gives the default record, so callers get a usable result without
// an error to handle.
WorldRecord GlobalHelper::GetWorldRecord(int world) {
    if (!WorldInRange(world)) {
        LogWarning("World " + std::to_string(world) + " is outside 0.." +
                   std::to_string(GlobalGameHelper::maxWorld) + "; reading its first level");
        return {};
    }
    if (UsesLevelDataFile()) {
        // Held in a local because the parts made by SplitCommas are views into this text.
        const auto content = CurrentProgress();
        if (!content) return {};
        // Only the text before the first zero byte was ever written by us; zero bytes simply end up in
        // the unused fourth part.
        return ParseRecordParts(SplitCommas(LevelDataFile::Slot(*content, world)), world);
    }
    const std::string value = PlayerPrefs::GetString(kRecordKeyPrefix + std::to_string(world), "");
    const auto parts = SplitCommas(value);
    if (parts.size() < 4) return {};
    const std::string_view check = parts[3];
    // The body is all before the check and keeps its last comma: in "3,5,2,417" the check is "417"
    // and the body "3,5,2,". SetWorldRecord hashes the text in the same form, so the two must
    // change together.
    const std::string_view body = std::string_view(value).substr(0, value.size() - check.size());
    if (check != RecordCheck(body)) return {};
    return ParseRecordParts(parts, world);
}

// With rehash false in file mode, true means only that the record is held in memory;
// UpdateLevelDataHash or a later call with rehash true brings it to the disk. That allows several
// worlds to change before one commit. Preference mode ignores rehash and saves at once.
bool GlobalHelper::SetWorldRecord(int world, int currentLevel, int reachedLevel, int attempts, bool rehash) {
    if (!WorldInRange(world)) {
        LogError("Refused to save world " + std::to_string(world) + ": outside 0.." +
                 std::to_string(GlobalGameHelper::maxWorld));
        return false;
    }
    const std::string text = WorldRecord{currentLevel, reachedLevel, attempts}.ToText();
    if (!UsesLevelDataFile()) {
        PlayerPrefs::SetString(kRecordKeyPrefix + std::to_string(world), text + RecordCheck(text));
        return PlayerPrefs::Save();
    }
    const auto read = ProgressFile().Read();
    if (!GlobalHelper::run.unhashedProgress && !read.ok() && read.status != SafeFile::ReadStatus::Missing) {
        // Writing our one record over what we cannot read would lose every other world.
        LogError("Could not write the progress of world " + std::to_string(world) + " to " + run.levelDataPath +
                 ": " + read.error);
        return false;
    }
    // Waiting progress is newer than the file, so it is the base when present; starting from the
    // file would lose the earlier waiting records. A missing file counts as empty content.
    std::string content = LevelDataFile::WithSlot(
        GlobalHelper::run.unhashedProgress ? *GlobalHelper::run.unhashedProgress : read.ok() ? read.content : std::string(), world, text);
    // Without a digest the new content waits in memory: a file on disk that disagrees with its digest
    // is thrown away at the next start.
    if (!rehash) {
        GlobalHelper::run.unhashedProgress = std::move(content);
        return true;
    }
    return CommitProgress(std::move(content));
}

// Commits the waiting progress if there is some. Otherwise it signs what the file holds now,
// whatever the old digest said.
bool GlobalHelper::UpdateLevelDataHash() {
    auto content = CurrentProgress();
    if (!content) {
        LogError("Could not read " + run.levelDataPath + " to update its digest");
        return false;
    }
    return CommitProgress(std::move(*content));
}

// Takes the content of the whole file, not one slot. The digest covers the pack id as well, so
// progress saved under one pack does not match under another. The content comes by value, so
// clearing unhashedProgress cannot touch it.
bool GlobalHelper::CommitProgress(std::string content) {
    GlobalHelper::run.unhashedProgress.reset();
    // The digest and the file go to the disk as one commit: both are written and synced, then the
    // preferences (holding the digest) replace theirs, then the file. A crash between the two
    // renames leaves the file's synced copy, which the next start recognises by the digest.
    PlayerPrefs::SetString(kHashKey, Md5Hex(GlobalGameHelper::run.packId + content));
    return PlayerPrefs::SaveWith({ProgressFile().Replacement(std::move(content))});
}

// Compares the stored digest with both the staged copy and the current file. If only the staged
// copy matches, the preferences were replaced but the file was not, and publishing the copy
// completes the save. Otherwise the copy is removed: the current file already matches, or the
// digest never belonged to the copy.
void GlobalHelper::FinishInterruptedSave() {
    const LevelDataFile file = ProgressFile();
    const std::string temp = SafeFile::TempName(file.name());
    if (SaveWriter::Shared().Pending(file.folder(), file.name())) return;  // ours, still being written
    if (!SafeFile::Exists(file.folder(), temp)) return;
    const std::string stored = PlayerPrefs::GetString(kHashKey, "");
    const auto staged = SafeFile::Read(file.folder(), temp, LevelDataFile::kMaxBytes);
    const auto current = SafeFile::Read(file.folder(), file.name(), LevelDataFile::kMaxBytes);
    auto matches = [&](const SafeFile::ReadResult& r) {
        // With no stored digest nothing can match, so a staged copy is never published on a guess.
        return r.ok() && !stored.empty() && Md5Hex(GlobalGameHelper::run.packId + r.content) == stored;
    };
    if (matches(staged) && !matches(current)) {
        if (auto error = SafeFile::Publish(file.folder(), file.name())) {
            LogError("Could not finish the last save of " + run.levelDataPath + ": " + *error);
            return;
        }
        // The rename itself lasts through a power loss only once the folder is synced.
        SafeFile::SyncFolder(file.folder());
        Log("Finished the save of " + run.levelDataPath + " that the last run was stopped in");
        return;
    }
    SafeFile::Remove(file.folder(), temp);  // a save that never reached its digest
}

// The order matters: waiting progress is cleared so the check looks at the disk, and the
// interrupted save is settled before the read, since a file not yet replaced would fail against
// the new digest and be wiped.
void GlobalHelper::PrepareLevelData() {
    const LevelDataFile file = ProgressFile();
    GlobalHelper::run.unhashedProgress.reset();
    FinishInterruptedSave();
    const auto read = file.Read();
    if (read.ok()) {
        CheckLevelData(true);
        return;
    }
    if (read.status != SafeFile::ReadStatus::Missing) {
        // A link, a FIFO, a device, a folder or a huge file in its place: keep it aside, start afresh.
        std::string why;
        if (auto aside = SafeFile::MoveAside(file.folder(), file.name(), &why)) {
            LogWarning("The progress file " + run.levelDataPath + " cannot be used (" + read.error + "); moved it to " +
                       file.folder() + "/" + *aside + " and every world starts again at level 1");
        } else {
            LogError("The progress file " + run.levelDataPath + " cannot be used (" + read.error +
                     ") nor moved aside (" + why + ")");
            // Nothing is submitted here, so what could be neither read nor moved stays untouched.
            return;
        }
    }
    // No digest goes with the empty file. Until the first commit a later start may find a mismatch
    // again, which is harmless because there is no text to lose.
    if (!SaveWriter::Shared().Submit(SaveJob{{file.Replacement("")}, {}}))
        LogError("Could not create the progress file " + run.levelDataPath);
}

// True means the progress matched its digest as found; a successful wipe still returns false. With
// wipe false nothing is changed. Records waiting without a digest are checked too, and normally
// fail until they are committed.
bool GlobalHelper::CheckLevelData(bool wipe) {
    const LevelDataFile file = ProgressFile();
    const auto text = CurrentProgress();
    if (!text) {
        LogError("Could not read the progress file " + run.levelDataPath);
        return false;
    }
    const std::string computed = Md5Hex(GlobalGameHelper::run.packId + *text);
    if (computed == PlayerPrefs::GetString(kHashKey, "")) return true;
    if (!wipe) return false;
    GlobalHelper::run.unhashedProgress.reset();
    // An empty file has nothing to preserve, so it skips the copy and its warning.
    if (!text->empty()) {
        // Kept aside, never just emptied: a changed pack or a lost digest should not cost the
        // player what they had.
        std::string why;
        const auto aside = SafeFile::CopyAside(file.folder(), file.name(), *text, &why);
        if (!aside) {
            LogError("The progress file " + run.levelDataPath + " does not match its digest and could not be kept aside (" +
                     why + "); leaving it as it is");
            return false;
        }
        LogWarning("The progress file " + run.levelDataPath + " does not match its digest; kept it as " + file.folder() +
                   "/" + *aside + " and every world starts again at level 1");
    }
    if (!SaveWriter::Shared().Submit(SaveJob{{file.Replacement("")}, {}}))
        LogError("Could not empty the progress file " + run.levelDataPath);
    return false;
}

// --- hashes and seeded numbers ---

std::string GlobalHelper::RecordCheck(std::string_view text) {
    std::string salted(text);
    salted += run.recordSalt;
    return std::to_string(HashText(salted)).substr(0, 3);
}

uint32_t GlobalHelper::HashText(std::string_view text) {
    return Hasher().HashText(text);
}

std::string GlobalHelper::Md5Hex(std::string_view text) {
    return Qent::Md5Hex(text);
}

// Picks a whole number from a to b, both included and in either order; the same seed and arguments
// give the same result. For 1, 3 and steps 10 the span is 3 and n is 30, so r is 0..29, q is
// 0..2.9 and the result 1, 2 or 3, with ten values of r for each.
int GlobalHelper::SeededRangeInt(std::string_view seed, int a, int b, int steps) {
    if (a == b) return b;
    const int low = std::min(a, b);
    // Widened before subtracting, since b - a can overflow an int.
    const int64_t span = std::abs(static_cast<int64_t>(b) - a) + 1;
    const int32_t n = static_cast<int32_t>(span * steps);
    if (n <= 0) return low;  // no steps: nothing to draw from
    const uint64_t r = static_cast<uint64_t>(HashText(seed)) % static_cast<uint64_t>(n);
    const float q = static_cast<float>(r) / static_cast<float>(steps);
    return low + static_cast<int>(std::floor(q));
}

// Draws in steps of 1/steps from the lower bound; the upper one is not included. For 0, 2 and
// steps 10, n is 20 and results run from 0 to 1.9. A product below 1, or NaN, gives the lower
// bound.
float GlobalHelper::SeededRangeFloat(std::string_view seed, float a, float b, int steps) {
    if (a == b) return a;
    const float low = std::min(a, b);
    const float d = std::fabs(b - a);
    const float product = static_cast<float>(steps) * d;
    // Out-of-range products (huge ranges) would be undefined as a conversion; they draw nothing.
    if (!(product >= 1.0f && product < 2147483648.0f)) return low;
    const int32_t n = static_cast<int32_t>(product);
    const uint64_t r = static_cast<uint64_t>(HashText(seed)) % static_cast<uint64_t>(n);
    return low + static_cast<float>(r) / static_cast<float>(steps);
}

// --- small helpers ---

std::vector<std::string_view> GlobalHelper::SplitCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    while (true) {
        const auto comma = text.find(',');
        parts.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) return parts;
        text = text.substr(comma + 1);
    }
}

// The whole text has to be a number that fits: "", " 5", "+5" and "12x" fail. For "12x" out has
// already become 12, so use it only when this returns true.
bool GlobalHelper::ParseWholeNumber(std::string_view text, int32_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool GlobalHelper::IsApplePlatform() {
    return Application::platform() == RuntimePlatform::IPhone;
}

// Follows the device clock, which can be set back or forward, so differences between two calls may
// be negative.
int64_t GlobalHelper::UnixSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// For a positive period the result lies in 0..period, so -1 with period 5 gives 4. Mode -1 moves a
// result above zero one period down, turning that 4 into -1, while 0 stays 0.
float GlobalHelper::WrapValue(float value, float period, int mode) {
    if (period == 0.0f) return value;
    float r = value - std::floor(value / period) * period;
    if (mode == -1 && r > 0) r -= period;
    if (mode == 1 && r < 0) r += period;
    return r;
}

// Draws without repeats from min..max, both included; asking for more than the range holds returns
// all of it in random order.
std::vector<int> GlobalHelper::PickDistinctRandom(int min, int max, int count) {
    const int n = max - min + 1;
    if (n <= 0 || count <= 0) return {};
    std::vector<int> pool(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) pool[static_cast<size_t>(i)] = min + i;
    const int take = std::min(count, n);
    std::vector<int> result;
    result.reserve(static_cast<size_t>(take));
    for (int j = 0; j < take; ++j) {
        const int i = Random::Range(0, n - j);
        result.push_back(pool[static_cast<size_t>(i)]);
        // The last unused entry fills the gap and the next draw is one shorter. From {1,2,3,4},
        // drawing index 1 takes 2 and leaves {1,4,3} for the next round.
        pool[static_cast<size_t>(i)] = pool[static_cast<size_t>(n - j - 1)];
    }
    return result;
}

int GlobalHelper::RandomRangeExcept(int current, int max, int min) {
    if (current < min) return Random::Range(min, max + 1);
    // Draws from min..max-1 and lets max stand in for current, which avoids redrawing. With 1..4
    // and current 2, the draws 1, 2, 3 become 1, 4, 3, equally likely. A range of one value
    // returns that value even if it is current.
    const int r = max <= min ? min : Random::Range(min, max);
    return r == current ? max : r;
}

// Copies the list, not the objects: changing the returned vector leaves the original alone, but
// both refer to the same GameObjects.
std::vector<Ref<GameObject>> GlobalHelper::CopyObjectList(const std::vector<Ref<GameObject>>& list) {
    return list;
}

}  // namespace QentGame
