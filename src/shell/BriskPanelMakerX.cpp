#include "shell/BriskPanelMakerX.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/BriskPanelMaker.h"

namespace QentGame {

using namespace Qent;

namespace {

void SetAnchoredX(const Ref<GameObject>& object, float x) {
    GameObject* go = object.Get();
    if (auto* rect = go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr) {
        rect->SetAnchoredPosition(Vector2(x, rect->anchoredPosition().y));
    }
}

bool Dragging() {
    if (Input::touchCount() > 0) return Input::GetTouch(0).phase == TouchPhase::Moved;
    return Input::GetMouseButton(0);
}

bool Live(const GameObject* go) {
    return go != nullptr && !IsDestroyed(go);
}

}  // namespace

void BriskPanelMakerX::Build() {
    if (direction == 0) direction = 1;
    if (GameObject* bg = background.Get()) {
        if (auto* image = bg->GetComponent<Image>()) image->color = backgroundColor;
    }
    const float w = cellWidth;
    rowCount = BriskPanelMaker::RowCount(firstIndex, lastIndex, itemsPerRow);
    const int s = BriskPanelMaker::StartCell(startIndex, firstIndex, itemsPerRow);
    if (direction < 0) {
        minPosition = 0.0f;
        maxPosition = w * static_cast<float>(rowCount - 1);
    } else {
        maxPosition = 0.0f;
        minPosition = w * static_cast<float>(1 - rowCount);
    }
    currentIndex = s;
    // Not limited to the range: a start beyond the list shows until the next scroll limits it.
    position = -static_cast<float>(s) * w * Dir();
    MoveContent();
    RefreshCells(s);
}

void BriskPanelMakerX::Clear() {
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
    if (snapToPage) {
        // Halves go to the even page.
        RefreshCells(static_cast<int>(std::nearbyint(position * -Dir() / cellWidth)));
        position = -static_cast<float>(currentIndex) * cellWidth * Dir();
        MoveContent();
    }
    onPageChanged(currentIndex, rowCount);
}

void BriskPanelMakerX::MoveContent() {
    SetAnchoredX(content, position);
    SetAnchoredX(overlayContent, position);
}

void BriskPanelMakerX::RefreshCells(int index) {
    currentIndex = index;
    const int low = std::max(index - windowRadius, 0);
    const int high = std::min(index + windowRadius, rowCount - 1);
    std::vector<bool> present(static_cast<size_t>(std::max(high - low + 1, 0)), false);
    const std::vector<Ref<GameObject>> walk = cells;
    for (const Ref<GameObject>& cell : walk) {
        GameObject* go = cell.Get();
        int cellIndex = -1;
        if (Live(go)) {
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

Routine BriskPanelMakerX::CreateCell(int c) {
    const Vector2 at(static_cast<float>(c) * cellWidth * Dir(), 0.0f);
    const std::array<Ref<GameObject>, 2> parents = {content, overlayContent};
    CellObjects made{Ref<GameObject>(nullptr), Ref<GameObject>(nullptr)};
    for (size_t i = 0; i < parents.size(); ++i) {
        GameObject* parent = parents[i].Get();
        if (!parent) continue;
        if (i > 0 && !Live(made[0].Get())) co_return;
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
        if (GameObject* still = made[i].Get(); Live(still)) {
            if (Transform* loading = still->transform()->Find("Loading"))
                Destroy(loading->gameObject(), loadingDelay);
        }
    }
    if (Live(made[0].Get())) onCellCreated(c, made);
}

void BriskPanelMakerX::Update() {
    if (!inputEnabled) return;
    const bool gliding = inertia > 0.0f;
    if (Dragging()) {
        const float a = Input::GetAxis("Mouse X");
        if (std::fabs(a) > 0.05f) {
            inertia = inertiaStart;
            inertiaSign = a > 0.0f ? 1.0f : -1.0f;
        }
        ScrollBy(a * dragFactor);
    } else if (inertia > 0.0f) {
        inertia -= Time::deltaTime() * inertiaDecay;
        ScrollBy(inertia * inertiaSign);
    }
    if (gliding && inertia <= 0.0f) Snap();
}

}  // namespace QentGame
