#pragma once
// Game-wide tunables, set on the component in the intro scene; the constructor holds the defaults.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "shell/BriskLanguageStrings.h"

namespace QentGame {

class BriskGlobalConfig : public Qent::Component {
public:
    static inline Qent::Ref<BriskGlobalConfig> Instance{nullptr};

    std::string namedTextA;  // the two configuration texts behind GetNamedConfigText
    std::string namedTextB;
    int sleepTimeout = -1;  // handed to the screen at start unless 0; -1 keeps the screen awake
    static constexpr int kDefaultRewardVideoCoins = 20;
    int rewardVideoCoins = kDefaultRewardVideoCoins;
    int continueCoins = 20;
    int hintPrice = 10;
    int hintsPerReward = 1;
    int bannerMinPlays = 30;
    int bannerMinPlaysLevelEnd = 15;
    int interstitialEvery = 4;
    std::string shareText;
    std::vector<BriskLanguageStrings> shareTexts;
    std::vector<std::string> storeLinks;  // 0: Apple platforms and others, 1: Android

    // The share text of the current language, else `shareText`.
    std::string GetShareText() const;

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace QentGame
