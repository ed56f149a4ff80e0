/*
 * Checks how anchors, pivot, size delta and anchored position decide where an element lies, from
 * its local position up to its corners in screen pixels. The first tests work under a parent of
 * known size, where each result can be computed by hand; the later ones go through the canvas
 * scale and compare with the fixture's Screen helper. Local position and anchored position
 * describe the same place, so setting one has to update the other, and a change to the parent has
 * to reach the children.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"

using namespace Qent;
using QentTest::UITest;

namespace {

TEST_F(UITest, AnchorsPivotAndAnchoredPositionPlaceTheElement) {
    RectTransform* parent = RT(GameObject::CreateUI("parent", Root()));
    parent->SetSizeDelta(Vector2(400, 200));
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Vector3 local;
        Vector2 size;
    };
    // Size is the size delta plus the parent's size times the anchor span: 400 * 1 - 20 = 380 in
    // the third case. The local position runs from the parent's centre to the child's pivot: in
    // the second case the anchor corner is at (200, 100), and adding (-10, -10) gives (190, 90).
    const Case cases[] = {
        // centred
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, -5}, {10, -5, 0}, {100, 50}},
        // top-right corner, pivot in the corner
        {{1, 1}, {1, 1}, {1, 1}, {80, 40}, {-10, -10}, {190, 90, 0}, {80, 40}},
        // stretched with a margin of 10 all round
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {0, 0, 0}, {380, 180}},
        // stretched horizontally along the bottom, pivot bottom-left
        {{0, 0}, {1, 0}, {0, 0}, {0, 30}, {0, 5}, {-200, -95, 0}, {400, 30}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = RT(GameObject::CreateUI("child", parent));
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        EXPECT_EQ(rt->localPosition(), c.local) << c.local.x << "," << c.local.y;
        EXPECT_EQ(rt->size(), c.size);
        EXPECT_EQ(rt->anchoredPosition(), c.anchored);
        Rect r = rt->rect();
        // The rectangle is in the element's own space with the pivot as origin, so a centred pivot
        // and a width of 100 put its left edge at -50.
        EXPECT_FLOAT_EQ(r.x, -c.pivot.x * c.size.x);
        EXPECT_FLOAT_EQ(r.height, c.size.y);
    }
}

TEST_F(UITest, ChildrenKeepTheirAnchoredPositionWhenTheParentResizes) {
    RectTransform* parent = RT(GameObject::CreateUI("parent", Root()));
    parent->SetSizeDelta(Vector2(400, 200));
    RectTransform* corner = RT(GameObject::CreateUI("corner", parent));
    corner->SetAnchors(Vector2(1, 1), Vector2(1, 1));
    corner->SetAnchoredPosition(Vector2(-20, -20));
    RectTransform* fill = RT(GameObject::CreateUI("fill", parent));
    fill->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    fill->SetSizeDelta(Vector2::zero);
    // Nothing is set on the children after this. The corner child moves to (300, 150) - (20, 20) =
    // (280, 130), and the stretched one takes the parent's whole size.
    parent->SetSizeDelta(Vector2(600, 300));
    EXPECT_EQ(corner->localPosition(), Vector3(280, 130, 0));
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-20, -20));
    EXPECT_EQ(fill->size(), Vector2(600, 300));
    parent->SetSize(Vector2(100, 100));
    // Half of the new size is 50, less the offset of 20.
    EXPECT_EQ(corner->localPosition(), Vector3(30, 30, 0));
}

TEST_F(UITest, PlainTransformMovesAndReparentingKeepTheAnchoredPositionConsistent) {
    RectTransform* parent = RT(GameObject::CreateUI("parent", Root()));
    parent->SetSizeDelta(Vector2(400, 200));
    RectTransform* rt = RT(GameObject::CreateUI("child", parent));
    rt->SetAnchors(Vector2(0, 0), Vector2(0, 0));
    // The anchor is the parent's lower left corner at (-200, -100), so this local position has to
    // read back as the anchored position (50, 50).
    rt->SetLocalPosition(Vector3(-150, -50, 0));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(50, 50));

    // Moved under another parent without keeping the world pose: the anchored position carries over.
    RectTransform* other = RT(GameObject::CreateUI("other", Root()));
    other->SetSizeDelta(Vector2(1000, 1000));
    rt->SetParent(other, false);
    // Places the element against its new parent before the checks: the lower left corner is now
    // (-500, -500), and adding 50 gives -450.
    rt->Layout();
    EXPECT_EQ(rt->anchoredPosition(), Vector2(50, 50));
    EXPECT_EQ(rt->localPosition(), Vector3(-450, -450, 0));
}

TEST_F(UITest, CanvasScalesItsReferenceWidthToTheScreen) {
    // The canvas stays 1024 units wide on any screen and its height follows the aspect ratio. A
    // 2048 x 1536 screen would give a factor of 2 and a canvas of 1024 x 768.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), UIPlatform::screenWidth() / 1024.0f);
    EXPECT_FLOAT_EQ(Root()->size().x, 1024.0f);
    EXPECT_FLOAT_EQ(Root()->size().y, UIPlatform::screenHeight() / canvas->scaleFactor());
    // A bar along the bottom of the canvas covers the full screen width.
    Image* bar = Box("bar", Vector2::zero, Vector2(0, 100));
    // With the anchors spanning the full width, the bar's size delta of 0 in x means exactly as
    // wide as the canvas.
    bar->rectTransform()->SetAnchors(Vector2(0, 0), Vector2(1, 0));
    bar->rectTransform()->SetPivot(Vector2(0, 0));
    bar->rectTransform()->SetAnchoredPosition(Vector2::zero);
    Vector2 q[4];
    ASSERT_TRUE(bar->ScreenCorners(q));
    EXPECT_NEAR(q[0].x, 0.0f, 1e-3f);
    EXPECT_NEAR(q[0].y, 0.0f, 1e-3f);
    EXPECT_NEAR(q[2].x, UIPlatform::screenWidth(), 1e-2f);
    EXPECT_NEAR(q[2].y, 100.0f * canvas->scaleFactor(), 1e-2f);
}

TEST_F(UITest, WorldPositionsUnderAnOverlayCanvasAreScreenPixels) {
    Image* box = Box("box", Vector2(100, -50), Vector2(10, 10));
    Vector3 world = box->transform()->position();
    Vector2 expected = Screen(Vector2(100, -50));
    EXPECT_NEAR(world.x, expected.x, 1e-2f);
    EXPECT_NEAR(world.y, expected.y, 1e-2f);
    // Parking a panel at a world position far to the left takes it off the screen.
    box->transform()->SetPosition(Vector3(-2 * UIPlatform::screenWidth(), 0, 0));
    Vector2 q[4];
    ASSERT_TRUE(box->ScreenCorners(q));
    EXPECT_LT(q[2].x, 0.0f);
    // The canvas itself does not count as something under the pointer.
    EXPECT_FALSE(EventSystem::IsPointerOver(Vector2(5, 5)));
}

TEST_F(UITest, ScaledParentScalesTheScreenQuad) {
    Image* panel = Box("panel", Vector2::zero, Vector2(200, 200));
    Image* inner = Box("inner", Vector2(50, 0), Vector2(20, 20), panel->transform());
    // Scaling the parent halves both the child's offset, from 50 to 25, and its width, from 20 to
    // 10 units. The canvas factor then turns those units into pixels.
    panel->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 1));
    Vector2 q[4];
    ASSERT_TRUE(inner->ScreenCorners(q));
    float s = canvas->scaleFactor();
    Vector2 centre = Screen(Vector2(25, 0));
    EXPECT_NEAR((q[0].x + q[2].x) * 0.5f, centre.x, 1e-2f);
    EXPECT_NEAR(q[2].x - q[0].x, 10.0f * s, 1e-2f);
}

}  // namespace
