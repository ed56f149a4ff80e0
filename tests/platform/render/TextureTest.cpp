/*
 * Checks the pixel storage of Texture2D, reading back from a render texture or a screen reader,
 * and the rectangle arithmetic of Sprite, all without an engine. Access to single pixels and
 * ReadPixels cope with coordinates beyond the edges, while writing the whole table demands the
 * exact length.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

using namespace Qent;

namespace {

class TextureTest : public ::testing::Test {
protected:
    // Runs even when an assertion ends a test early, so neither the active texture nor the reader
    // reaches the next test.
    void TearDown() override {
        RenderTexture::SetActive(nullptr);
        RenderTexture::SetScreenReader(nullptr);
    }
};

TEST_F(TextureTest, PixelsReadBackAndOutOfRangeAccessIsSafe) {
    Texture2D t(3, 2);
    t.SetPixel32(2, 1, Color32{10, 20, 30, 40});
    t.SetPixel32(3, 0, Color32{255, 0, 0, 255});   // outside: ignored
    t.SetPixel32(-1, 0, Color32{255, 0, 0, 255});  // outside: ignored
    EXPECT_EQ(t.GetPixel32(2, 1), (Color32{10, 20, 30, 40}));
    EXPECT_EQ(t.GetPixel32(9, 9), (Color32{10, 20, 30, 40}));  // clamps to the top-right pixel
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(t.GetPixels32()[1 * 3 + 2], (Color32{10, 20, 30, 40}));  // rows bottom-up
}

TEST_F(TextureTest, Rgb24KeepsPixelsOpaque) {
    Texture2D t(2, 2, TextureFormat::RGB24);
    // A new RGB24 texture starts at alpha 255, where the default format starts at 0.
    EXPECT_EQ(t.GetPixel32(0, 0).a, 255);
    t.SetPixel(1, 1, Color(1, 0, 0, 0.2f));
    EXPECT_EQ(t.GetPixel32(1, 1), (Color32{255, 0, 0, 255}));
}

TEST_F(TextureTest, WholeTableWritesRefuseTheWrongLength) {
    Texture2D t(2, 2);
    LogCapture log;
    // Three colours for four pixels: the call logs one error, returns false and writes nothing.
    EXPECT_FALSE(t.SetPixels32(std::vector<Color32>(3, Color32{1, 2, 3, 4})));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{0, 0, 0, 0}));
    EXPECT_TRUE(t.SetPixels(std::vector<Color>(4, Color::white)));
    EXPECT_EQ(t.GetPixel32(1, 1), (Color32{255, 255, 255, 255}));
}

TEST_F(TextureTest, ApplyMovesTheVersionSoUploadsCanBeCached) {
    Texture2D t(2, 2);
    const auto v0 = t.version();
    // A write only marks the texture dirty; the version waits for Apply, so a run of writes costs
    // a cache one upload.
    t.SetPixel(0, 0, Color::red);
    EXPECT_TRUE(t.dirty());
    EXPECT_EQ(t.version(), v0);
    t.Apply();
    EXPECT_FALSE(t.dirty());
    EXPECT_GT(t.version(), v0);
    // Versions count per texture, so a cache needs the id as well to tell two textures apart.
    Texture2D other(2, 2);
    EXPECT_NE(other.id(), t.id());
}

TEST_F(TextureTest, BilinearSampleBlendsNeighbours) {
    Texture2D t(2, 1);
    t.SetPixel(0, 0, Color::black);
    t.SetPixel(1, 0, Color::white);
    // The ends give the pure pixel colours and the middle an even mix; the edges do not blend with
    // the opposite side.
    EXPECT_FLOAT_EQ(t.GetPixelBilinear(0.0f, 0.5f).r, 0.0f);
    EXPECT_FLOAT_EQ(t.GetPixelBilinear(0.5f, 0.5f).r, 0.5f);
    EXPECT_FLOAT_EQ(t.GetPixelBilinear(1.0f, 0.5f).r, 1.0f);
}

TEST_F(TextureTest, ReadPixelsCopiesTheActiveRenderTextureAndClipsEdges) {
    auto rt = RenderTexture::Create(4, 4);
    std::vector<Color32> frame(16);
    // Red holds the pixel's own index, y * 4 + x, so a value read back tells which source pixel it
    // came from.
    for (int i = 0; i < 16; ++i) frame[i] = Color32{static_cast<uint8_t>(i), 0, 0, 255};
    rt->SetPixels(frame);
    RenderTexture::SetActive(rt);

    Texture2D t(3, 3, TextureFormat::RGB24);
    t.ReadPixels(Rect(2, 2, 3, 3), 0, 0);  // only 2x2 of the source exists
    EXPECT_EQ(t.GetPixel32(0, 0).r, 2 * 4 + 2);
    EXPECT_EQ(t.GetPixel32(1, 1).r, 3 * 4 + 3);
    EXPECT_EQ(t.GetPixel32(2, 2).r, 0);    // left untouched
    t.ReadPixels(Rect(0, 0, 4, 4), 1, 1);  // destination clipped
    EXPECT_EQ(t.GetPixel32(1, 1).r, 0);
    // One step right and up from the destination corner (1, 1), so it takes source pixel (1, 1),
    // red 5.
    EXPECT_EQ(t.GetPixel32(2, 2).r, 1 * 4 + 1);
}

TEST_F(TextureTest, ReadPixelsWithoutRenderTextureReadsTheScreen) {
    Texture2D t(2, 2, TextureFormat::RGB24);
    LogCapture log;
    // A marker that both reads must leave alone.
    t.SetPixel32(1, 1, Color32{9, 8, 7, 255});
    t.ReadPixels(Rect(0, 0, 2, 2), 0, 0);  // no engine, no camera, no reader: nothing to read
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no frame"));

    // The reader reports its own frame size through w and h; here it is smaller than the 2x2
    // rectangle asked for.
    RenderTexture::SetScreenReader([](int& w, int& h, std::vector<Color32>& out) {
        w = 1;
        h = 1;
        out.assign(1, Color32{1, 2, 3, 255});
        return true;
    });
    t.ReadPixels(Rect(0, 0, 2, 2), 0, 0);
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{1, 2, 3, 255}));
    EXPECT_EQ(t.GetPixel32(1, 1), (Color32{9, 8, 7, 255}));  // beyond the 1x1 frame: untouched
}

struct SpriteCase {
    Rect rect;
    // When false, Create must return null and the clipped rectangle is not looked at.
    bool made;
    Rect clipped;
};

TEST_F(TextureTest, SpriteRectsAreClippedToTheTexture) {
    auto tex = Texture2D::Create(64, 32);
    // The third rectangle spans x 48 to 80 and y -8 to 8; the 64x32 texture leaves 48 to 64 and 0
    // to 8, so 16 by 8. One that starts at the right edge or has no width leaves nothing.
    const SpriteCase cases[] = {
        {Rect(0, 0, 64, 32), true, Rect(0, 0, 64, 32)},
        {Rect(16, 8, 16, 16), true, Rect(16, 8, 16, 16)},
        {Rect(48, -8, 32, 16), true, Rect(48, 0, 16, 8)},
        {Rect(64, 0, 10, 10), false, {}},
        {Rect(10, 10, 0, 5), false, {}},
    };
    LogCapture log;
    for (const auto& c : cases) {
        auto s = Sprite::Create(tex, c.rect, {0, 0});
        ASSERT_EQ(static_cast<bool>(s), c.made) << c.rect;
        if (s) {
            EXPECT_EQ(s->rect(), c.clipped);
        }
    }
    EXPECT_FALSE(Sprite::Create(nullptr, Rect(0, 0, 1, 1)));
}

TEST_F(TextureTest, SpritePivotUvAndBounds) {
    auto tex = Texture2D::Create(200, 100);
    // The pivot is a fraction of the rectangle (0.25 * 100 = 25, 0.5 * 50 = 25), the UVs are
    // fractions of the texture. At 100 pixels per unit the sprite is 1 by 0.5 units, and with the
    // pivot as origin its centre lies at x = 0.5 - 0.25 = 0.25.
    auto s = Sprite::Create(tex, Rect(100, 0, 100, 50), {0.25f, 0.5f}, 100);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pivot(), (Vector2{25, 25}));
    EXPECT_EQ(s->uvRect(), Rect(0.5f, 0, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(s->bounds().center.x, 0.25f);
    EXPECT_FLOAT_EQ(s->bounds().size().x, 1.0f);
    EXPECT_FLOAT_EQ(s->bounds().size().y, 0.5f);
    auto whole = Sprite::FromTexture(tex, {0, 0});
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->rect(), Rect(0, 0, 200, 100));
    EXPECT_EQ(whole->pivot(), Vector2::zero);
}

}  // namespace
