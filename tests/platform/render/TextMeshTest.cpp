/*
 * Checks where TextMesh puts its lines for several pairs of anchor and alignment, and what it
 * falls back to without a font. Glyph widths come from a static metrics provider, so the layout
 * test installs a fixed one and removes it at the end.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/TextMesh.h"

using namespace Qent;

namespace {

using TextMeshTest = RenderTesting::EngineTest;

struct AnchorCase {
    TextAnchor anchor;
    TextAlignment alignment;
    Vector2 firstLine;   // origin of "abcd" (40 px wide), the longer of the two lines
    Vector2 secondLine;  // origin of "ab" (20 px wide)
};

TEST_F(TextMeshTest, LinesFollowAnchorAndAlignment) {
    // Each glyph is half the font size wide: at size 20 that is 10 px, so "abcd" measures 40 px.
    Font::SetMetricsProvider([](const Font&, char32_t, int size, FontStyle) { return size * 0.5f; });
    auto font = Font::Create("Body");
    font->lineHeight = 1.0f;
    font->ascent = 1.0f;
    auto* text = GameObject::Create("Label")->AddComponent<TextMesh>();
    text->font = font;
    text->fontSize = 20;
    text->characterSize = 0.5f;  // one px = 0.05 units: "abcd" is 2 units wide, lines 1 unit apart
    text->text = "abcd\nab";
    ASSERT_EQ(text->Lines().size(), 2u);
    EXPECT_EQ(text->LocalSize(), (Vector2{2.0f, 2.0f}));

    // The block is 2 by 2 units. Centred, its top is at y = 1 and the first origin one ascent
    // lower, at 0; the lines start at -2/2 = -1 and -1/2 = -0.5.
    const AnchorCase cases[] = {
        {TextAnchor::UpperLeft, TextAlignment::Left, {0, -1}, {0, -2}},
        {TextAnchor::UpperLeft, TextAlignment::Right, {0, -1}, {1, -2}},
        {TextAnchor::MiddleCenter, TextAlignment::Center, {-1, 0}, {-0.5f, -1}},
        {TextAnchor::LowerRight, TextAlignment::Left, {-2, 1}, {-2, 0}},
    };
    for (const auto& c : cases) {
        text->anchor = c.anchor;
        text->alignment = c.alignment;
        const auto origins = text->LineOrigins();
        ASSERT_EQ(origins.size(), 2u);
        EXPECT_EQ(origins[0], c.firstLine) << static_cast<int>(c.anchor);
        EXPECT_EQ(origins[1], c.secondLine) << static_cast<int>(c.anchor);
    }
    Font::SetMetricsProvider(nullptr);
}

TEST_F(TextMeshTest, WithoutAFontItUsesTheDefaultFaceAndSize) {
    auto* text = GameObject::Create("Label")->AddComponent<TextMesh>();
    text->text = "";
    EXPECT_EQ(&text->usedFont(), Font::Default().get());
    EXPECT_EQ(text->usedFontSize(), TextMesh::kDefaultFontSize);
    // Empty text still counts as one line, of no width.
    EXPECT_EQ(text->Lines().size(), 1u);
    EXPECT_FLOAT_EQ(text->LocalSize().x, 0.0f);
}

}  // namespace
