// A mask shows what lies below it only inside its rectangle: the draw list cuts those graphics to it
// (and leaves out what it hides entirely), a press outside it reaches what is behind instead, and a
// click handed over to a drag never fires.
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UIDrawList.h"

namespace QentTest {
namespace {

using namespace Qent;

class RectMaskTest : public UITest {
public:
    // A 400 x 400 viewport at the centre with a mask, and a row below it that may stick out.
    RectMaskTest() {
        viewport = Box("Viewport", Vector2(0, 0), Vector2(400, 400));
        viewport->gameObject()->AddComponent<RectMask>();
        behind = Box("Behind", Vector2(0, 260), Vector2(600, 100));
        behind->transform()->SetAsFirstSibling();
        behind->gameObject()->AddComponent<Button>()->onClick.Add([this] { ++behindClicks; });
    }

    Image* Row(const char* name, Vector2 pos) {
        Image* row = Box(name, pos, Vector2(300, 100), viewport->transform());
        row->gameObject()->AddComponent<Button>()->onClick.Add([this] { ++rowClicks; });
        return row;
    }

    static const UIDrawItem* ItemOf(const std::vector<UIDrawItem>& items, const Graphic* g) {
        for (const UIDrawItem& item : items)
            if (item.graphic.Get() == g) return &item;
        return nullptr;
    }

    Image* viewport = nullptr;
    Image* behind = nullptr;
    int rowClicks = 0;
    int behindClicks = 0;
};

TEST_F(RectMaskTest, WhatLiesBelowIsDrawnOnlyInsideTheMask) {
    Image* inside = Row("Inside", Vector2(0, 0));
    Image* half = Row("Half", Vector2(0, 200));  // half of it above the viewport
    Image* out = Row("Out", Vector2(0, 400));    // wholly above it
    const auto items = UIDrawList::Collect();
    Rect view;
    ASSERT_TRUE(viewport->GetComponent<RectMask>()->ScreenRect(view));
    const float s = canvas->scaleFactor();
    EXPECT_NEAR(view.height, 400 * s, 0.5f);
    for (const Image* row : {inside, half}) {
        const UIDrawItem* item = ItemOf(items, row);
        ASSERT_NE(item, nullptr) << row->gameObject()->name;
        EXPECT_TRUE(item->clipped);
        EXPECT_EQ(item->clip, view);
    }
    EXPECT_EQ(ItemOf(items, out), nullptr) << "a row the mask hides entirely is not drawn";
    // What stands beside the viewport is not cut.
    ASSERT_NE(ItemOf(items, behind), nullptr);
    EXPECT_FALSE(ItemOf(items, behind)->clipped);
}

TEST_F(RectMaskTest, APressOutsideTheMaskReachesWhatIsBehindTheHiddenPart) {
    Row("Half", Vector2(0, 200));  // its top half lies over "Behind", outside the viewport
    const Vector2 hidden = Screen(Vector2(0, 230));
    const Vector2 shown = Screen(Vector2(0, 175));
    Tap(hidden);
    EXPECT_EQ(rowClicks, 0) << "the hidden part of the row took the tap";
    EXPECT_EQ(behindClicks, 1);
    Tap(shown);
    EXPECT_EQ(rowClicks, 1);
    // A mask switched off cuts nothing.
    viewport->GetComponent<RectMask>()->SetEnabled(false);
    Tap(hidden);
    EXPECT_EQ(rowClicks, 2);
}

TEST_F(RectMaskTest, AClickTakenOverByADragNeverFires) {
    Row("Row", Vector2(0, 0));
    const Vector2 at = Screen(Vector2(0, 0));
    Press(at);
    Drag(at + Vector2(0, 3));
    EventSystem::CancelClick();
    Release(at);
    EXPECT_EQ(rowClicks, 0);
    EXPECT_EQ(EventSystem::pressed(), nullptr);
    // The next tap is a tap again.
    Tap(at);
    EXPECT_EQ(rowClicks, 1);
}

}  // namespace
}  // namespace QentTest
