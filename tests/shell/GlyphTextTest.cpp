/*
 * Builds rows of glyph objects from small made-up templates and checks where the glyphs land.
 * Glyph makes a template for one character, MakeFont turns a set of them into a font, and the
 * tests read the row back from glyphs(), size and container(). SetText builds the row at once,
 * while text written straight into the field waits for the engine to step.
 */
#include "shell/BriskPrefabFont.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/PlatformRuntime.h"
#include "shell/BriskPrefabFontChar.h"

namespace QentGame {
namespace {

Qent::EngineOptions FixedStep(float dt) {
    Qent::EngineOptions options;
    options.fixedDt = dt;
    return options;
}

using Qent::Vector3;

// The builder captures c by value because it can run after this function has returned, whenever a
// copy of the glyph is made. A declared size left at 0 takes the default of 1.
GlyphTemplate Glyph(char16_t c, Vector3 declared = Vector3()) {
    auto tpl = Qent::MakeTemplate(std::string("glyph_") + static_cast<char>(c), [c](Qent::GameObject& root) {
        auto* glyph = root.AddComponent<BriskPrefabFontChar>();
        glyph->character = c;
        glyph->mainRenderer = Qent::Ref<Qent::MeshRenderer>(root.AddComponent<Qent::MeshRenderer>());
    });
    return GlyphTemplate{tpl, c, declared};
}

class GlyphTextTest : public ::testing::Test {
protected:
    BriskPrefabFont* MakeFont(std::vector<GlyphTemplate> chars, const std::string& text = "") {
        Qent::GameObject* go = Qent::GameObject::Create("font");
        auto* font = go->AddComponent<BriskPrefabFont>();
        font->chars = std::move(chars);
        font->spacing = 0.1f;
        // The table is built by hand, after chars is filled, because no frame has run yet. Without
        // text no row is built, so a test can set scale and limits first.
        font->BuildCharTable();
        if (!text.empty()) font->SetText(text);
        return font;
    }
    std::vector<float> GlyphXs(const BriskPrefabFont& font) {
        std::vector<float> xs;
        for (const auto& g : font.glyphs()) xs.push_back(g->transform()->localPosition().x);
        return xs;
    }
    Qent::Engine engine{FixedStep(0.02f)};
    GlyphTextTest() { Qent::PlatformRuntime::Install(engine); }
};

TEST_F(GlyphTextTest, TwoDigitsOfWidthOneAreCentredOnTheOrigin) {
    BriskPrefabFont* font = MakeFont({Glyph(u'1'), Glyph(u'2')}, "12");
    ASSERT_EQ(font->glyphs().size(), 2u);
    // The first glyph has its centre at 0.5. The second starts at 1 + 0.1 and has its centre at
    // 1.6, the row ends at 2.1, and moving it left by half of that centres it.
    EXPECT_FLOAT_EQ(GlyphXs(*font)[0], 0.5f);
    EXPECT_FLOAT_EQ(GlyphXs(*font)[1], 1.6f);
    EXPECT_FLOAT_EQ(font->size.x, 2.1f);
    EXPECT_FLOAT_EQ(font->container()->transform()->localPosition().x, -1.05f);
    EXPECT_EQ(font->container()->name, "BriskPrefabFonts");
}

TEST_F(GlyphTextTest, AlignmentPlacesTheContainer) {
    struct Case {
        int alignment;
        float containerX;
    };
    // For a row 2.1 wide, 0 centres it, 1 starts it at the origin and 2 ends it there. A value
    // outside these, such as 7, acts like 1.
    for (const Case& c : {Case{0, -1.05f}, Case{1, 0.0f}, Case{2, -2.1f}, Case{7, 0.0f}}) {
        const GlyphRowLayout row = BriskPrefabFont::Layout({Vector3(1, 1, 1), Vector3(1, 1, 1)}, 0.1f,
                                                           c.alignment, Vector3(), Vector3(1, 1, 1));
        EXPECT_FLOAT_EQ(row.containerX, c.containerX) << "alignment " << c.alignment;
    }
}

TEST_F(GlyphTextTest, RowShrinksToFitOnlyOnLimitedAxes) {
    BriskPrefabFont* font = MakeFont({Glyph(u'1'), Glyph(u'2')});
    font->scale = Vector3(2, 2, 2);
    // A limit of 0 means none. The width of 2.1 is over the limit of 1, so the x scale becomes
    // about 0.476 and the container moves to -0.5, while y and z keep 2.
    font->maxSize = Vector3(1, 0, 0);
    font->SetText("12");
    const Vector3 s = font->container()->transform()->localScale();
    EXPECT_NEAR(s.x, 1.0f / 2.1f, 1e-5f);  // replaces the scale, does not multiply it
    EXPECT_FLOAT_EQ(s.y, 2.0f);
    EXPECT_FLOAT_EQ(s.z, 2.0f);
    EXPECT_NEAR(font->container()->transform()->localPosition().x, -0.5f * 2.1f * s.x, 1e-5f);
}

TEST_F(GlyphTextTest, SameTextIsFreeUnlessForced) {
    BriskPrefabFont* font = MakeFont({Glyph(u'1'), Glyph(u'2')}, "12");
    Qent::GameObject* first = font->container();
    font->SetText("12");
    EXPECT_EQ(font->container(), first);
    font->SetText("12", true);
    EXPECT_NE(font->container(), first);
    EXPECT_TRUE(Qent::IsDestroyed(first));
}

TEST_F(GlyphTextTest, MissingCharacterUsesTheFallbackOrIsSkippedWithALogLine) {
    BriskPrefabFont* font = MakeFont({Glyph(u'1'), Glyph(u' ', Vector3(0.5f, 0, 0))}, "1x1");
    ASSERT_EQ(font->glyphs().size(), 3u);
    EXPECT_EQ(font->glyphs()[1]->character, u' ');
    EXPECT_FLOAT_EQ(font->size.x, 1 + 0.1f + 0.5f + 0.1f + 1);
    EXPECT_FLOAT_EQ(font->glyphs()[1]->size.x, 0.5f);
    EXPECT_FLOAT_EQ(font->glyphs()[1]->size.y, 1.0f);  // declared 0 takes the default

    // The capture must start before the font is built, as the line is logged while the row is
    // made. With no blank glyph to fall back on, the x is left out.
    Qent::LogCapture capture;
    BriskPrefabFont* bare = MakeFont({Glyph(u'1')}, "x1");
    ASSERT_EQ(bare->glyphs().size(), 1u);
    EXPECT_FLOAT_EQ(bare->size.x, 1.1f);  // position 1 still counts its spacing
    EXPECT_TRUE(capture.Contains("can't find char! mId x data : x1"));
}

TEST_F(GlyphTextTest, EmptyTextLeavesAnEmptyContainerAndAnEmptyFontBuildsNothing) {
    BriskPrefabFont* font = MakeFont({Glyph(u'1')}, "11");
    font->SetText("");
    ASSERT_NE(font->container(), nullptr);
    EXPECT_EQ(font->container()->transform()->childCount(), 0);
    EXPECT_EQ(font->size, Vector3(0, 0, 0));

    Qent::GameObject* go = Qent::GameObject::Create("quiet");
    auto* quiet = go->AddComponent<BriskPrefabFont>();
    // Running frames must not build a row for a font that has no text.
    engine.RunFrames(2);
    EXPECT_EQ(quiet->container(), nullptr);
    EXPECT_EQ(go->transform()->childCount(), 0);
}

TEST_F(GlyphTextTest, ChangedTextRebuildsOnTheNextFrameWithTheFontMaterial) {
    BriskPrefabFont* font = MakeFont({Glyph(u'1'), Glyph(u'2')}, "1");
    auto material = Qent::Material::Create("Standard", Qent::Color::red);
    font->SetMaterial(material);
    EXPECT_EQ(font->glyphs()[0]->mainRenderer->sharedMaterial(), material);
    // The field now differs from builtText(), and the next step rebuilds the row. The new glyphs
    // must take the material that was set before they existed.
    font->text = "21";
    engine.Step();
    EXPECT_EQ(font->builtText(), "21");
    ASSERT_EQ(font->glyphs().size(), 2u);
    for (const auto& g : font->glyphs()) EXPECT_EQ(g->mainRenderer->sharedMaterial(), material);
}

}  // namespace
}  // namespace QentGame
