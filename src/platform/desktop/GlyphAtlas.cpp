/*
 * Renders glyphs through SDL_ttf on demand and packs them left to right, row by row, into a
 * single-channel texture. Get looks in the map first; on a miss it rasterises, asks Place for
 * room, uploads the coverage and stores the result. Reset empties map and texture together and
 * raises the generation, so texture coordinates and references obtained earlier must be dropped
 * when that number changes.
 */
#include "platform/desktop/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace Qent {
namespace {

// Empty texels kept to the right of and below a glyph, so linear filtering does not pick up its
// neighbour.
constexpr int kPad = 1;

// Packs the fields into separate bits: face from 56, size from 40, style from 32, character in the
// low 32. Face 1, size 18, style 0 and 'A' give 0x0100120000000041. Ten bits of size hold the 256
// that RasterSize can return.
uint64_t KeyOf(int face, char32_t c, int size, FontStyle style) {
    return (static_cast<uint64_t>(face & 0xFF) << 56) | (static_cast<uint64_t>(size & 0x3FF) << 40) |
           (static_cast<uint64_t>(static_cast<int>(style) & 3) << 32) | c;
}

}  // namespace

GlyphAtlas::GlyphAtlas(FontFaces& faces) : faces_(faces) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage in red, read as white with that alpha.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    Reset();
}

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

int GlyphAtlas::RasterSize(float pixels) {
    int size = static_cast<int>(std::lround(pixels));
    // Rounds to a multiple of 4: 33 becomes 32, 34 becomes 36 and 38 becomes 40.
    if (size > 32) size = (size + 2) / 4 * 4;
    return std::clamp(size, 4, 256);
}

void GlyphAtlas::Reset() {
    std::vector<uint8_t> zeros(static_cast<size_t>(kSize) * kSize, 0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
    glyphs_.clear();
    penX_ = penY_ = rowHeight_ = 0;
    ++generation_;
}

void GlyphAtlas::TrimIfFull(float fraction) {
    // With the default fraction the limit is 0.85 * 2048 = 1740.8, so 1741 used rows trigger the
    // reset.
    if (static_cast<float>(penY_ + rowHeight_) > fraction * kSize) Reset();
}

// Moves to a new row when the current one is too narrow. After a 20 by 30 glyph at (0, 0) the pen
// is at x = 21 and the next row starts at y = 31, if nothing taller joins the row.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w + kPad > kSize || h + kPad > kSize) return false;
    if (penX_ + w + kPad > kSize) {
        penY_ += rowHeight_;
        penX_ = 0;
        rowHeight_ = 0;
    }
    if (penY_ + h + kPad > kSize) return false;
    x = penX_;
    y = penY_;
    penX_ += w + kPad;
    rowHeight_ = std::max(rowHeight_, h + kPad);
    return true;
}

const GlyphImage& GlyphAtlas::Get(int face, char32_t c, int size, FontStyle style) {
    const uint64_t key = KeyOf(face, c, size, style);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    GlyphImage g;
    TTF_Font* font = faces_.Prepare(face, size, style);
    // Blanks and control characters skip rasterising but are still cached, as invisible images.
    const bool blank = c == U' ' || c == U'\t' || c == 0x3000 || c < 0x20;
    SDL_Surface* raw = (font && !blank) ? TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(c),
                                                                    SDL_Color{255, 255, 255, 255})
                                        : nullptr;
    // RGBA32 fixes the byte order in memory, so alpha is byte 3 of a pixel on either endianness.
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (s && s->w > 0 && s->h > 0) {
        int x = 0, y = 0;
        if (!Place(s->w, s->h, x, y)) {
            Reset();
            Place(s->w, s->h, x, y);
        }
        std::vector<uint8_t> alpha(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
        SDL_LockSurface(s);
        for (int row = 0; row < s->h; ++row) {
            // Rows are stepped by pitch, which may be larger than width * 4.
            const auto* src = static_cast<const uint8_t*>(s->pixels) + row * s->pitch;
            for (int col = 0; col < s->w; ++col)
                alpha[static_cast<size_t>(row * s->w + col)] = src[col * 4 + 3];
        }
        SDL_UnlockSurface(s);
        glBindTexture(GL_TEXTURE_2D, texture_);
        // Rows are packed one byte per texel; with GL's default alignment of 4, a glyph 7 wide
        // would be read as 8 bytes per row.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Row 0 of the image goes to texture row y: the image's top sits at v0.
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, s->w, s->h, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
        g.visible = true;
        g.width = s->w;
        g.height = s->h;
        g.u0 = static_cast<float>(x) / kSize;
        g.v0 = static_cast<float>(y) / kSize;
        g.u1 = static_cast<float>(x + s->w) / kSize;
        g.v1 = static_cast<float>(y + s->h) / kSize;
        g.ascent = faces_.Ascent(face, size, style);
    }
    if (s) SDL_FreeSurface(s);
    // Stored last, because a Reset above would have cleared it from the map.
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace Qent
