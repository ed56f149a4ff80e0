#include "shell/BriskPanelMaker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/GlobalGameHelper.h"

namespace QentGame {

using namespace Qent;

namespace {

RectTransform* RectOf(const Ref<GameObject>& object) {
    GameObject* go = object.Get();
    return go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
}

void SetAnchoredY(const Ref<GameObject>& object, float y) {
    if (RectTransform* rect = RectOf(object)) {
        rect->SetAnchoredPosition(Vector2(rect->anchoredPosition().x, y));
    }
}

bool Dragging() {
    if (Input::touchCount() > 0) return Input::GetTouch(0).phase == TouchPhase::Moved;
    return Input::GetMouseButton(0);
}

}  // namespace

int BriskPanelMaker::RowCount(int first, int last, int perRow) {
    const float per = static_cast<float>(std::max(perRow, 1));
    const int n = static_cast<int>(std::ceil(static_cast<float>(last - first + 1) / per));
    return std::max(n, 1);
}

int BriskPanelMaker::StartCell(int start, int first, int perRow) {
    const float per = static_cast<float>(std::max(perRow, 1));
    return std::max(static_cast<int>(std::floor(static_cast<float>(start - first) / per)), 0);
}

float BriskPanelMaker::ViewportHeight() const {
    return viewportHeight < 1.0f ? GlobalGameHelper::referenceHeight - viewportMargin : viewportHeight;
}

void BriskPanelMaker::Build() {
    if (direction == 0) direction = 1;
    if (GameObject* bg = background.Get()) {
        if (auto* image = bg->GetComponent<Image>()) image->color = backgroundColor;
    }
    const float vp = ViewportHeight();
    const float h = cellHeight;
    rowCount = RowCount(firstIndex, lastIndex, itemsPerRow);
    const int s = StartCell(startIndex, firstIndex, itemsPerRow);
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
    RefreshCells(s);
}

void BriskPanelMaker::Clear() {
    for (const Ref<GameObject>& cell : cells) {
        GameObject* go = cell.Get();
        if (!go) continue;
        if (GameObject* overlay = overlayContent.Get()) {
            if (Transform* twin = overlay->transform()->Find(go->name)) Destroy(twin->gameObject());
        }
        Destroy(go);
    }
    cells.clear();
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
    RefreshCells(static_cast<int>(std::floor(position * -dir / cellHeight)));
}

void BriskPanelMaker::MoveContent() {
    SetAnchoredY(content, position);
    SetAnchoredY(overlayContent, position);
}

void BriskPanelMaker::RefreshCells(int index) {
    const int low = std::max(index - windowRadius, 0);
    const int high = std::min(index + windowRadius, rowCount - 1);
    std::vector<bool> present(static_cast<size_t>(std::max(high - low + 1, 0)), false);
    const std::vector<Ref<GameObject>> walk = cells;
    for (const Ref<GameObject>& cell : walk) {
        GameObject* go = cell.Get();
        int cellIndex = -1;
        if (go && !IsDestroyed(go)) {
            for (int i = low; i <= high; ++i) {
                if (go->name == std::to_string(i)) cellIndex = i;
            }
        }
        if (cellIndex >= 0) {
            present[static_cast<size_t>(cellIndex - low)] = true;
            continue;
        }
        if (go) {
            if (GameObject* overlay = overlayContent.Get()) {
                if (Transform* twin = overlay->transform()->Find(go->name)) Destroy(twin->gameObject());
            }
            Destroy(go);
        }
        cells.erase(std::find(cells.begin(), cells.end(), cell));
    }
    for (int i = low; i <= high; ++i) {
        if (!present[static_cast<size_t>(i - low)]) StartRoutine(CreateCell(i));
    }
}

Routine BriskPanelMaker::CreateCell(int c) {
    Vector2 at;
    at.x = cellOffset.x;
    at.y = cellOffset.y + (direction < 0 ? edgeB - static_cast<float>(c) * cellHeight
                                         : edgeA + static_cast<float>(c) * cellHeight);
    const std::array<Ref<GameObject>, 2> parents = {content, overlayContent};
    CellObjects made{Ref<GameObject>(nullptr), Ref<GameObject>(nullptr)};
    for (size_t i = 0; i < parents.size(); ++i) {
        GameObject* parent = parents[i].Get();
        if (!parent) continue;
        // Once the cell itself is gone (cleared or scrolled away) its twin is not wanted either.
        if (i > 0 && IsDestroyed(made[0].Get())) co_return;
        GameObject* go = cellTemplate ? Instantiate(cellTemplate, parent->transform(), false)
                                      : GameObject::CreateUI("Cell", parent->transform());
        go->name = std::to_string(c);
        if (auto* rect = dynamic_cast<RectTransform*>(go->transform())) {
            rect->SetAnchoredPosition(at);
            rect->SetSize(Vector2(cellWidth, cellHeight));
        }
        made[i] = Ref<GameObject>(go);
        if (i == 0) cells.push_back(made[i]);
        co_await NextFrame{};
        if (GameObject* still = made[i].Get(); still && !IsDestroyed(still)) {
            if (Transform* loading = still->transform()->Find("Loading"))
                Destroy(loading->gameObject(), loadingDelay);
        }
    }
    if (GameObject* cell = made[0].Get(); cell && !IsDestroyed(cell)) onCellCreated(c, made);
}

void BriskPanelMaker::Update() {
    if (!inputEnabled) return;
    if (Dragging()) {
        const float a = Input::GetAxis("Mouse Y");
        if (std::fabs(a) > 0.05f) {
            inertia = inertiaStart;
            inertiaSign = a > 0.0f ? 1.0f : -1.0f;
        }
        ScrollBy(a * dragFactor);
    } else if (inertia > 0.0f) {
        inertia -= Time::deltaTime() * inertiaDecay;
        ScrollBy(inertia * inertiaSign);
    }
}

}  // namespace QentGame
