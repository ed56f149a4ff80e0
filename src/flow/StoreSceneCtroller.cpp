#include "flow/StoreSceneCtroller.h"

#include <string>

#include "flow/BtnManager.h"
#include "platform/core/Format.h"
#include "platform/engine/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ClaimInstance.h"
#include "shell/GlobalGameHelper.h"
#include "shell/GlobalHelper.h"
#include "shell/GlobalMarketHelper.h"
#include "shell/PrefKeys.h"
#include "shell/ScreenNotice.h"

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
    const StoreSceneCtroller* store = Instance.Get();
    if (Text* text = store ? store->coinText.Get() : nullptr) {
        text->text = Format("{0:D4}", GlobalHelper::GetCoins());
    }
}

void StoreSceneCtroller::MarkButtonDone(GameObject* button, bool done) {
    if (!button) return;
    if (auto* dispatcher = button->GetComponent<BtnManager>()) dispatcher->StopPulse();
    Image* image = button->GetComponent<Image>();
    if (!image) return;
    Tween::Kill(image);
    Tween::Fade(image, 1.0f, 0.1f);
    if (!done) return;
    image->sprite = Resources::Load<Sprite>(kDonePicture);
    // The picture shows as it is painted, not tinted by the button's colour.
    image->color = Color(1, 1, 1, image->color.a);
}

bool StoreSceneCtroller::SaveProgress() {
    for (int kind : {0, 1, 2}) GlobalGameHelper::PushRemoteProgress(kind);
    const bool saved = !GlobalMarketHelper::ReadRemote(PrefKeys::kRemoteWorldLevelData).empty();
    ScreenNotice::Show(saved ? "^online_saved" : "^online_save_failed");
    return saved;
}

bool StoreSceneCtroller::LoadProgress() {
    const bool found = RemoteHoldsProgress();
    GlobalGameHelper::MergeRemoteProgress();
    ScreenNotice::Show(found ? "^online_loaded" : "^online_nothing");
    return found;
}

}  // namespace QentGame
