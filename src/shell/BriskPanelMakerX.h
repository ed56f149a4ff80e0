#pragma once
// A long horizontal list shown one page (a column of items) at a time: the player drags it, it
// glides, and when the glide ends it snaps to the nearest whole page and reports it. Like the
// vertical panel it keeps only a small window of cells alive around the page in view, made from
// cellTemplate one object a frame and handed to the owner's fill callback.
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

class BriskPanelMakerX : public Qent::Component {
public:
    // The cell under content, and its twin under overlayContent (empty without an overlay).
    using CellObjects = std::array<Qent::Ref<Qent::GameObject>, 2>;
    using CellCallback = std::function<void(int cell, const CellObjects& objects)>;
    using PageCallback = std::function<void(int page, int pageCount)>;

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
    float cellWidth = 1000.0f;  // the page pitch
    float cellHeight = 1024.0f;
    bool snapToPage = true;
    bool inputEnabled = false;
    float dragFactor = 50.0f;
    float inertiaStart = 1.0f;
    float inertiaDecay = 4.0f;
    float loadingDelay = 0.0f;
    CellCallback onCellCreated = [](int, const CellObjects&) {};
    PageCallback onPageChanged = [](int, int) {};

    // Layout state.
    std::vector<Qent::Ref<Qent::GameObject>> cells;  // under content, in creation order
    int rowCount = 1;                                // pages
    float position = 0.0f;                           // anchored x of content (and overlayContent)
    float minPosition = 0.0f;
    float maxPosition = 0.0f;
    int currentIndex = 0;
    float inertia = 0.0f;  // glide speed left, position units a frame
    float inertiaSign = 1.0f;

    void Build();
    void Clear();
    void ScrollBy(float delta);
    // Settles on the nearest page (when snapToPage) and reports the page.
    void Snap();

    void Update() override;

private:
    void RefreshCells(int index);
    Qent::Routine CreateCell(int cell);
    void MoveContent();
    float Dir() const { return static_cast<float>(direction == 0 ? 1 : direction); }
};

}  // namespace QentGame
