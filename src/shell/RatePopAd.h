#pragma once
// Schedules the link pop-ups of its list after each result: each entry opens when the player has
// played enough and not too recently, a limited number of times, and a rating entry stops once its
// link was followed for the current version. Counters live in the preference store.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "shell/PrefKeys.h"
#include "shell/RatePopAdConfig.h"

namespace QentGame {

class RatePopAd : public Qent::Component {
public:
    // The first scheduler created.
    static inline Qent::Ref<RatePopAd> Instance{nullptr};
    static constexpr const char* kKeyPrefix = PrefKeys::kRatePopAdDataPrefix;

    std::vector<RatePopAdConfig> configs;  // scene setting

    // After each result, before the play is counted.
    static void CheckAndShow();
    void ShowPopup(int index);
    // Unreadable positions read as 0.
    static RatePopAdCounters LoadCounters(const RatePopAdConfig& entry);
    static void SaveCounters(const RatePopAdCounters& counters, const RatePopAdConfig& entry);
    static std::string CountersText(const RatePopAdCounters& counters);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace QentGame
