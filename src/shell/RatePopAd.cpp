/*
 * Decides after each result which link pop-ups open, and remembers per entry how often that
 * happened. CheckAndShow works through the instance held in the static reference: it loads an
 * entry's counters, tests them against the entry's limits, calls ShowPopup and writes the counters
 * back. ShowPopup picks the link for the platform and hands it, with a copy of the entry, to the
 * click component on the new pop-up. That component later writes the followed version into the
 * same stored counters.
 */
#include "shell/RatePopAd.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "shell/BriskGlobalConfig.h"
#include "shell/GlobalHelper.h"
#include "shell/RatePopAdClick.h"

using namespace Qent;

namespace QentGame {

namespace {

std::string KeyOf(const RatePopAdConfig& entry) {
    return std::string(RatePopAd::kKeyPrefix) + entry.id;
}

}  // namespace

void RatePopAd::Awake() {
    // The first instance keeps the place; a later one leaves it alone.
    if (!Instance) Instance = Ref<RatePopAd>(this);
}

void RatePopAd::OnDestroy() {
    // Only the registered instance clears the reference, so destroying another one does not stop
    // the scheduling.
    if (Instance.Get() == this) Instance = Ref<RatePopAd>(nullptr);
}

RatePopAdCounters RatePopAd::LoadCounters(const RatePopAdConfig& entry) {
    const std::string text = PlayerPrefs::GetString(KeyOf(entry), "");
    const auto parts = GlobalHelper::SplitCommas(text);
    int32_t values[3] = {0, 0, 0};
    for (size_t i = 0; i < 3 && i < parts.size(); ++i) {
        // A failed parse must not leave a partial number behind, so the position is set back to 0.
        if (!GlobalHelper::ParseWholeNumber(parts[i], values[i])) values[i] = 0;
    }
    return {values[0], values[1], values[2]};
}

std::string RatePopAd::CountersText(const RatePopAdCounters& c) {
    return std::to_string(c.shown) + "," + std::to_string(c.lastPlay) + "," + std::to_string(c.followed) +
           ",";
}

void RatePopAd::SaveCounters(const RatePopAdCounters& counters, const RatePopAdConfig& entry) {
    PlayerPrefs::SetString(KeyOf(entry), CountersText(counters));
    PlayerPrefs::Save();
}

void RatePopAd::CheckAndShow() {
    RatePopAd* scheduler = Instance.Get();
    if (!scheduler || scheduler->configs.empty()) return;
    for (size_t i = 0; i < scheduler->configs.size(); ++i) {
        RatePopAdConfig& entry = scheduler->configs[i];
        if (!entry.enable) continue;
        RatePopAdCounters c = LoadCounters(entry);
        // Followed versions are stored negated: with version 2, a stored -2 ends the entry, while
        // -1 from version 1 lets it be offered again.
        if (c.followed <= -entry.version) {
            entry.enable = false;
            continue;
        }
        // No play counted yet in this run: a daily entry starts its count again.
        if (entry.popDaily && GlobalHelper::run.playsSinceInterstitial == -1) c.shown = 0;
        if (c.shown >= entry.popTriggerTotal) {
            entry.enable = false;
            continue;
        }
        const int p = GlobalHelper::GetPlayTimes();
        // With popTriggerFrom 3, popTriggerFps 5 and no earlier showing, the entry first passes at
        // play count 4; after that showing it waits until 9. A lastPlay of 0 means never shown, so
        // the spacing test is skipped.
        if (p <= entry.popTriggerFrom) continue;
        if (c.lastPlay != 0 && p < entry.popTriggerFps + c.lastPlay) continue;
        scheduler->ShowPopup(static_cast<int>(i));
        c.shown += 1;
        c.lastPlay = p;
        SaveCounters(c, entry);
    }
}

void RatePopAd::ShowPopup(int index) {
    if (index < 0 || index >= static_cast<int>(configs.size())) return;
    RatePopAdConfig& entry = configs[static_cast<size_t>(index)];
    if (!entry.popPrefab) return;
    const BriskGlobalConfig* global = BriskGlobalConfig::Instance.Get();
    // The entry is a reference into configs, so the links filled in here stay for later calls and
    // also reach the pop-up's copy below.
    if (entry.isStoreRate && entry.urls.empty() && global) {
        // Only the links that are configured; a short list must not be read past its end.
        const size_t n = std::min<size_t>(2, global->storeLinks.size());
        entry.urls.assign(global->storeLinks.begin(), global->storeLinks.begin() + static_cast<long>(n));
    }
    if (entry.urls.empty()) return;
    const bool android = Application::platform() == RuntimePlatform::Android;
    // Android takes the second link only when there is one; a single link serves every platform.
    const std::string& link = android && entry.urls.size() >= 2 ? entry.urls[1] : entry.urls[0];
    GameObject* popup = Instantiate(entry.popPrefab);
    RatePopAdClick* click = popup ? popup->GetComponent<RatePopAdClick>() : nullptr;
    if (!click) return;
    click->link = link;
    click->config = entry;
}

}  // namespace QentGame
