// The vertical scrolling panel: its layout edges, the pulled ends, the window of live cells, the
// frame order of cells, twins and fills, and drags with their glide.
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/BriskPanelMaker.h"
#include "shell/ShellFixture.h"

namespace QentGame::Testing {
namespace {

using Qent::GameObject;
using Qent::RectTransform;
using Qent::Vector2;

// The viewport is 1200 high and a cell 400, so three cells fit in view. SetUp does not build the
// list, so a test can first set the direction or the overlay and then call Build.
class PanelMaker : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        GameObject* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Qent::Canvas>();
        GameObject* viewport = GameObject::CreateUI("Viewport", canvas->transform());
        content = GameObject::CreateUI("Content", viewport->transform());
        panel = viewport->AddComponent<BriskPanelMaker>();
        panel->viewport = Qent::Ref<GameObject>(viewport);
        panel->content = Qent::Ref<GameObject>(content);
        panel->viewportHeight = 1200.0f;
        panel->cellHeight = 400.0f;
        // The tests see fills through this callback: it notes the cell, the frame and whether
        // objects[1], the twin, was there.
        panel->onCellCreated = [this](int cell, const BriskPanelMaker::CellObjects& objects) {
            fills.push_back({cell, Qent::Time::frameCount(), objects[1].Get() != nullptr});
        };
    }

    // With an overlay parent a built cell gets a twin under it, and its fill comes a frame later.
    // Call this before Build.
    void AddOverlay() {
        overlay = GameObject::CreateUI("Overlay", panel->viewport->transform());
        panel->overlayContent = Qent::Ref<GameObject>(overlay);
    }

    // Both arguments are item indices, not rows or counts. At four items a row, last = 39 means 40
    // items in ten cells, and last = -1 means an empty list.
    void Build(int last, int start = 0) {
        panel->lastIndex = last;
        panel->startIndex = start;
        panel->Build();
    }

    // Null and destroyed references are skipped, so the result does not depend on when the panel
    // drops removed cells from its list.
    std::set<std::string> LiveCells() const {
        std::set<std::string> names;
        for (const auto& cell : panel->cells) {
            if (cell && !Qent::IsDestroyed(cell.Get())) names.insert(cell->name);
        }
        return names;
    }

    // Reads the transform itself, to show that a scroll reached the content object and not just
    // the position field.
    float ContentY() const { return static_cast<RectTransform*>(content->transform())->anchoredPosition().y; }

    struct Fill {
        int cell;
        int frame;
        bool hasTwin;
    };
    BriskPanelMaker* panel = nullptr;
    GameObject* content = nullptr;
    GameObject* overlay = nullptr;
    std::vector<Fill> fills;
};

TEST_F(PanelMaker, AShortListIsOneCellThatCanBePulledPastBothEnds) {
    for (int last : {2, -1}) {  // three items four a row; an empty list
        // On the first pass nothing has been built yet, so Clear must also accept an empty panel.
        panel->Clear();
        Build(last);
        EXPECT_EQ(panel->rowCount, 1);
        EXPECT_FLOAT_EQ(panel->position, 0.0f);
        EXPECT_FLOAT_EQ(panel->edgeB, 800.0f);
        EXPECT_FLOAT_EQ(panel->edgeA, -100.0f);
        panel->inertia = 5.0f;
        // The pull stops at edgeA = -100 one way and at 100 - edgeA = 200 the other, however far
        // the scroll asks to go. Hitting the end also drops the inertia of 5 to 0, so no glide
        // keeps pushing against it.
        panel->ScrollBy(-1000.0f);
        EXPECT_FLOAT_EQ(panel->position, -100.0f);
        EXPECT_FLOAT_EQ(panel->inertia, 0.0f);
        panel->ScrollBy(5000.0f);
        EXPECT_FLOAT_EQ(panel->position, 100.0f - panel->edgeA);
        EXPECT_FLOAT_EQ(ContentY(), panel->position);
        EXPECT_EQ(LiveCells(), (std::set<std::string>{"0"}));
    }
}

TEST_F(PanelMaker, OnlyTheCellsAroundTheOneInViewLive) {
    Build(39);  // ten cells
    EXPECT_EQ(panel->rowCount, 10);
    EXPECT_EQ(LiveCells(), (std::set<std::string>{"0", "1", "2"}));
    // Five cells down puts cell 5 in view with two neighbours alive on each side, 3 to 7. Going
    // back four leaves cell 1 in view, where the window is cut off at the list's start: 0 to 3.
    panel->ScrollBy(5.0f * 400.0f);
    EXPECT_EQ(LiveCells(), (std::set<std::string>{"3", "4", "5", "6", "7"}));
    engine->Step();
    panel->ScrollBy(-4.0f * 400.0f);
    EXPECT_EQ(LiveCells(), (std::set<std::string>{"0", "1", "2", "3"}));
    // Cells stand where their index says, the first at the top of the viewport.
    for (const auto& cell : panel->cells) {
        const int c = std::stoi(cell->name);
        EXPECT_FLOAT_EQ(static_cast<RectTransform*>(cell->transform())->anchoredPosition().y,
                        panel->edgeB - static_cast<float>(c) * 400.0f);
    }
}

TEST_F(PanelMaker, StartingFurtherDownShowsTheStartRowButNeverBelowTheEnd) {
    // Item 17 lies in row 17 / 4 = 4, so the panel opens at 1600 with two cells alive on either
    // side of cell 4.
    Build(39, 17);  // row 4
    EXPECT_FLOAT_EQ(panel->position, 4.0f * 400.0f);
    EXPECT_EQ(LiveCells(), (std::set<std::string>{"2", "3", "4", "5", "6"}));
    panel->Clear();
    EXPECT_TRUE(LiveCells().empty());
    Build(39, 39);  // the last row would leave the list's end above the viewport's bottom
    EXPECT_FLOAT_EQ(panel->position, -panel->edgeA);
}

TEST_F(PanelMaker, UpwardListsShiftItemsEarlyInTheirRowByAThirdOfARow) {
    panel->direction = 1;
    Build(39, 0);
    // Item 0 is early in its row, so the start moves by 0.3 of a cell, 120, unless edgeA is
    // smaller.
    EXPECT_FLOAT_EQ(panel->position, std::min(0.3f * 400.0f, panel->edgeA));
    panel->Clear();
    Build(39, 6);  // second row, third item: no shift, and a negative position for an upward list
    EXPECT_FLOAT_EQ(panel->position, std::max(-400.0f, -panel->edgeB));
}

TEST_F(PanelMaker, FillsFollowTheCellAndItsTwinOneFrameApart) {
    Build(3);
    const int built = Qent::Time::frameCount();
    EXPECT_TRUE(fills.empty());
    engine->Step();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].frame, built + 1);
    EXPECT_FALSE(fills[0].hasTwin);

    panel->Clear();
    fills.clear();
    AddOverlay();
    Build(3);
    const int start = Qent::Time::frameCount();
    engine->Step();
    // The first step only makes the twin. The fill waits for the second, so the callback finds
    // both objects.
    EXPECT_TRUE(fills.empty());
    EXPECT_EQ(overlay->transform()->childCount(), 1);
    engine->Step();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].frame, start + 2);
    EXPECT_TRUE(fills[0].hasTwin);
    // Clearing takes the twins too.
    panel->Clear();
    engine->Step();
    EXPECT_EQ(overlay->transform()->childCount(), 0);
}

TEST_F(PanelMaker, ACellRemovedBeforeItsFillIsNeverFilled) {
    Build(3);
    panel->Clear();
    // Without an overlay the fill would be due in the first step; the second leaves room for a
    // late one.
    engine->Step();
    engine->Step();
    EXPECT_TRUE(fills.empty());
}

TEST_F(PanelMaker, DragsMoveTheListAndOnlyClearDragsLeaveAGlide) {
    Build(39);
    panel->inputEnabled = true;
    Qent::InputFeed::PointerDown(500, 500);
    engine->Step();
    Qent::InputFeed::PointerMove(500, 500.4f);  // an axis of 0.04
    engine->Step();
    // The axis is a tenth of the pointer's move in that frame: 0.4 gives 0.04, and times 50 the
    // list moves 2 units. That is too slow a drag to set any inertia.
    EXPECT_NEAR(panel->position, 0.04f * 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(panel->inertia, 0.0f);
    Qent::InputFeed::PointerMove(500, 520);  // an axis of about 2
    engine->Step();
    EXPECT_FLOAT_EQ(panel->inertia, 10.0f);
    EXPECT_FLOAT_EQ(panel->inertiaSign, 1.0f);
    Qent::InputFeed::PointerUp(500, 520);
    engine->Step();
    const float released = panel->position;
    // The glide must die out within 60 frames; the bound keeps a glide that does not end from
    // hanging the test.
    for (int i = 0; i < 60 && panel->inertia > 0.0f; ++i) engine->Step();
    EXPECT_LE(panel->inertia, 0.0f);
    EXPECT_GT(panel->position, released);
    // Without input the panel stays put.
    panel->inputEnabled = false;
    const float rest = panel->position;
    Qent::InputFeed::PointerDown(500, 500);
    Qent::InputFeed::PointerMove(500, 600);
    engine->Step();
    engine->Step();
    EXPECT_FLOAT_EQ(panel->position, rest);
}

}  // namespace
}  // namespace QentGame::Testing
