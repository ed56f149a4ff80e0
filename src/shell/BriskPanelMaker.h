#pragma once
// A long vertical list shown as a strip of cells the player drags. Only a small window of cells
// around the one in view is alive: missing cells are made from cellTemplate (one object a frame,
// named by their index) and handed to the owner's fill callback; cells leaving the window go.
// The panel does not know what its items are.
#include <array>
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"

namespace QentGame {

class BriskPanelMaker : public Qent::Component {
public:
    // The cell under content, and its twin under overlayContent (empty without an overlay).
    using CellObjects = std::array<Qent::Ref<Qent::GameObject>, 2>;
    using CellCallback = std::function<void(int cell, const CellObjects& objects)>;

    // Scene settings.
    Qent::Ref<Qent::GameObject> viewport{nullptr};
    Qent::Ref<Qent::GameObject> content{nullptr};
    Qent::Ref<Qent::GameObject> overlayContent{nullptr};
    Qent::Ref<Qent::GameObject> background{nullptr};
    Qent::Color backgroundColor = Qent::Color::white;
    Qent::TemplatePtr cellTemplate;  // may hold a child "Loading", removed after loadingDelay
    int direction = -1;              // below 0: the list runs downward; 0 becomes 1 when built
    int firstIndex = 0;
    int lastIndex = 0;  // inclusive
    int startIndex = 0;
    int itemsPerRow = 4;
    int windowRadius = 2;
    float cellWidth = 1024.0f;
    float cellHeight = 1000.0f;
    Qent::Vector2 cellOffset{512.0f, 0.0f};
    float viewportHeight = 0.0f;  // below 1: the reference height minus viewportMargin
    float viewportMargin = 200.0f;
    bool inputEnabled = false;
    float dragFactor = 50.0f;
    float inertiaStart = 10.0f;
    float inertiaDecay = 15.0f;
    float loadingDelay = 0.0f;
    CellCallback onCellCreated = [](int, const CellObjects&) {};

    // Layout state.
    std::vector<Qent::Ref<Qent::GameObject>> cells;  // under content, in creation order
    int rowCount = 1;
    float position = 0.0f;  // anchored y of content (and overlayContent)
    float edgeA = 0.0f;
    float edgeB = 0.0f;
    float inertia = 0.0f;  // glide speed left, position units a frame
    float inertiaSign = 1.0f;

    void Build();
    void Clear();
    void ScrollBy(float delta);

    // Cells for a number of items and the cell an item sits in (both computed in floating point).
    static int RowCount(int firstIndex, int lastIndex, int itemsPerRow);
    static int StartCell(int startIndex, int firstIndex, int itemsPerRow);

    void Update() override;

private:
    void RefreshCells(int index);
    Qent::Routine CreateCell(int cell);
    void MoveContent();
    float ViewportHeight() const;
};

}  // namespace QentGame
