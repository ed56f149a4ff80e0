#pragma once
// Rasterised glyphs packed in rows into one coverage texture. A glyph image is the whole line box of its
// face (baseline `ascent` pixels below its top), so quads line up on the baseline without per-glyph
// offsets. When the texture fills up it starts over empty; glyphs are rasterised again as needed.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/desktop/FontFaces.h"
#include "platform/desktop/GLHeaders.h"

namespace Qent {

struct GlyphImage {
    bool visible = false;                  // false for spaces and characters no face draws
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 is the image's top row
    int width = 0, height = 0;             // pixels at the rasterised size
    int ascent = 0;
};

class GlyphAtlas {
public:
    static constexpr int kSize = 2048;

    explicit GlyphAtlas(FontFaces& faces);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    const GlyphImage& Get(int face, char32_t c, int size, FontStyle style);
    GLuint texture() const { return texture_; }
    // Grows each time the atlas starts over (glyph coordinates from before are stale).
    int generation() const { return generation_; }
    // Drops everything when more than `fraction` of the rows is used (called between frames).
    void TrimIfFull(float fraction = 0.85f);

    // Raster size for a wanted pixel size: exact when small, in steps of 4 above 32, so scale
    // animations do not fill the atlas with near-copies.
    static int RasterSize(float pixels);

private:
    void Reset();
    bool Place(int w, int h, int& x, int& y);

    FontFaces& faces_;
    GLuint texture_ = 0;
    std::unordered_map<uint64_t, GlyphImage> glyphs_;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
    int generation_ = 0;
};

}  // namespace Qent
