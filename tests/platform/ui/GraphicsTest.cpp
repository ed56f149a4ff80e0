/*
 * Checks the shapes, colours and order that images and text hand over for drawing. Each test
 * builds elements on the fixture's canvas, writes their fields directly and asks for the result at
 * once; no engine frame runs in between, so every answer has to follow from the fields as they
 * stand. Image fills are judged by area through the Area helpers, text by the placed runs of its
 * layout, and the draw list by the order and colours of its items. Sizes are asserted before
 * indexing, so a short result ends the test instead of reading past the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UIFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDrawList.h"

using namespace Qent;
using QentTest::UITest;

namespace {

// Shoelace formula: the cross products of all edges are summed, the modulo closing the last edge
// back to the first point. The unit square sums to 2 and gives 1. Taking the absolute value makes
// the winding direction irrelevant, and an empty polygon gives 0 without reaching the modulo.
float Area(const std::vector<Vector2>& poly) {
    float a = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vector2& p = poly[i];
        const Vector2& q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return std::abs(a) * 0.5f;
}

// Adds the pieces up as they come, so a place covered by two polygons would count twice. The
// region is in fractions of the rectangle: a full 100 x 100 image has area 1, not 10000.
float Area(const Image& img) {
    float a = 0;
    for (const auto& poly : img.VisibleRegion()) a += Area(poly);
    return a;
}

TEST_F(UITest, FilledImagesShowTheirFillAmountOfTheRectangle) {
    Image* img = Box("fill", Vector2::zero, Vector2(100, 100));
    img->type = ImageType::Filled;
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;
    };
    // Amounts outside 0 to 1 are expected to clamp: 1.5 shows everything and -1 nothing. The
    // partial radial amounts are ones where symmetry makes the area equal the amount. A sweep by
    // angle does not do so everywhere: a tenth of a turn from the middle of an edge covers 0.125 *
    // tan(36°), about 0.091.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.3f, 0.3f}, {FillMethod::Horizontal, 1, true, 0.3f, 0.3f},
        {FillMethod::Vertical, 0, true, 0.7f, 0.7f},   {FillMethod::Radial360, 2, true, 0.25f, 0.25f},
        {FillMethod::Radial360, 0, false, 0.5f, 0.5f}, {FillMethod::Radial360, 1, true, 0.75f, 0.75f},
        {FillMethod::Radial360, 2, true, 1.0f, 1.0f},  {FillMethod::Radial360, 2, true, 0.0f, 0.0f},
        {FillMethod::Radial360, 2, true, 1.5f, 1.0f},  {FillMethod::Radial360, 3, true, -1.0f, 0.0f},
        {FillMethod::Radial180, 0, true, 0.5f, 0.5f},  {FillMethod::Radial90, 0, true, 0.5f, 0.5f},
        {FillMethod::Radial90, 2, false, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->fillAmount = c.amount;
        EXPECT_NEAR(Area(*img), c.area, 1e-4f) << static_cast<int>(c.method) << " " << c.amount;
        // A fill that shows nothing must give no triangles at all, not flat ones. The exact
        // comparison works because the expected area is a literal from the table.
        EXPECT_EQ(img->BuildTriangles().empty(), c.area == 0.0f);
    }
}

TEST_F(UITest, RadialCountdownFromTheTopRunsClockwise) {
    Image* img = Box("timer", Vector2::zero, Vector2(100, 100));
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = 2;
    // The direction is not set here, so the test also relies on clockwise being the default. A
    // quarter turn from the top then covers the upper right quadrant, where x and y are both at
    // least 0.5; the other direction would fail the x check.
    img->fillAmount = 0.25f;
    auto region = img->VisibleRegion();
    ASSERT_EQ(region.size(), 1u);
    for (Vector2 p : region[0]) {
        EXPECT_GE(p.x, 0.5f - 1e-5f);
        EXPECT_GE(p.y, 0.5f - 1e-5f);
    }
    // Triangles land on screen inside the image's quad.
    Vector2 q[4];
    ASSERT_TRUE(img->ScreenCorners(q));
    // Corners 0 and 2 are diagonally opposite, so their mean is the middle of the quad. The
    // visible quarter must lie between that middle and the right edge, now in pixels, hence the
    // wider tolerance.
    for (const UIVertex& v : img->BuildTriangles()) {
        EXPECT_GE(v.position.x, (q[0].x + q[2].x) * 0.5f - 1e-2f);
        EXPECT_LE(v.position.x, q[2].x + 1e-2f);
    }
}

TEST_F(UITest, DrawListIsInHierarchyOrderWithGroupAlphaAndTint) {
    Image* panel = Box("panel", Vector2::zero, Vector2(300, 300));
    Image* child = Box("child", Vector2::zero, Vector2(50, 50), panel->transform());
    Image* sibling = Box("sibling", Vector2(200, 0), Vector2(50, 50));
    auto* label = GameObject::CreateUI("label", child->transform())->AddComponent<Text>();
    label->text = "<color=red>3</color> left";
    // The group sits on the panel, so its alpha has to reach the child and the label below it as
    // well.
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    child->tint = Color(0.5f, 0.5f, 0.5f, 1);
    auto items = UIDrawList::Collect();
    // Depth first, parents before their children: panel, child, label, then sibling. The sibling
    // was created before the label yet comes last, so creation order does not decide. The canvas
    // adds no item of its own.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].graphic.Get(), panel);
    EXPECT_EQ(items[1].graphic.Get(), child);
    EXPECT_EQ(items[2].graphic.Get(), label);
    EXPECT_EQ(items[3].graphic.Get(), sibling);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(items[1].color.r, 0.5f);
    EXPECT_EQ(items[2].kind, UIDrawItem::Kind::Text);
    ASSERT_EQ(items[2].runs.size(), 2u);
    EXPECT_EQ(items[2].runs[0].run.color, Color::red);
    // The text after the closing tag carries the panel's 0.5, inherited across two levels.
    EXPECT_FLOAT_EQ(items[2].runs[1].run.color.a, 0.5f);
    EXPECT_NEAR(items[2].scale, canvas->scaleFactor(), 1e-4f);

    // Switching the panel off also removes the child and label beneath it, which leaves the
    // sibling alone.
    panel->gameObject()->SetActive(false);
    EXPECT_EQ(UIDrawList::Collect().size(), 1u);
}

TEST_F(UITest, TextLayoutAlignsAndWrapsInsideItsRectangle) {
    auto* text = GameObject::CreateUI("t", Root())->AddComponent<Text>();
    RT(text->gameObject())->SetSizeDelta(Vector2(200, 100));
    text->fontSize = 20;
    text->text = "one\ntwo";
    struct Case {
        TextAnchor anchor;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 upper, 1 middle, 2 lower
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},
                          {TextAnchor::MiddleCenter, 1, 1},
                          {TextAnchor::LowerRight, 2, 2},
                          {TextAnchor::UpperCenter, 1, 0},
                          {TextAnchor::MiddleLeft, 0, 1}};
    for (const Case& c : cases) {
        text->alignment = c.anchor;
        // The text has a single style, so each line gives exactly one run and runs[1] is the
        // second line.
        auto runs = text->Layout();
        ASSERT_EQ(runs.size(), 2u);
        const PlacedRun& first = runs[0];
        float left = first.position.x;
        // Positions count from the rectangle's lower left corner with y upwards, so this is the
        // gap between the run and the right edge of the 200 wide rectangle.
        float right = 200 - (first.position.x + first.width);
        if (c.column == 0) {
            EXPECT_FLOAT_EQ(left, 0);
        }
        if (c.column == 1) {
            EXPECT_NEAR(left, right, 1e-3f);
        }
        if (c.column == 2) {
            EXPECT_NEAR(right, 0, 1e-3f);
        }
        float lineHeight = text->fontOrDefault().LineHeightPixels(20);
        // A run's y is its baseline; adding the ascent gives the top of the line. The bottom of
        // the block is the top of the second line less one line height.
        float top = first.position.y + text->fontOrDefault().ascent * 20;
        float bottom = runs[1].position.y + text->fontOrDefault().ascent * 20 - lineHeight;
        if (c.row == 0) {
            EXPECT_NEAR(top, 100, 1e-3f);
        }
        if (c.row == 1) {
            // Centred means equal gaps above and below. With a line height of 24 the block is 48
            // high, top is 74 and bottom 26, and both sides come to -26.
            EXPECT_NEAR(top - 100, -bottom, 1e-3f);
        }
        if (c.row == 2) {
            EXPECT_NEAR(bottom, 0, 1e-3f);
        }
        EXPECT_GT(runs[0].position.y, runs[1].position.y);
    }

    text->alignment = TextAnchor::UpperLeft;
    text->text = "a few words that cannot fit on one short line";
    auto wrapped = text->Layout();
    ASSERT_GT(wrapped.size(), 1u);
    // A wrapped line may keep the space it was broken at, so the limit allows the width of one
    // space beyond the rectangle.
    for (const PlacedRun& r : wrapped)
        EXPECT_LE(r.position.x + r.width, 200.0f + text->fontOrDefault().MeasureLine(" ", 20));
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    // Without wrapping only a line break would start a new line, and this sentence has none.
    EXPECT_EQ(text->Layout().size(), 1u);
}

TEST_F(UITest, TextKeepsItsTagsAndGivesThePlainReading) {
    auto* text = GameObject::CreateUI("t", Root())->AddComponent<Text>();
    text->text = "<size=30><color=black>Ann (3)</color></size>\n";
    EXPECT_EQ(text->text, "<size=30><color=black>Ann (3)</color></size>\n");
    EXPECT_EQ(text->PlainText(), "Ann (3)\n");
    auto lines = text->Lines();
    // The final line break opens a second, empty line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].runs[0].size, 30);
    // With rich text off the tags are ordinary characters, so the plain reading is the raw text.
    text->supportRichText = false;
    EXPECT_EQ(text->PlainText(), text->text);
}

}  // namespace
