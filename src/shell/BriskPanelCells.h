#pragma once
// What the vertical and the horizontal scrolling panels share: the scene settings of a strip of
// cells, the small window of live cells around the one at the reference position (missing cells
// made from cellTemplate one object a frame, named by their index and handed to the owner's fill
// callback; cells leaving the window destroyed), and the drag with its glide.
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

class BriskPanelCells : public Qent::Component {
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
    int direction = -1;              // 0 becomes 1 when built
    int firstIndex = 0;
    int lastIndex = 0;  // inclusive
    int startIndex = 0;
    int itemsPerRow = 4;
    int windowRadius = 2;
    float cellWidth;
    float cellHeight;
    bool inputEnabled = false;
    float dragFactor = 50.0f;
    float inertiaStart;
    float inertiaDecay;
    float loadingDelay = 0.0f;
    CellCallback onCellCreated = [](int, const CellObjects&) {};

    // Layout state.
    std::vector<Qent::Ref<Qent::GameObject>> cells;  // under content, in creation order
    int rowCount = 1;
    float position = 0.0f;  // anchored position of content (and overlayContent) along the strip
    float inertia = 0.0f;   // glide speed left, position units a frame
    float inertiaSign = 1.0f;

    void Clear();
    virtual void ScrollBy(float delta) = 0;

    // Cells for a number of items and the cell an item sits in (both computed in floating point).
    static int RowCount(int firstIndex, int lastIndex, int itemsPerRow);
    static int StartCell(int startIndex, int firstIndex, int itemsPerRow);

protected:
    BriskPanelCells(float width, float height, float glideStart, float glideDecay)
        : cellWidth(width), cellHeight(height), inertiaStart(glideStart), inertiaDecay(glideDecay) {}

    void TintBackground();
    // Keeps the cells of index ± windowRadius, removes the others and starts making the missing ones.
    void RefreshWindow(int index);
    virtual Qent::Vector2 CellPosition(int cell) const = 0;
    // One frame of drag input along an axis ("Mouse X" or "Mouse Y"), or of the glide after it.
    void ReadDrag(const char* axis);

private:
    Qent::Routine CreateCell(int cell);
    float dragTravel_ = 0.0f;  // how far the list has moved in the drag going on
};

}  // namespace QentGame
