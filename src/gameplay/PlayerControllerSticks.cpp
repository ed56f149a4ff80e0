// Stick choice, the hint balance with the hint button's look, and the in-play help of
// PlayerController.
#include "gameplay/PlayerController.h"
#include "gameplay/StickSceneController.h"
#include "platform/core/Format.h"
#include "platform/core/Math.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GlobalHelper.h"
#include "shell/I18N.h"
#include "shell/PrefKeys.h"

namespace QentGame {

namespace {

// Shown while a hint can be used, whether it is free or paid from the balance.
constexpr const char* kHintIconOwned = "Qent/Images/Btn/SpeedFast";
constexpr const char* kHintIconNone = "Qent/Images/Btn/SpeedNormal";

// Finds the icon on the button's "Image" child, not the button's own image; null if the button,
// the child or its image is missing.
Qent::Image* HintImage(const Qent::Ref<Qent::Button>& button) {
    if (!button) return nullptr;
    Qent::Transform* child = button->transform()->Find("Image");
    return child ? child->gameObject()->GetComponent<Qent::Image>() : nullptr;
}

}  // namespace

// Returns the stick for play. A saved choice other than -1 is used directly; -1 walks through a
// shuffled cycle of the unlocked sticks, so one does not come up again before the cycle is used
// up.
int PlayerController::NextStickId() {
    chosenStick = Qent::PlayerPrefs::GetInt(PrefKeys::kStickId, 0);
    if (chosenStick != -1) {
        stickId = chosenStick;
        return stickId;
    }
    if (unlockedSticks.empty()) return stickId;
    const int m = static_cast<int>(unlockedStickList.size());
    // The draw below takes m - 2 entries, so shorter lists have nothing to offer. The saved choice
    // then goes back to stick 0, which also ends the random mode.
    if (m < 3) {
        chosenStick = 0;
        stickId = 0;
        Qent::PlayerPrefs::SetInt(PrefKeys::kStickId, 0);
        Qent::PlayerPrefs::Save();
        return stickId;
    }
    // A cycle of three uses indexes 0, 1 and 2, and the next call draws a new one. The cast to int
    // lets an empty cycle give -1 and so lead to a draw; unsigned arithmetic would wrap around.
    if (stickCycleIndex < 0 || stickCycleIndex >= static_cast<int>(stickCycle.size()) - 1) {
        // Picks positions in unlockedStickList, not stick ids. For m = 5 it asks for three
        // positions, with 1 and 3 as bounds.
        stickCycle = GlobalHelper::PickDistinctRandom(1, m - 2, m - 2);
        stickCycleIndex = 0;
    } else {
        ++stickCycleIndex;
    }
    if (stickCycleIndex < static_cast<int>(stickCycle.size())) {
        const int entry = stickCycle[stickCycleIndex];
        int parsed = 0;
        // An entry that is out of range or not a number leaves the previous stickId in place.
        if (entry >= 0 && entry < m && Qent::ParseInt(unlockedStickList[entry], parsed)) stickId = parsed;
    }
    return stickId;
}

// Swaps the model under the holder, doing nothing if that id is already shown. Without a holder
// shownStickModel_ stays as it was, so a later call can still show the stick.
void PlayerController::ShowStickModel(int id) {
    Qent::Transform* holder = stickModelHolder.Get();
    if (!holder || id == shownStickModel_) return;
    using Model = const Qent::ObjectTemplate;
    auto model = Qent::Resources::Load<Model>(StickSceneController::ModelPath(id));
    // A stick the game has no model for (a hand-edited choice) plays as the first one.
    if (!model) model = Qent::Resources::Load<Model>(StickSceneController::ModelPath(0));
    // Counting down keeps the remaining indexes valid even if a child leaves the list as it is
    // destroyed.
    for (int i = holder->childCount() - 1; i >= 0; --i) Qent::Destroy(holder->GetChild(i)->gameObject());
    if (model) Qent::Instantiate(model, holder, false);
    // Records the requested id even when the first model stands in for it, so the same request
    // does not load again.
    shownStickModel_ = id;
}

// Changes the saved hint balance and redraws it; a negative n spends and 0 only refreshes. The
// balance is stored before RefreshHintButton, which reads it back from the preferences to choose
// the icon.
void PlayerController::AddHints(int n) {
    const int total = Qent::SaturatingAdd(Qent::PlayerPrefs::GetInt(PrefKeys::kHintTotal, 0), n);
    if (n != 0) {
        Qent::PlayerPrefs::SetInt(PrefKeys::kHintTotal, total);
        Qent::PlayerPrefs::Save();
    }
    if (hintCountText) hintCountText->text = std::to_string(total);
    RefreshHintButton();
}

// Hints cost nothing on levels 0 to 4 of world 0.
bool PlayerController::HintIsFree() {
    return run.world == 0 && run.level < 5;
}

void PlayerController::RefreshHintButton() {
    if (Qent::Image* image = HintImage(hintButton)) {
        const bool available = HintIsFree() || Qent::PlayerPrefs::GetInt(PrefKeys::kHintTotal, 0) > 0;
        image->sprite = Qent::Resources::Load<Qent::Sprite>(available ? kHintIconOwned : kHintIconNone);
    }
    ResetHintButtonLook();
}

void PlayerController::ResetHintButtonLook() {
    Qent::Button* button = hintButton.Get();
    if (!button) return;
    if (Qent::Image* image = button->GetComponent<Qent::Image>()) {
        // A tween still running on the image would overwrite the values set below.
        Qent::Tween::Kill(image);
        image->color = Qent::Color(1.0f, 1.0f, 1.0f, 0.2f);
        image->fillAmount = 1.0f;
    }
    button->SetEnabled(true);
}

// Marks the help as active, which lets ApplyFill hide its panel later. Step -1 continues with the
// step after the current one.
void PlayerController::StartHelp(int step) {
    helpActive = true;
    if (step == 0) helpStep = 0;
    ShowHelpStep(step);
}

void PlayerController::ShowHelpStep(int step) {
    if (step == -1) step = helpStep + 1;
    helpStep = step;
    // Only step 0 has a text here; other steps just move the counter.
    if (step == 0 && helpText) {
        helpText->text = I18N::TranslateOrKey("^help_0");
    }
}

}  // namespace QentGame
