#pragma once
// Pays out what a watched rewarded video earned, in the scene that asked for it: the main scene
// continues the lost round, or adds coins or hints; the selection scenes add coins. It sits beside
// GlobalHelper, which keeps the advert bookkeeping and announces each answer.
#include "platform/engine/Component.h"
#include "shell/GlobalHelper.h"

namespace QentGame {

class RewardPayout : public Qent::Component {
public:
    void Awake() override;

    // One answer of a video we asked for; a skipped continue ends in the result.
    static void Pay(RewardPurpose purpose, bool completed);
};

}  // namespace QentGame
