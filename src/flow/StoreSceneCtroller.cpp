/*
 * Runs the store screen's coin counter, its finished buttons and its remote save and load. The
 * coin and button helpers are static: AddCoins changes the saved balance first and then redraws
 * through whichever store Instance holds. Saving and loading go through the shared helpers and
 * report only whether a remote copy was seen.
 */
#include "flow/StoreSceneCtroller.h"

#include <string>

#include "platform/core/Format.h"
#include "platform/engine/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "flow/BtnManager.h"
#include "shell/ClaimInstance.h"
#include "shell/GlobalGameHelper.h"
#include "shell/GlobalHelper.h"
#include "shell/GlobalMarketHelper.h"
#include "shell/PrefKeys.h"

namespace QentGame {

using namespace Qent;

namespace {

// True when the remote store holds a copy of the progress (a store that ignores writes never does).
bool RemoteHoldsProgress() {
    for (const char* key :
         {PrefKeys::kRemoteStickUnlocked, PrefKeys::kRemoteWorldMax, PrefKeys::kRemoteWorldLevelData}) {
        if (!GlobalMarketHelper::ReadRemote(key).empty()) return true;
    }
    return false;
}

}  // namespace

void StoreSceneCtroller::Awake() {
    ClaimInstance(Instance, this);
}

void StoreSceneCtroller::Start() {
    GlobalGameHelper::ResetCameraView(true);
    GlobalHelper::HideBanner();
    AddCoins(0);
}

void StoreSceneCtroller::Update() {
    ReclaimInstanceIfEmpty(Instance, this);
}

void StoreSceneCtroller::AddCoins(int amount) {
    GlobalHelper::AddSavedCoins(amount);
    // Without a live store or its text the balance still changes and just the display is skipped.
    const StoreSceneCtroller* store = Instance.Get();
    if (Text* text = store ? store->coinText.Get() : nullptr) {
        // Pads to four digits: 37 shows as 0037, while 12345 keeps all five.
        text->text = Format("{0:D4}", GlobalHelper::GetCoins());
    }
}

void StoreSceneCtroller::MarkButtonDone(GameObject* button, bool done) {
    if (!button) return;
    if (auto* dispatcher = button->GetComponent<BtnManager>()) dispatcher->StopPulse();
    Image* image = button->GetComponent<Image>();
    if (!image) return;
    // Drops a tween still running on the image, so it cannot compete with the fade to full
    // opacity.
    Tween::Kill(image);
    Tween::Fade(image, 1.0f, 0.1f);
    if (done) image->sprite = Resources::Load<Sprite>(kDonePicture);
}

bool StoreSceneCtroller::SaveProgress() {
    for (int kind : {0, 1, 2}) GlobalGameHelper::PushRemoteProgress(kind);
    // Reads the level data back instead of relying on the push, so a store that ignores writes
    // gives false.
    return !GlobalMarketHelper::ReadRemote(PrefKeys::kRemoteWorldLevelData).empty();
}

bool StoreSceneCtroller::LoadProgress() {
    // Checked before the merge, so the answer describes the remote store as it was found.
    const bool found = RemoteHoldsProgress();
    GlobalGameHelper::MergeRemoteProgress();
    return found;
}

}  // namespace QentGame
