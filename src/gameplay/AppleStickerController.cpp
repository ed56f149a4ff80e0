/*
 * Fills the cells of a scrolling panel with sticker models as the panel creates them. Start hands
 * the panel a callback and the last index, then builds it; each new cell comes back through
 * FillStickerPage, which places a grid of holders and puts an animated model copy in each.
 */
#include "gameplay/AppleStickerController.h"

#include "platform/core/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/render/Animator.h"

namespace QentGame {

using namespace Qent;

namespace {

constexpr float kColumnX[AppleStickerController::kColumns] = {-300.0f, 0.0f, 300.0f};
constexpr float kTopMargin = 150.0f;
constexpr float kLinePitch = 333.0f;

}  // namespace

std::string AppleStickerController::ModelPath(int model) {
    return kModelFolder + Format("{0:D2}", model);
}

void AppleStickerController::Start() {
    BriskPanelMaker* panel = stickerPanel.Get();
    if (!panel) return;
    // The callback holds a Ref and checks it on each call, so a panel that outlives this component
    // does not reach a dead object.
    Ref<AppleStickerController> self(this);
    panel->onCellCreated = [self](int cell, const BriskPanelCells::CellObjects& objects) {
        if (AppleStickerController* live = self.Get()) live->FillStickerPage(cell, objects);
    };
    // The callback and the range must be in place before Build starts making cells.
    panel->lastIndex = kLastSticker;
    panel->Build();
}

void AppleStickerController::FillStickerPage(int cellIndex, const BriskPanelCells::CellObjects& cellObjects) {
    GameObject* cell = cellObjects[0].Get();
    const BriskPanelMaker* panel = stickerPanel.Get();
    if (!cell || !panel || !holderTemplate) return;
    const float h = panel->cellHeight;
    for (int j = 0; j < kLines; ++j) {
        const auto model = Resources::Load<const ObjectTemplate>(ModelPath(cellIndex * kLines + j));
        for (int i = 0; i < kColumns; ++i) {
            GameObject* holder = Instantiate(holderTemplate, cell->transform(), false);
            // Lines go down from the cell's top: with a cell height of 1000 they sit at y 850, 517
            // and 184.
            holder->transform()->SetLocalPosition(
                Vector3(kColumnX[i], h - kTopMargin - kLinePitch * static_cast<float>(j), 0.0f));
            // A model the asset set lacks leaves its holder empty.
            if (!model) continue;
            GameObject* copy = Instantiate(model, holder->transform(), false);
            if (auto* animator = copy->GetComponent<Animator>())
                animator->runtimeAnimatorController = stickerAnimations[static_cast<size_t>(i)];
        }
    }
}

}  // namespace QentGame
