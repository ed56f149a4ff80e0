#pragma once
// A long vertical list shown as a strip of cells the player drags (a cell is a row of items). Only
// a small window of cells around the one in view is alive (BriskPanelCells); the panel does not know
// what its items are.
#include "platform/core/Math.h"
#include "shell/BriskPanelCells.h"

namespace QentGame {

class BriskPanelMaker : public BriskPanelCells {
public:
    BriskPanelMaker() : BriskPanelCells(1024.0f, 1000.0f, 10.0f, 15.0f) {}

    // Scene settings.
    Qent::Vector2 cellOffset{512.0f, 0.0f};
    float viewportHeight = 0.0f;  // below 1: the reference height minus viewportMargin
    float viewportMargin = 200.0f;

    // Layout edges.
    float edgeA = 0.0f;
    float edgeB = 0.0f;

    void Build();
    void ScrollBy(float delta) override;

    void Update() override;

protected:
    Qent::Vector2 CellPosition(int cell) const override;

private:
    void MoveContent();
    float ViewportHeight() const;
};

}  // namespace QentGame
