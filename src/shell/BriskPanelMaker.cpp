/*
 * Places a vertical strip of cells and scrolls it by giving two content objects the same anchored
 * y. Build must run first, because it derives the row count, edges and opening position that
 * ScrollBy and CellPosition rely on. ScrollBy then limits position, moves the content and
 * refreshes the window of cells around the new index. A negative direction mirrors the arithmetic:
 * cells run down from edgeB and position grows along the list.
 */
#include "shell/BriskPanelMaker.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "shell/GlobalGameHelper.h"

namespace QentGame {

using namespace Qent;

namespace {

void SetAnchoredY(const Ref<GameObject>& object, float y) {
    GameObject* go = object.Get();
    if (auto* rect = go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr) {
        rect->SetAnchoredPosition(Vector2(rect->anchoredPosition().x, y));
    }
}

}  // namespace

float BriskPanelMaker::ViewportHeight() const {
    return viewportHeight < 1.0f ? GlobalGameHelper::run.referenceHeight - viewportMargin : viewportHeight;
}

void BriskPanelMaker::Build() {
    if (direction == 0) direction = 1;
    TintBackground();
    const float vp = ViewportHeight();
    const float h = cellHeight;
    rowCount = RowCount(firstIndex, lastIndex, itemsPerRow);
    const int s = StartCell(startIndex, firstIndex, itemsPerRow);
    // With cellHeight 200, a viewport of 1000 and 10 rows, edgeB is 800 and edgeA is min(1000 -
    // 2000 - 100, -100) = -1100, so Build opens no further than 1100 while ScrollBy allows -100 to
    // 1200.
    if (direction < 0) {
        edgeB = vp - h;
        edgeA = std::min(vp - static_cast<float>(rowCount) * h - 100.0f, -100.0f);
    } else {
        edgeA = std::max(std::min(vp - h, 300.0f), 100.0f);
        edgeB = edgeA + h * static_cast<float>(rowCount - 1) + 100.0f;
    }
    position = static_cast<float>(s) * h * static_cast<float>(-direction);
    if (direction < 0) {
        if (position > -edgeA && rowCount >= 2) position = -edgeA;
    } else {
        const int per = std::max(itemsPerRow, 1);
        if ((startIndex - firstIndex) % per < static_cast<float>(per) / 3.0f) position += 0.3f * h;
        position = std::clamp(position, -edgeB, edgeA);
    }
    MoveContent();
    RefreshWindow(s);
}

void BriskPanelMaker::ScrollBy(float delta) {
    float p = position + delta;
    const float unclamped = p;
    if (direction >= 0) {
        if (p > edgeA) {
            p = edgeA;
        } else if (p < -edgeB) {
            p = -edgeB;
        }
    } else {
        // The list can be pulled 100 units past either end and stays there.
        if (p < -100.0f) {
            p = -100.0f;
        } else if (p > 100.0f - edgeA) {
            p = 100.0f - edgeA;
        }
    }
    if (p != unclamped) inertia = 0.0f;
    position = p;
    MoveContent();
    const float dir = static_cast<float>(direction == 0 ? 1 : direction);
    // floor rather than a plain cast keeps a pull before the first cell at index -1: position -100
    // with direction -1 and cellHeight 200 gives -0.5, which a cast would turn into 0.
    RefreshWindow(static_cast<int>(std::floor(position * -dir / cellHeight)));
}

Vector2 BriskPanelMaker::CellPosition(int c) const {
    const float y = direction < 0 ? edgeB - static_cast<float>(c) * cellHeight
                                  : edgeA + static_cast<float>(c) * cellHeight;
    return Vector2(cellOffset.x, cellOffset.y + y);
}

void BriskPanelMaker::MoveContent() {
    SetAnchoredY(content, position);
    SetAnchoredY(overlayContent, position);
}

void BriskPanelMaker::Update() {
    if (inputEnabled) ReadDrag("Mouse Y");
}

}  // namespace QentGame
