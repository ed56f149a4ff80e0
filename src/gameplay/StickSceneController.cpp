/*
 * Runs the stick selection: Start reads the saved choice and ownership, then builds a paged list
 * whose callbacks fill cells and react to the settled page. Settling picks the action button and
 * loads the large preview, while cells load their models through routines. Page numbers become
 * stick ids by adding the list's firstIndex. The list may outlast a call, so callbacks and
 * routines check their targets again before use.
 */
#include "gameplay/StickSceneController.h"

#include "gameplay/PlayServices.h"
#include "gameplay/SelectionScene.h"
#include "platform/core/Format.h"
#include "platform/engine/Camera.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/ClaimInstance.h"
#include "shell/GlobalGameHelper.h"
#include "shell/PrefKeys.h"

namespace QentGame {

using namespace Qent;

void StickSceneController::Awake() {
    ClaimInstance(Instance, this);
}

// Takes the shared reference back if it has become empty, for example after another copy that held
// it is gone.
void StickSceneController::Update() {
    if (!Instance) Instance = Ref<StickSceneController>(this);
}

// Ownership and choice must be read before the list is built, since settling compares ids against
// both.
void StickSceneController::Start() {
    GlobalGameHelper::ResetCameraView(false);
    if (Camera* cam = Camera::main()) cam->backgroundColor = cameraColor;
    PlayServices::HideBanner();
    AddCoins(0);
    if (GameObject* d = dialog.Get()) d->SetActive(false);
    unlockedSticks = PlayerPrefs::GetString(PrefKeys::kStickUnlocked, GlobalGameHelper::kDefaultSticks);
    chosenStick = PlayerPrefs::GetInt(PrefKeys::kStickId, 0);
    BriskPanelMakerX* list = stickPanel.Get();
    if (list) {
        // The callbacks capture a Ref and test it on each call instead of holding a bare pointer
        // to the controller.
        Ref<StickSceneController> self(this);
        list->onCellCreated = [self](int cell, const BriskPanelMakerX::CellObjects& objects) {
            if (StickSceneController* live = self.Get()) live->FillStickPage(cell, objects);
        };
        list->lastIndex = GlobalGameHelper::maxStick;
        list->startIndex = chosenStick;
        list->inputEnabled = true;
        list->onPageChanged = [self](int page, int pageCount) {
            if (StickSceneController* live = self.Get()) live->OnStickSettled(page, pageCount);
        };
        // Callbacks and index range are set first so that building can already use them.
        list->Build();
    }
    ShowStickAction(2, false);
    // Settles the starting page by hand, so the button and preview are right before the player
    // scrolls.
    OnStickSettled(list ? list->currentIndex : 0, 0);
}

void StickSceneController::AddCoins(int amount) {
    SelectionScene::AddCoins(amount, coinText);
}

int StickSceneController::StickPrice(int id) {
    return GlobalGameHelper::StickPrice(id);
}

// Id of the settled stick. With a firstIndex of -1, page 0 is id -1, the random stick.
int StickSceneController::CurrentStickId() const {
    const BriskPanelMakerX* list = stickPanel.Get();
    return list ? list->currentIndex + list->firstIndex : 0;
}

bool StickSceneController::Owns(int id) const {
    // The commas on both sides make the match exact: looking for 1 does not hit the 10 in
    // ",0,10,".
    return unlockedSticks.find("," + std::to_string(id) + ",") != std::string::npos;
}

std::string StickSceneController::ModelPath(int id) {
    // Model names count from 1, so id 0 loads the name ending in 1.
    return id < 0 ? std::string(kRandomStickModel) : "3rd/Butterfly/Butterfly_" + Format("{0:D1}", id + 1);
}

// Shows one action button and hides the rest; an index outside the array hides them all.
void StickSceneController::ShowStickAction(int index, bool animate) {
    for (size_t i = 0; i < actionButtons.size(); ++i) {
        Button* button = actionButtons[i].Get();
        if (!button) continue;
        GameObject* go = button->gameObject();
        if (static_cast<int>(i) != index) {
            go->SetActive(false);
            continue;
        }
        go->SetActive(true);
        if (animate) {
            // An earlier tween on the same transform would fight the pop-in from zero.
            Tween::Kill(go->transform());
            go->transform()->SetLocalScale(Vector3::zero);
            Tween::Scale(go->transform(), 1.0f, 0.5f).SetEase(Ease::OutBounce);
        }
    }
}

void StickSceneController::OnStickSettled(int page, int /*pageCount*/) {
    const BriskPanelMakerX* list = stickPanel.Get();
    const int id = page + (list ? list->firstIndex : 0);
    // Starts from chosen or choose; an unowned stick then overrides this with unlock and its
    // price. Negative ids skip that test, so the random stick never has to be bought.
    int state = id == chosenStick ? 2 : 1;
    if (id >= 0 && !Owns(id)) {
        if (Text* price = priceText.Get()) price->text = std::to_string(StickPrice(id));
        state = 0;
    }
    ShowStickAction(state, false);
    // The button is refreshed before this exit, so settling on the same stick after buying or
    // choosing it updates the action without reloading the model.
    if (shownStick == id) return;
    if (GameObject* holder = previewHolder.Get()) {
        Transform* t = holder->transform();
        for (int i = 0; i < t->childCount(); ++i) Destroy(t->GetChild(i)->gameObject());
    }
    StartRoutine(LoadStickModel(id, previewHolder));
    shownStick = id;
}

void StickSceneController::FillStickPage(int cellIndex, const BriskPanelMakerX::CellObjects& cellObjects) {
    StartRoutine(FillStickPageRoutine(cellIndex, cellObjects));
}

// The cell objects are taken by value because the routine goes on after its caller has returned,
// when a reference could be dangling.
Routine StickSceneController::FillStickPageRoutine(int cellIndex, BriskPanelMakerX::CellObjects cellObjects) {
    co_await NextFrame{};
    GameObject* cell = cellObjects[0].Get();
    const BriskPanelMakerX* list = stickPanel.Get();
    // The cell or the list may have gone away during the frame of waiting.
    if (!cell || IsDestroyed(cell) || !list) co_return;
    int n = list->itemsPerRow;
    // Id of the cell's first stick: with firstIndex 0 and three per row, cell 2 starts at 6. If
    // maxStick is 7, the cut below leaves two sticks, 6 and 7.
    const int start = list->firstIndex + n * cellIndex;
    // The last page holds the sticks up to and including the last one.
    if (start + n > GlobalGameHelper::maxStick + 1) n = GlobalGameHelper::maxStick + 1 - start;
    for (int i = 0; i < n; ++i) {
        if (!stickCellTemplate) break;
        GameObject* copy = Instantiate(stickCellTemplate, cell->transform(), false);
        Transform* t = copy->transform();
        // A template without children holds the model itself.
        GameObject* slot = t->childCount() > 0 ? t->GetChild(0)->gameObject() : copy;
        StartRoutine(LoadStickModel(start + i, Ref<GameObject>(slot)));
    }
}

// Puts the stick's model under the holder. If the model cannot be loaded or the holder is gone,
// the place stays empty; unlike ShowStickModel, no other stick stands in.
Routine StickSceneController::LoadStickModel(int id, Ref<GameObject> holder) {
    const TemplatePtr model = Resources::Load<const ObjectTemplate>(ModelPath(id));
    GameObject* parent = holder.Get();
    if (!model || !parent || IsDestroyed(parent)) co_return;
    Instantiate(model, parent->transform(), false);
}

void StickSceneController::OpenDialog(int page) {
    SelectionScene::OpenDialog(dialog, dialogPages, page);
}

// Only hides the dialog; OpenDialog sets the pages again the next time.
void StickSceneController::CloseDialog() {
    if (GameObject* d = dialog.Get()) d->SetActive(false);
}

}  // namespace QentGame
