#pragma once
// A long horizontal list shown one page (a column of items) at a time: the player drags it, it
// glides, and when the glide ends it snaps to the nearest whole page and reports it. Like the
// vertical panel it keeps only a small window of cells alive around the page in view
// (BriskPanelCells).
#include <functional>

#include "shell/BriskPanelCells.h"

namespace QentGame {

class BriskPanelMakerX : public BriskPanelCells {
public:
    using PageCallback = std::function<void(int page, int pageCount)>;

    BriskPanelMakerX() : BriskPanelCells(1000.0f, 1024.0f, 1.0f, 4.0f) {}

    // Scene settings.
    bool snapToPage = true;
    PageCallback onPageChanged = [](int, int) {};

    // Scroll range and the page in view.
    float minPosition = 0.0f;
    float maxPosition = 0.0f;
    int currentIndex = 0;

    void Build();
    void ScrollBy(float delta) override;
    // Settles on the nearest page (when snapToPage) and reports the page.
    void Snap();

    void Update() override;

protected:
    Qent::Vector2 CellPosition(int cell) const override;

private:
    void RefreshCells(int index);
    void MoveContent();
    float Dir() const { return static_cast<float>(direction == 0 ? 1 : direction); }
};

}  // namespace QentGame
