/*
 * Checks that captured pixels reach disk as a readable PNG or not at all, and pins down a few
 * renderer rules that need no window. The writer tests build small images in memory, write them
 * into a folder of their own and then inspect what is on disk. The last test calls only static
 * functions that classify materials and round glyph sizes, so it opens no window.
 */
#include "platform/desktop/PngWriter.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/desktop/GLRenderer.h"
#include "platform/desktop/GlyphAtlas.h"
#include "platform/render/Material.h"

namespace Qent {
namespace {

namespace fs = std::filesystem;

// Tag and process id together keep tests and parallel runs out of each other's folders.
fs::path TempDir(const char* tag) {
    fs::path d =
        fs::temp_directory_path() / ("qent_png_" + std::string(tag) + "_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
}

TEST(PngWriter, WritesTopRowFirstAndLeavesNoPartialFile) {
    const fs::path dir = TempDir("ok");
    CapturedImage im;
    im.width = 2;
    im.height = 2;
    // Bottom row red, top row blue (GL order).
    im.rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    const std::string file = (dir / "a.png").string();
    std::string error;
    ASSERT_TRUE(PngWriter::Write(file, im, &error)) << error;
    int w = 0, h = 0, n = 0;
    // Four channels are requested, so a row of two pixels takes 8 bytes: px[2] is the blue of the
    // first row's first pixel, px[8] the red of the second row's.
    unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(px[2], 255) << "first row in the file is the top: blue";
    EXPECT_EQ(px[8], 255) << "second row is red";
    stbi_image_free(px);
    EXPECT_FALSE(fs::exists(file + ".tmp"));
    fs::remove_all(dir);
}

TEST(PngWriter, ALinkUnderTheNameIsReplacedNotFollowed) {
    const fs::path dir = TempDir("link");
    const fs::path outside = dir / "outside.txt";
    { std::ofstream(outside) << "not a screenshot"; }
    fs::create_directories(dir / "data");
    // Links stand at the final name and at two possible temporary names. Writing through one of
    // them would change outside.txt, which is read back at the end.
    fs::create_symlink(outside, dir / "data" / "ScreenShot.png");
    fs::create_symlink(outside, dir / "data" / "ScreenShot.png.tmp");
    fs::create_symlink(outside, dir / "data" / "ScreenShot.png.part");
    CapturedImage im;
    im.width = im.height = 1;
    im.rgba = {1, 2, 3, 255};
    std::string error;
    ASSERT_TRUE(PngWriter::Write((dir / "data" / "ScreenShot.png").string(), im, &error)) << error;
    // symlink_status looks at the entry itself; plain status would follow a link to outside.txt
    // and report a regular file too.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "data" / "ScreenShot.png")));
    std::ifstream in(outside);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "not a screenshot");
    fs::remove_all(dir);
}

TEST(PngWriter, RefusesBadImagesAndUnwritablePaths) {
    const fs::path dir = TempDir("bad");
    CapturedImage good;
    good.width = good.height = 1;
    good.rgba = {1, 2, 3, 255};
    CapturedImage shortData = good;
    // Two pixels by one need 8 bytes, but the copied buffer holds 4.
    shortData.width = 2;
    struct Case {
        const char* what;
        std::string path;
        CapturedImage image;
    };
    const Case cases[] = {
        {"empty image", (dir / "e.png").string(), CapturedImage{}},
        {"pixels missing", (dir / "s.png").string(), shortData},
        {"no such folder", (dir / "missing" / "x.png").string(), good},
        {"no name", "", good},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PngWriter::Write(c.path, c.image, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // An empty folder also rules out leftover temporary files and a newly created "missing"
    // folder.
    EXPECT_TRUE(fs::is_empty(dir)) << "nothing left behind";
    fs::remove_all(dir);
}

TEST(GLRendererRules, TransparentAndLitMaterialsAndRasterSizes) {
    struct Case {
        const char* shader;
        int queue;
        bool transparent;
        bool lit;
    };
    // Standard turns transparent through its queue, 3000 against 2000, while Unlit/Transparent,
    // Particles and Text are transparent even at 2000. An unknown shader name counts as opaque and
    // lit.
    const Case cases[] = {
        {"Standard", 2000, false, true},       {"Standard", 3000, true, true},
        {"Unlit/Color", 2000, false, false},   {"Unlit/Transparent", 2000, true, false},
        {"Particles", 2000, true, false},      {"Text", 2000, true, false},
        {"Something/Else", 2000, false, true},
    };
    for (const Case& c : cases) {
        Material m(c.shader);
        m.SetRenderQueue(c.queue);
        EXPECT_EQ(GLRenderer::IsTransparent(m), c.transparent) << c.shader << " " << c.queue;
        EXPECT_EQ(GLRenderer::IsLit(m), c.lit) << c.shader;
    }
    // Small sizes exact, larger ones in steps so scale tweens reuse glyphs; always within bounds.
    EXPECT_EQ(GlyphAtlas::RasterSize(13.2f), 13);
    // 33 and 35 land on the nearest multiple of four, 32 and 36; 0.2 and 5000 are clamped to 4 and
    // 256.
    EXPECT_EQ(GlyphAtlas::RasterSize(33.0f), 32);
    EXPECT_EQ(GlyphAtlas::RasterSize(35.0f), 36);
    EXPECT_EQ(GlyphAtlas::RasterSize(0.2f), 4);
    EXPECT_EQ(GlyphAtlas::RasterSize(5000.0f), 256);
}

}  // namespace
}  // namespace Qent
