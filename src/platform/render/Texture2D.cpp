/*
 * Keeps a texture's pixels in one row-by-row array and offers single-pixel, whole-image and
 * screen-copy access to it. The setters and ReadPixels pass what they store through Stored, which
 * keeps the alpha rule of the format, and then set dirty_. Apply clears that flag and calls
 * MarkChanged, so a batch of edits needs one Apply at its end.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/RenderTexture.h"

namespace Qent {

static_assert(sizeof(Color32) == 4, "pixel rows are handed to the GPU as packed RGBA bytes");

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture(std::max(width, 1), std::max(height, 1)), format_(format), mipChain_(mipChain) {
    // Uses the clamped width_ and height_, not the arguments, so the array has at least one
    // element and GetPixel32 has an edge pixel to clamp to.
    pixels_.assign(static_cast<size_t>(width_) * height_, Stored(Color32{0, 0, 0, 0}));
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, TextureFormat format, bool mipChain) {
    return std::make_shared<Texture2D>(width, height, format, mipChain);
}

std::shared_ptr<Texture2D> Texture2D::Solid(const Color& color, int width, int height) {
    auto t = Create(width, height);
    // Writes past Stored, which is fine only because Create defaults to RGBA32, where Stored
    // changes nothing.
    t->pixels_.assign(t->pixels_.size(), Color32(color));
    t->Apply();
    return t;
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    // Built on the first call and handed to every caller, so an edit to it would show wherever it
    // is used.
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = Solid(Color::white);
        t->name = "White";
        return t;
    }();
    return white;
}

// RGB24 still takes four bytes a pixel here; its alpha is forced to 255 so that reads and the raw
// bytes are opaque.
Color32 Texture2D::Stored(Color32 c) const {
    if (format_ == TextureFormat::RGB24) c.a = 255;
    return c;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

Color Texture2D::GetPixel(int x, int y) const {
    return GetPixel32(x, y);
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = Stored(color);
    dirty_ = true;
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    SetPixel32(x, y, Color32(color));
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Texel centres sit at half-pixel offsets, so u = 0 and u = 1 read the edge pixels themselves.
    float fx = Mathf::Clamp01(u) * width_ - 0.5f;
    // With height 4, v = 0.5 gives fy = 1.5, an even mix of rows 1 and 2. At v = 0, fy is -0.5 and
    // both rows, -1 and 0, clamp to row 0.
    float fy = Mathf::Clamp01(v) * height_ - 0.5f;
    // Floor rather than a plain cast: -0.5 must become -1 with a weight of 0.5. A cast would give
    // 0 and a weight of -0.5, which LerpUnclamped would extrapolate.
    int x0 = static_cast<int>(std::floor(fx));
    int y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0;
    float ty = fy - y0;
    Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color top = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

std::vector<Color> Texture2D::GetPixels() const {
    return {pixels_.begin(), pixels_.end()};
}

bool Texture2D::SetPixels(const std::vector<Color>& colors) {
    // Checked before the first write, so a refused list leaves both the pixels and dirty_ as they
    // were.
    if (colors.size() != pixels_.size()) {
        LogError("Texture2D::SetPixels: the colour list does not match the texture size");
        return false;
    }
    for (size_t i = 0; i < colors.size(); ++i) pixels_[i] = Stored(Color32(colors[i]));
    dirty_ = true;
    return true;
}

bool Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    if (colors.size() != pixels_.size()) {
        LogError("Texture2D::SetPixels32: the colour list does not match the texture size");
        return false;
    }
    for (size_t i = 0; i < colors.size(); ++i) pixels_[i] = Stored(colors[i]);
    dirty_ = true;
    return true;
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    int srcW = 0, srcH = 0;
    std::vector<Color32> frame;
    const std::vector<Color32>* src = &frame;
    // An active render texture is read in place through the pointer, without copying its pixels;
    // only the screen path fills the local frame.
    if (auto rt = RenderTexture::active()) {
        srcW = rt->width();
        srcH = rt->height();
        src = &rt->pixels();
    } else if (!RenderTexture::ReadScreen(srcW, srcH, frame)) {
        LogWarning("Texture2D::ReadPixels: there is no frame to read");
        return;
    }
    // Both edges are floored and the size is their difference, so x from 0.5 to 3.5 reads columns
    // 0 to 2. A rectangle of no or negative size copies nothing.
    const int sx0 = static_cast<int>(std::floor(source.xMin()));
    const int sy0 = static_cast<int>(std::floor(source.yMin()));
    const int w = static_cast<int>(std::floor(source.xMax())) - sx0;
    const int h = static_cast<int>(std::floor(source.yMax())) - sy0;
    for (int row = 0; row < h; ++row) {
        const int sy = sy0 + row, dy = destY + row;
        if (sy < 0 || sy >= srcH || dy < 0 || dy >= height_) continue;
        for (int col = 0; col < w; ++col) {
            const int sx = sx0 + col, dx = destX + col;
            if (sx < 0 || sx >= srcW || dx < 0 || dx >= width_) continue;
            pixels_[static_cast<size_t>(dy) * width_ + dx] =
                Stored((*src)[static_cast<size_t>(sy) * srcW + sx]);
        }
    }
    dirty_ = true;
}

void Texture2D::Reinitialize(int width, int height, TextureFormat format) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    format_ = format;
    // Follows the new format_, so the cleared pixels are opaque black when switching to RGB24. The
    // mipChain_ setting is kept.
    pixels_.assign(static_cast<size_t>(width_) * height_, Stored(Color32{0, 0, 0, 0}));
    dirty_ = true;
}

void Texture2D::Apply() {
    dirty_ = false;
    MarkChanged();
}

}  // namespace Qent
