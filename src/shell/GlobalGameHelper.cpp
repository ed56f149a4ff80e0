/*
 * Keeps game-wide values and rules behind static functions, so callers need no object; the
 * component itself wakes once, reads the pack id, measures the screen and counts down the tap
 * cooldown. Progress lives in PlayerPrefs and the world records, with a copy in the remote store.
 * Remote text is parsed and range-checked, then merged so that sticks are united and levels only
 * rise, and pushes to the remote start from the merged or larger value. The camera functions fit
 * the main camera to the screen's shape and return the value they applied.
 */
#include "shell/GlobalGameHelper.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/core/Math.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "shell/BriskGlobalConfig.h"
#include "shell/GlobalHelper.h"
#include "shell/GlobalMarketHelper.h"
#include "shell/HiddenText.h"
#include "shell/ClaimInstance.h"
#include "shell/PrefKeys.h"

using namespace Qent;

namespace QentGame {

namespace {

// The configuration names, enciphered; the pack selector deciphers to the same name as the first.
constexpr std::string_view kFirstNameBlock =
    "646a79e191a522228599ef5caa75d6fd99ca52d2265b2f2524b635847e324bc1"
    "698141530f46ae21ff7429ebf79bbbb7d455ef054db2da6d5da726ca9f0b699f"
    "e0bf6771138679d1031d245a71a7bd75a5fc82543f7cf9a6ad0e9b61cf5a92f7"
    "d4d1d196d2a4de0d958614258fd9920ebd59be5028b95ad341bc17890f0fa29c";
constexpr std::string_view kSecondNameBlock =
    "09e9f86ce3fbdb314ff239f3d385384d820a507127e574a2f820859c34628f8f"
    "c77047632226421cbf019efb278426cc700bbed64481bd875868d3ac828870b0"
    "7742db1c60c7330cfd2af7561ca02d5213e8c3220cf4bb2ef700ad838fb5552d"
    "97c24c9783e5b2ed91035199575488f8595aabc65e43d519095889309554004f";
constexpr std::string_view kPackNameBlock =
    "2f29c2ebc88990b3454064a17c289ebc8748868f0e94b1e72298bebf2ce00592"
    "0f7679b736773ea94865d3c92b7f4521cc852b3de5d061fcf4417fb0ff901d7c"
    "db52aec08f4d55f50bc390bfe6e5290386ee80219ab2d3b35c55c00f3ac19556"
    "1f5f28a25e5d2503f7a50aa090a9603ffe850ac1fb2321134eafa0ab84587e5f";

std::string DecodeName(std::string_view hex) {
    return HiddenText::Decode(*HiddenText::FromHex(hex), true);
}

// A whole number from the remote store, or nothing for empty or foreign text.
std::optional<int> ParseRemoteInt(std::string_view text, std::string_view what) {
    // Empty text is normal for a store never written, so it gives no warning; foreign text does.
    // Both come back as nothing, which lets callers keep the local value.
    if (text.empty()) return std::nullopt;
    int32_t out = 0;
    if (!GlobalHelper::ParseWholeNumber(text, out)) {
        LogWarning("Remote progress: ignored " + std::string(what) + " \"" + std::string(text) + "\"");
        return std::nullopt;
    }
    return out;
}

// A remote world index or level outside what this game can hold is foreign data.
std::optional<int> RemoteInRange(std::optional<int> v, int low, int high, std::string_view what) {
    // An empty optional passes straight through, so text already rejected by the parser is not
    // reported a second time.
    if (v && (*v < low || *v > high)) {
        LogWarning("Remote progress: ignored " + std::string(what) + " " + std::to_string(*v));
        return std::nullopt;
    }
    return v;
}

// Corrects only the value returned; the stored preference stays as it was. A saved 15 with a limit
// of 11 reads as 11, and a missing key reads as 0.
int ClampedSetting(const char* key, int high) {
    const int v = PlayerPrefs::GetInt(key, 0);
    if (v < 0 || v > high) {
        LogWarning("Saved " + std::string(key) + " " + std::to_string(v) + " is outside 0.." +
                   std::to_string(high));
        return std::clamp(v, 0, high);
    }
    return v;
}

// Takes the same flag as CurrentCameraValue, so a value read from one camera field is written back
// to that field.
void ApplyCameraValue(Camera& cam, float value, bool useFieldOfView) {
    if (useFieldOfView) {
        cam.fieldOfView = value;
    } else {
        cam.orthographicSize = value;
    }
}

float CurrentCameraValue(const Camera& cam, bool useFieldOfView) {
    return useFieldOfView ? cam.fieldOfView : cam.orthographicSize;
}

}  // namespace

void GlobalGameHelper::Awake() {
    // A duplicate must stop here: its object has just been destroyed, and run belongs to the live
    // instance.
    if (!ClaimInstance(Instance, this, InstanceLife::kWholeRun)) return;
    // Needs BriskGlobalConfig to be live already; without it the text is empty and the pack id
    // stays empty, since nothing later in this class reads it again.
    run.packId = GetNamedConfigText(PackConfigName());
    if (run.packId.empty()) LogWarning("No level pack id configured; levels use an empty pack id");
    Log("GlobalGameHelper awake");
}

void GlobalGameHelper::Start() {
    if (Instance.Get() == this) MeasureScreen();
}

void GlobalGameHelper::Update() {
    ReclaimInstanceIfEmpty(Instance, this);
    // Drops by one a frame and rests at 0, so a cooldown of 3 is over after three updates.
    if (run.inputCooldown > 0) --run.inputCooldown;
}

void GlobalGameHelper::ResetRunState() {
    // Also clears packId, which is filled again only when a manager wakes.
    run = {};
}

// --- configuration ---

const std::string& GlobalGameHelper::FirstConfigName() {
    // Deciphered on the first call and kept, so later calls return a reference to the same string.
    static const std::string name = DecodeName(kFirstNameBlock);
    return name;
}

const std::string& GlobalGameHelper::SecondConfigName() {
    static const std::string name = DecodeName(kSecondNameBlock);
    return name;
}

const std::string& GlobalGameHelper::PackConfigName() {
    static const std::string name = DecodeName(kPackNameBlock);
    return name;
}

std::string GlobalGameHelper::GetShareText() {
    const BriskGlobalConfig* config = BriskGlobalConfig::Instance.Get();
    return config ? config->GetShareText() : std::string{};
}

std::string GlobalGameHelper::GetStoreLink() {
    const BriskGlobalConfig* config = BriskGlobalConfig::Instance.Get();
    const size_t index = Application::platform() == RuntimePlatform::Android ? 1 : 0;
    // Android uses the second link and other platforms the first, so a list with one entry has no
    // link for Android.
    if (config == nullptr || config->storeLinks.size() <= index) {
        LogWarning("No store link configured for this platform");
        return {};
    }
    return config->storeLinks[index];
}

std::string GlobalGameHelper::GetNamedConfigText(std::string_view name) {
    const BriskGlobalConfig* config = BriskGlobalConfig::Instance.Get();
    if (config == nullptr || name.empty()) return {};
    // The pack name equals the first name, so the pack id is answered here, from namedTextA.
    if (name == FirstConfigName()) return config->namedTextA;
    if (name == SecondConfigName()) return config->namedTextB;
    return {};
}

int GlobalGameHelper::RewardVideoCoins() {
    const BriskGlobalConfig* config = BriskGlobalConfig::Instance.Get();
    return config ? config->rewardVideoCoins : BriskGlobalConfig::kDefaultRewardVideoCoins;
}

// --- prices ---

int GlobalGameHelper::WorldPrice(int n) {
    // n = 3 costs 150; from n = 4 on the price stays at 200.
    return std::min(50 * n, 200);
}

int GlobalGameHelper::StickPrice(int n) {
    // n = 0 costs 50, n = 3 costs 80, and from n = 5 on the price stays at 100.
    return std::min(10 * n + 50, 100);
}

// --- progress ---

std::string GlobalGameHelper::MergeStickLists(const std::string& local, std::string_view remote) {
    // The local list must end with a comma, because new items are appended as "id,". Merging
    // ",0,5,60," into ",0," gives ",0,5,": 0 is present already and 60 is above maxStick.
    std::string merged = local;
    if (remote.empty()) return merged;
    for (std::string_view item : GlobalHelper::SplitCommas(remote)) {
        if (item.empty()) continue;
        if (!RemoteInRange(ParseRemoteInt(item, "stick"), 0, maxStick, "stick")) continue;
        // Both commas belong to the search text; without them stick 1 would be found inside 11 and
        // never added.
        const std::string marked = "," + std::string(item) + ",";
        if (merged.find(marked) == std::string::npos) merged += std::string(item) + ",";
    }
    return merged;
}

void GlobalGameHelper::UnlockStick(int id, std::string& unlockedSticks) {
    unlockedSticks += std::to_string(id) + ",";
    // Stored before the push, because PushRemoteProgress reads the list back from the preference,
    // not from the caller's string.
    PlayerPrefs::SetString(PrefKeys::kStickUnlocked, unlockedSticks);
    PlayerPrefs::Save();
    PushRemoteProgress(0);
}

bool GlobalGameHelper::SaveLevelWon(int world, int level) {
    WorldRecord record = GlobalHelper::GetWorldRecord(world);
    // reachedLevel is the furthest level open to play, one past the furthest won. Winning 7 with 7
    // reached raises it to 8; replaying 3 leaves it alone.
    const bool newLevel = SaturatingAdd(level, 1) > record.reachedLevel;
    if (newLevel) {
        record.reachedLevel = SaturatingAdd(level, 1);
        // Saved with the record below, in the same commit: a crash never keeps one without the other.
        PlayerPrefs::SetInt(PrefKeys::kTotalLevel, SaturatingAdd(PlayerPrefs::GetInt(PrefKeys::kTotalLevel, 0), 1));
    }
    const int next = level + 1 > levelCap ? 1 : level + 1;
    // Attempts restart only when play moves on to the furthest level. After replaying level 3 with
    // 8 reached, next is 4 and the count for level 8 is kept. Winning level 100 stores 101 as
    // reached while next wraps to 1.
    const int attempts = next == record.reachedLevel ? 0 : record.attempts;
    // If the record call returns false, the explicit Save still commits the new total.
    if (!GlobalHelper::SetWorldRecord(world, next, record.reachedLevel, attempts, true)) PlayerPrefs::Save();
    PushRemoteProgress(2);
    return newLevel;
}

int GlobalGameHelper::SavedWorldMax() {
    return ClampedSetting(PrefKeys::kWorldMax, maxWorld);
}

int GlobalGameHelper::SavedWorld() {
    // The limit is itself the clamped WorldMax, so the current world can't lie beyond the highest
    // owned one.
    return ClampedSetting(PrefKeys::kWorld, SavedWorldMax());
}

void GlobalGameHelper::MergeRemoteProgress() {
    const std::string localSticks = PlayerPrefs::GetString(PrefKeys::kStickUnlocked, kDefaultSticks);
    PlayerPrefs::SetString(
        PrefKeys::kStickUnlocked,
        MergeStickLists(localSticks, GlobalMarketHelper::ReadRemote(PrefKeys::kRemoteStickUnlocked)));

    const int localMax = SavedWorldMax();
    const auto remoteMax =
        RemoteInRange(ParseRemoteInt(GlobalMarketHelper::ReadRemote(PrefKeys::kRemoteWorldMax), "WorldMax"),
                      0, maxWorld, "WorldMax");
    // Must be written before SavedWorldMax is read again for the level loop. With local 2 and
    // remote 4, the loop then covers worlds 0 to 4, so the gained worlds get their levels too.
    if (remoteMax && *remoteMax > localMax) PlayerPrefs::SetInt(PrefKeys::kWorldMax, *remoteMax);

    // Every world up to the highest owned one counts its reached level; a remote level only ever
    // raises it. Empty or foreign items leave that world's local level in place.
    const int m = SavedWorldMax();
    const std::string remoteLevels = GlobalMarketHelper::ReadRemote(PrefKeys::kRemoteWorldLevelData);
    const auto items =
        remoteLevels.empty() ? std::vector<std::string_view>{} : GlobalHelper::SplitCommas(remoteLevels);
    int total = 0;
    bool changed = false;
    for (int w = 0; w <= m; ++w) {
        WorldRecord record = GlobalHelper::GetWorldRecord(w);
        // An item's position is its world number, and the remote list may be shorter than the
        // owned worlds.
        if (static_cast<size_t>(w) < items.size() && !items[static_cast<size_t>(w)].empty()) {
            // The upper bound is levelCap + 1, since a world won to its end stores 101.
            const auto level = RemoteInRange(ParseRemoteInt(items[static_cast<size_t>(w)], "level"), 1,
                                             levelCap + 1, "level");
            if (level && *level > record.reachedLevel) {
                record.reachedLevel = *level;
                GlobalHelper::SetWorldRecord(w, record.currentLevel, record.reachedLevel, record.attempts,
                                             false);
                changed = true;
            }
        }
        // A world with level r reached has r - 1 levels won, so reached levels 8, 3 and 1 add up
        // to 7 + 2 + 0 = 9. Summing afresh keeps the total in step with levels taken from the
        // remote.
        total += record.reachedLevel - 1;
    }
    // The total and the raised records reach the disk in one commit.
    PlayerPrefs::SetInt(PrefKeys::kTotalLevel, total);
    // With no record raised the digest update is skipped and Save commits the sticks, WorldMax and
    // total; Save also steps in when the update returns false.
    if (!changed || !GlobalHelper::UpdateLevelDataHash()) PlayerPrefs::Save();
}

// kind chooses what is sent: 0 the sticks, 1 the highest owned world, 2 the reached levels.
void GlobalGameHelper::PushRemoteProgress(int kind) {
    switch (kind) {
        case 0: {
            const std::string local = PlayerPrefs::GetString(PrefKeys::kStickUnlocked, kDefaultSticks);
            // Merges with the remote list first, so sticks bought elsewhere survive the overwrite.
            GlobalMarketHelper::WriteRemote(
                PrefKeys::kRemoteStickUnlocked,
                MergeStickLists(local, GlobalMarketHelper::ReadRemote(PrefKeys::kRemoteStickUnlocked)));
            break;
        }
        case 1: {
            const int local = SavedWorldMax();
            // An empty or unreadable remote value counts as 0, so a local maximum of 1 or more
            // replaces it; an equal or higher remote is left alone.
            const int remote =
                ParseRemoteInt(GlobalMarketHelper::ReadRemote(PrefKeys::kRemoteWorldMax), "WorldMax")
                    .value_or(0);
            if (remote < local)
                GlobalMarketHelper::WriteRemote(PrefKeys::kRemoteWorldMax, std::to_string(local));
            break;
        }
        case 2: {
            // The whole list is overwritten below, so higher remote levels must be taken in first
            // or they would be lost for the owned worlds.
            MergeRemoteProgress();
            std::string levels;
            const int m = SavedWorldMax();
            for (int w = 0; w <= m; ++w)
                levels += std::to_string(GlobalHelper::GetWorldRecord(w).reachedLevel) + ",";
            GlobalMarketHelper::WriteRemote(PrefKeys::kRemoteWorldLevelData, levels);
            break;
        }
        default:
            LogWarning("Unknown remote progress kind " + std::to_string(kind));
    }
}

// --- screen metrics and camera fitting ---

Vector3 GlobalGameHelper::ToReferenceUnits(Vector3 v) {
    // One factor, taken from the width, serves all axes and so keeps proportions: on a screen 2048
    // wide, (1000, 400) becomes (500, 200).
    const float scale = referenceWidth / static_cast<float>(Screen::width());
    return Vector3(v.x * scale, v.y * scale, v.z * scale);
}

Vector3 GlobalGameHelper::GetScaledPointerPosition() {
    return ToReferenceUnits(Input::mousePosition());
}

void GlobalGameHelper::MeasureScreen() {
    const Camera* cam = Camera::main();
    const float w = cam ? static_cast<float>(cam->pixelWidth()) : static_cast<float>(Screen::width());
    const float h = cam ? static_cast<float>(cam->pixelHeight()) : static_cast<float>(Screen::height());
    // A zero width would divide by zero, so the earlier height is kept. A 1080 by 1920 view gives
    // about 1820 reference units.
    if (w > 0) run.referenceHeight = h / w * referenceWidth;
}

void GlobalGameHelper::ResetCameraView(bool setPose) {
    Camera* cam = Camera::main();
    if (!setPose || cam == nullptr) return;
    Transform* t = cam->transform();
    t->SetPosition(Vector3(0, 12, 12));
    const Vector3 e = t->eulerAngles();
    // Turns by the difference from (30, 180, 0), so a camera already at those angles gets a zero
    // turn.
    t->Rotate(Vector3(30 - e.x, 180 - e.y, -e.z), Space::Self);
}

float GlobalGameHelper::ScaleCameraForScreen(float value, bool useFieldOfView) {
    Camera* cam = Camera::main();
    if (cam == nullptr) return value;
    // A value near 0 means "start from the camera's present value". That includes an earlier fit,
    // so repeated calls with 0 scale again each time.
    if (value < 0.001f) value = CurrentCameraValue(*cam, useFieldOfView);
    // A 3:4 portrait screen leaves the value unchanged; at 1080 by 1920, 5 becomes about 6.67. For
    // an orthographic camera this keeps the visible width constant.
    value = value * static_cast<float>(Screen::height()) * 0.75f / static_cast<float>(Screen::width());
    ApplyCameraValue(*cam, value, useFieldOfView);
    return value;
}

float GlobalGameHelper::BlendCameraForAspect(float value, float target, bool useFieldOfView) {
    Camera* cam = Camera::main();
    if (cam == nullptr) return value;
    if (value < 0.001f) value = CurrentCameraValue(*cam, useFieldOfView);
    // Exactly -1 asks for the default target, 1.624 times the starting value.
    if (target == -1.0f) target = value * 1.624f;
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    // Linear in the aspect: 0.75 gives value and about 0.462 gives target. At 1080 by 1920 the
    // aspect is 0.5625, so 5 with the default target 8.12 becomes about 7.03. The blend isn't
    // clamped, so narrower screens go past the target and wider ones fall on the other side of
    // value.
    value = value + (target - value) * (aspect - 0.75f) / -0.28817734f;
    ApplyCameraValue(*cam, value, useFieldOfView);
    return value;
}

}  // namespace QentGame
