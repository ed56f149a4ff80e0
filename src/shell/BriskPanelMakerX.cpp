/*
 * Scrolls a horizontal strip of pages and settles it on a whole page when the glide ends. Build
 * sets the range and opening page, and must run before scrolling. ScrollBy limits the position and
 * zeroes inertia at a bound; Update sees inertia run out and calls Snap, which aligns the strip
 * and reports the page.
 */
#include "shell/BriskPanelMakerX.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace QentGame {

using namespace Qent;

namespace {

void SetAnchoredX(const Ref<GameObject>& object, float x) {
    GameObject* go = object.Get();
    if (auto* rect = go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr) {
        rect->SetAnchoredPosition(Vector2(x, rect->anchoredPosition().y));
    }
}

}  // namespace

void BriskPanelMakerX::Build() {
    if (direction == 0) direction = 1;
    TintBackground();
    const float w = cellWidth;
    rowCount = RowCount(firstIndex, lastIndex, itemsPerRow);
    const int s = StartCell(startIndex, firstIndex, itemsPerRow);
    // With 5 pages of width 1000 the range is 0 to 4000 for a negative direction and -4000 to 0
    // otherwise, so page 2 rests at 2000 or -2000.
    if (direction < 0) {
        minPosition = 0.0f;
        maxPosition = w * static_cast<float>(rowCount - 1);
    } else {
        maxPosition = 0.0f;
        minPosition = w * static_cast<float>(1 - rowCount);
    }
    // Not limited to the range: a start beyond the list shows until the next scroll limits it.
    position = -static_cast<float>(s) * w * Dir();
    MoveContent();
    RefreshCells(s);
}

void BriskPanelMakerX::ScrollBy(float delta) {
    float p = position + delta;
    // Reaching a bound exactly also ends the glide, so the panel snaps in that frame.
    if (p <= minPosition) {
        p = minPosition;
        inertia = 0.0f;
    } else if (p >= maxPosition) {
        p = maxPosition;
        inertia = 0.0f;
    }
    position = p;
    MoveContent();
    RefreshCells(static_cast<int>(std::floor(position * -Dir() / cellWidth)));
}

void BriskPanelMakerX::Snap() {
    // While scrolling, currentIndex is the floored page; here it is rounded. At -2600 with width
    // 1000, ScrollBy gives page 2 but this gives 3, and position becomes -3000. The index must be
    // refreshed before position is derived from it.
    if (snapToPage) {
        // Halves go to the even page.
        RefreshCells(static_cast<int>(std::nearbyint(position * -Dir() / cellWidth)));
        position = -static_cast<float>(currentIndex) * cellWidth * Dir();
        MoveContent();
    }
    onPageChanged(currentIndex, rowCount);
}

void BriskPanelMakerX::RefreshCells(int index) {
    currentIndex = index;
    RefreshWindow(index);
}

Vector2 BriskPanelMakerX::CellPosition(int c) const {
    return Vector2(static_cast<float>(c) * cellWidth * Dir(), 0.0f);
}

void BriskPanelMakerX::MoveContent() {
    SetAnchoredX(content, position);
    SetAnchoredX(overlayContent, position);
}

void BriskPanelMakerX::Update() {
    if (!inputEnabled) return;
    // Sampled before ReadDrag, so Snap runs once, on the frame where inertia falls to zero, and
    // not on every idle frame.
    const bool gliding = inertia > 0.0f;
    ReadDrag("Mouse X");
    if (gliding && inertia <= 0.0f) Snap();
}

}  // namespace QentGame
