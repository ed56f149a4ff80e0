/*
 * Shows a world list and a level list and fills their cells with buttons. Start hooks up the two
 * fill callbacks and builds the world list. BuildList loads the saved progress into the shared run
 * state before it builds, and FillWorldCell and FillLevelCell read that state to decide whether a
 * button is open, can be bought or is locked. SwitchList rebuilds the list it moves to and then
 * slides both lists and their headers, while slidesRunning refuses a second switch. Presses are
 * not handled here: a button only carries an action id and an argument.
 */
#include "gameplay/LevelSceneController.h"

#include <algorithm>
#include <string>

#include "gameplay/PlayServices.h"
#include "gameplay/SelectionScene.h"
#include "platform/core/Format.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ClaimInstance.h"
#include "shell/FlowPort.h"
#include "shell/GlobalGameHelper.h"
#include "shell/GlobalHelper.h"
#include "shell/PrefKeys.h"

namespace QentGame {

using namespace Qent;

namespace {

// An entering panel is placed at 1536 and moved by -1024, so it comes to rest at 512; the leaving
// one moves by the same step from where it stands.
constexpr float kSlideStart = 1536.0f;
constexpr float kSlideStep = -1024.0f;

// The index wraps around, so with six colours index 7 gives colour 1. The empty check also keeps
// the modulo from dividing by zero.
Color PaletteAt(const std::vector<Color>& colors, size_t i) {
    return colors.empty() ? Color::white : colors[i % colors.size()];
}

// A button made from a template under the cell, at a place of the cell.
GameObject* PlaceButton(const TemplatePtr& tpl, GameObject* cell, float x, float y) {
    if (!tpl || !cell) return nullptr;
    GameObject* go = Instantiate(tpl, cell->transform(), false);
    if (auto* rect = dynamic_cast<RectTransform*>(go->transform())) rect->SetAnchoredPosition(Vector2(x, y));
    return go;
}

// A locked button is disabled: it takes no press and carries no action.
void Lock(GameObject* button) {
    // The action is replaced as well as the press disabled, so the template's own action does not
    // stay on a locked button.
    if (auto* dispatcher = button->GetComponent<FlowButton>())
        dispatcher->actionId = LevelAction::kOtherClick;
    if (auto* control = button->GetComponent<Button>()) control->interactable = false;
}

}  // namespace

void LevelSceneController::Awake() {
    if (!ClaimInstance(Instance, this)) return;
    helpShown = PlayerPrefs::GetInt(PrefKeys::kHelpLevelUsed, 0);
}

void LevelSceneController::Start() {
    GlobalGameHelper::ResetCameraView(true);
    PlayServices::HideBanner();
    AddCoins(0);
    if (GameObject* d = dialog.Get()) d->SetActive(false);
    // The callbacks hold a Ref instead of a bare this and look it up at each call, because the
    // list may call them after this controller is gone. They are set before BuildList, so cells
    // made by the build get filled.
    Ref<LevelSceneController> self(this);
    if (BriskPanelMaker* worlds = Panel(0)) {
        worlds->onCellCreated = [self](int cell, const BriskPanelMaker::CellObjects& objects) {
            if (LevelSceneController* live = self.Get()) live->FillWorldCell(cell, objects);
        };
    }
    if (BriskPanelMaker* levels = Panel(1)) {
        levels->onCellCreated = [self](int cell, const BriskPanelMaker::CellObjects& objects) {
            if (LevelSceneController* live = self.Get()) live->FillLevelCell(cell, objects);
        };
    }
    BuildList(0);
    // helpShown stays 0 for this visit, so world 1 blinks during the first visit only.
    if (helpShown == 0) PlayerPrefs::SetInt(PrefKeys::kHelpLevelUsed, 1);
}

// Gives null for an index outside the list as well as for an empty entry, so callers test the
// result once.
BriskPanelMaker* LevelSceneController::Panel(int index) const {
    return index >= 0 && static_cast<size_t>(index) < panels.size() ? panels[static_cast<size_t>(index)].Get()
                                                                    : nullptr;
}

void LevelSceneController::AddCoins(int amount) {
    SelectionScene::AddCoins(amount, coinText);
}

int LevelSceneController::WorldPrice(int w) {
    return GlobalGameHelper::WorldPrice(w);
}

// Loads run for the chosen list even when its panel is missing. A mode other than 0 or 1 changes
// listMode and nothing else.
void LevelSceneController::BuildList(int mode) {
    listMode = mode;
    if (mode == 1) {
        BriskPanelMaker* list = Panel(1);
        if (list) list->Clear();
        WorldRecord r = GlobalHelper::GetWorldRecord(run.world);
        // A damaged record must not open a level beyond the last one.
        r.currentLevel = std::clamp(r.currentLevel, 1, GlobalGameHelper::levelCap);
        // The list stops at the last level, but the record keeps what was reached: a finished world
        // reaches one past the last level, and writing the cap back would make its last level new
        // again at every win.
        run.storedLevelMax = std::max(r.reachedLevel, r.currentLevel);
        r.reachedLevel = std::min(run.storedLevelMax, GlobalGameHelper::levelCap);
        run.level = r.currentLevel;
        run.levelMax = r.reachedLevel;
        run.levelAttempts = r.attempts;
        if (Text* title = titleText.Get()) title->text = Format("{0:D2}-{1:D3}", run.world, run.level);
        if (FlowButton* play = playWorldButton.Get()) play->actionArg = run.world;
        if (!list) return;
        list->lastIndex = std::min(run.levelMax + 1, GlobalGameHelper::levelCap);
        list->startIndex = run.level;
        list->inputEnabled = true;
        list->rowCount = 0;
        list->Build();
    } else if (mode == 0) {
        BriskPanelMaker* list = Panel(0);
        if (list) list->Clear();
        run.world = GlobalGameHelper::SavedWorld();
        run.worldMax = GlobalGameHelper::SavedWorldMax();
        if (!list) return;
        // Goes one world past the owned ones, so that the next world can be offered for sale, but
        // not past the last world.
        list->lastIndex = std::min(run.worldMax + 1, GlobalGameHelper::maxWorld);
        list->startIndex = run.world;
        list->inputEnabled = true;
        list->rowCount = 0;
        list->Build();
    }
}

void LevelSceneController::FillWorldCell(int cellIndex, const BriskPanelMaker::CellObjects& cellObjects) {
    const BriskPanelMaker* list = Panel(0);
    GameObject* cell = cellObjects[0].Get();
    if (!list || !cell || list->itemsPerRow <= 0) return;
    const int n = list->itemsPerRow;
    const float h = list->cellHeight;
    for (int i = 0; i < n; ++i) {
        // Worlds count from 0 here, while levels in FillLevelCell count from 1. With six to a row,
        // cell 1 and i = 2 give world 8, placed in the left column of the cell's second line.
        const int w = cellIndex * n + i;
        if (w > GlobalGameHelper::maxWorld) break;
        const float x = i % 2 == 0 ? -180.0f : 180.0f;
        const float y = h / 2.0f - 180.0f - 350.0f * static_cast<float>(i / 2);
        GameObject* go = PlaceButton(worldButtonTemplate, cell, x, y);
        if (!go) return;
        // Coloured by the place within the cell, not by the world number.
        const Color c = PaletteAt(buttonColors, static_cast<size_t>(i % 6));
        Image* face = go->GetComponent<Image>();
        if (face) face->color = c;
        if (Image* unlocked = SelectionScene::ChildComponent<Image>(go, "Unlocked")) unlocked->color = c;
        if (Text* label = SelectionScene::ChildComponent<Text>(go, "Text")) label->text = Format("{0:D2}", w);
        // Loops without end, as a hint to press world 1 on the first visit.
        if (w == 1 && helpShown == 0 && face) Tween::Fade(face, 0.2f, 0.5f).SetLoops(-1, LoopType::Restart);
        auto* dispatcher = go->GetComponent<FlowButton>();
        // With worldMax at 3, worlds up to 3 are open, 4 carries the buy action and shows its
        // price, and 5 onward are locked.
        if (w > run.worldMax) {
            if (w == run.worldMax + 1) {
                if (dispatcher) {
                    dispatcher->actionId = kBuyWorldAction;
                    dispatcher->actionArg = w;
                }
                SelectionScene::ShowChild(go, "Unlock", Vector3::one);
                if (Text* price = SelectionScene::ChildComponent<Text>(go, "Unlock"))
                    price->text = std::to_string(WorldPrice(w));
            } else {
                Lock(go);
                SelectionScene::ShowChild(go, "Locked", Vector3::one);
            }
        } else {
            if (dispatcher) dispatcher->actionArg = w;
            // Overrides the palette colour on the face only; the "Unlocked" child keeps the colour
            // c it was given above.
            if (w == run.world && face) face->color = currentWorldColor;
            SelectionScene::ShowChild(go, "Unlocked", Vector3::one);
        }
    }
}

void LevelSceneController::FillLevelCell(int cellIndex, const BriskPanelMaker::CellObjects& cellObjects) {
    const BriskPanelMaker* list = Panel(1);
    GameObject* cell = cellObjects[0].Get();
    if (!list || !cell || list->itemsPerRow <= 0) return;
    const int n = list->itemsPerRow;
    const float h = list->cellHeight;
    for (int i = 0; i < n; ++i) {
        // With 20 to a row, cell 1 and i = 5 give level 26, which sits in line k = 1, second from
        // the left, at x = -90.
        const int l = cellIndex * n + 1 + i;
        if (l > GlobalGameHelper::levelCap) break;
        const int k = i / 4;
        const float x = static_cast<float>(i % 4) * 180.0f - 270.0f;
        const float y = h / 2.0f - 130.0f - 180.0f * static_cast<float>(k);
        GameObject* go = PlaceButton(levelButtonTemplate, cell, x, y);
        if (!go) return;
        Image* face = go->GetComponent<Image>();
        // One colour for each line of four buttons, unlike the world list, which colours button by
        // button.
        if (face) face->color = PaletteAt(buttonColors, static_cast<size_t>(k));
        if (l > run.levelMax) {
            Lock(go);
            SelectionScene::ShowChild(go, "Text", Vector3::zero);
            SelectionScene::ShowChild(go, "Locked", Vector3(1, 1, 0));
        } else {
            if (auto* dispatcher = go->GetComponent<FlowButton>()) dispatcher->actionArg = l;
            if (Text* label = SelectionScene::ChildComponent<Text>(go, "Text"))
                label->text = std::to_string(l);
            if (l == run.level && face) face->color = currentLevelColor;
        }
    }
}

void LevelSceneController::SwitchList(int mode) {
    // A switch during a running one is refused, since both would move the same panels from
    // positions that are still changing.
    if (slidesRunning > 0 || (mode != 0 && mode != 1)) return;
    slidesRunning = 2;
    if (mode == 1) {
        // Must come before BuildList(1), which reads the record of run.world.
        run.world = GlobalGameHelper::SavedWorld();
        BuildList(1);
        // Only the list being shown may take input, and BuildList enables input for the list it
        // builds, so the other one is turned off here.
        if (BriskPanelMaker* worlds = Panel(0)) worlds->inputEnabled = false;
    } else {
        if (BriskPanelMaker* worlds = Panel(0)) worlds->inputEnabled = true;
        if (BriskPanelMaker* levels = Panel(1)) levels->inputEnabled = false;
        run.world = GlobalGameHelper::SavedWorld();
        BuildList(0);
    }
    listMode = mode;
    for (int index : {mode, 1 - mode}) {
        const bool show = index == mode;
        const BriskPanelMaker* list = Panel(index);
        Slide(list ? list->viewport.Get() : nullptr, show);
        const size_t at = static_cast<size_t>(index);
        Slide(at < panelHeaders.size() ? panelHeaders[at].Get() : nullptr, show);
    }
    if (Image* bg = background.Get()) {
        // An earlier colour change must not keep writing over the new one.
        Tween::Kill(bg);
        if (const BriskPanelMaker* shown = Panel(mode)) Tween::ColorTo(bg, shown->backgroundColor, 0.0f);
    }
}

void LevelSceneController::Slide(GameObject* go, bool show) {
    if (!go) return;
    Transform* t = go->transform();
    // The move below is relative, so an unfinished one has to be stopped first or the two shifts
    // would mix.
    Tween::Kill(t);
    if (show) {
        // Only the entering object is placed; the leaving one starts from its current position.
        if (auto* rect = dynamic_cast<RectTransform*>(t)) rect->SetAnchoredPosition(Vector2(kSlideStart, 0));
    }
    Ref<LevelSceneController> self(this);
    Tween::LocalMoveX(t, kSlideStep, 0.0f).SetRelative().OnComplete([self] {
        if (LevelSceneController* live = self.Get()) live->OnSlideDone();
    });
}

void LevelSceneController::OnSlideDone() {
    // Two lists and two headers can report up to four times against a count of 2, so the floor
    // keeps the count from going negative and blocking nothing by mistake later.
    slidesRunning = std::max(0, slidesRunning - 1);
}

void LevelSceneController::OpenDialog(int page) {
    SelectionScene::OpenDialog(dialog, dialogPages, page);
}

void LevelSceneController::CloseDialog() {
    if (GameObject* d = dialog.Get()) d->SetActive(false);
}

}  // namespace QentGame
