#include "shell/BriskGlobalManager.h"

#include "platform/core/Log.h"
#include "shell/GlobalGameHelper.h"
#include "shell/ClaimInstance.h"

namespace QentGame {

void BriskGlobalManager::Awake() {
    if (!ClaimInstance(Instance, this, InstanceLife::kWholeRun)) return;
    Qent::Log("BriskGlobalManager awake");
}

// With GlobalGameHelper lowering it too, the cooldown falls by two per frame.
void BriskGlobalManager::Update() {
    if (GlobalGameHelper::run.inputCooldown > 0) --GlobalGameHelper::run.inputCooldown;
}

}  // namespace QentGame
