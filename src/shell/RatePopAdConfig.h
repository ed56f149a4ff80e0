#pragma once
// One link pop-up the scheduler may open: a request to rate the game or a pop-up for another title.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Template.h"

namespace QentGame {

struct RatePopAdConfig {
    std::string id;                 // key part of the stored counters
    Qent::TemplatePtr popPrefab;    // its root carries a RatePopAdClick
    bool isStoreRate = false;       // without urls, the game's store links
    std::vector<std::string> urls;  // 0: every platform but Android, 1: Android
    int32_t popTriggerTotal = 0;    // showings allowed
    int32_t popTriggerFrom = 0;     // offered only above this play count
    int32_t popTriggerFps = 0;      // plays between two showings
    bool popDaily = false;          // the shown counter restarts with each run of the app
    bool enable = true;             // cleared in memory once the entry is finished
    int32_t version = 1;            // a new number offers the pop-up again
};

// The stored counters of an entry: times shown, play count when last shown (0 never), minus the
// version whose link was followed (0 none).
struct RatePopAdCounters {
    int32_t shown = 0;
    int32_t lastPlay = 0;
    int32_t followed = 0;
};

}  // namespace QentGame
