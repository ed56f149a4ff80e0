#include "shell/BriskPanelCells.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace QentGame {

using namespace Qent;

namespace {

// How far (in position units: about eight pixels of pointer travel) a press may move the list before
// it counts as a drag and no longer as a tap on the row under it.
constexpr float kClickSlop = 40.0f;

bool Dragging() {
    if (Input::touchCount() > 0) return Input::GetTouch(0).phase == TouchPhase::Moved;
    return Input::GetMouseButton(0);
}

bool Live(const GameObject* go) {
    return go != nullptr && !IsDestroyed(go);
}

void DestroyWithTwin(GameObject* go, const Ref<GameObject>& overlayContent) {
    if (GameObject* overlay = overlayContent.Get()) {
        if (Transform* twin = overlay->transform()->Find(go->name)) Destroy(twin->gameObject());
    }
    Destroy(go);
}

}  // namespace

int BriskPanelCells::RowCount(int first, int last, int perRow) {
    const float per = static_cast<float>(std::max(perRow, 1));
    const int n = static_cast<int>(std::ceil(static_cast<float>(last - first + 1) / per));
    return std::max(n, 1);
}

int BriskPanelCells::StartCell(int start, int first, int perRow) {
    const float per = static_cast<float>(std::max(perRow, 1));
    return std::max(static_cast<int>(std::floor(static_cast<float>(start - first) / per)), 0);
}

void BriskPanelCells::TintBackground() {
    if (GameObject* bg = background.Get()) {
        if (auto* image = bg->GetComponent<Image>()) image->color = backgroundColor;
    }
}

void BriskPanelCells::Clear() {
    for (const Ref<GameObject>& cell : cells) {
        if (GameObject* go = cell.Get()) DestroyWithTwin(go, overlayContent);
    }
    cells.clear();
}

void BriskPanelCells::RefreshWindow(int index) {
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
        if (go) DestroyWithTwin(go, overlayContent);
        cells.erase(std::find(cells.begin(), cells.end(), cell));
    }
    for (int i = low; i <= high; ++i) {
        if (!present[static_cast<size_t>(i - low)]) StartRoutine(CreateCell(i));
    }
}

Routine BriskPanelCells::CreateCell(int c) {
    const Vector2 at = CellPosition(c);
    const std::array<Ref<GameObject>, 2> parents = {content, overlayContent};
    CellObjects made{Ref<GameObject>(nullptr), Ref<GameObject>(nullptr)};
    for (size_t i = 0; i < parents.size(); ++i) {
        GameObject* parent = parents[i].Get();
        if (!parent) continue;
        // Once the cell itself is gone (cleared or scrolled away) its twin is not wanted either.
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

void BriskPanelCells::ReadDrag(const char* axis) {
    if (Dragging()) {
        const float a = Input::GetAxis(axis);
        if (std::fabs(a) > 0.05f) {
            inertia = inertiaStart;
            inertiaSign = a > 0.0f ? 1.0f : -1.0f;
        }
        ScrollBy(a * dragFactor);
        // A drag is never a tap: once the list has moved under the finger, the release must not
        // press the row it ends on (or the one it started on).
        const bool wasTap = dragTravel_ <= kClickSlop;
        dragTravel_ += std::fabs(a * dragFactor);
        if (wasTap && dragTravel_ > kClickSlop) EventSystem::CancelClick();
        return;
    }
    dragTravel_ = 0.0f;
    if (inertia > 0.0f) {
        // The glide step is per frame; only its decay follows the clock.
        inertia -= Time::deltaTime() * inertiaDecay;
        ScrollBy(inertia * inertiaSign);
    }
}

}  // namespace QentGame
