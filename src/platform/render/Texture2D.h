#pragma once
// A 2D texture kept as RGBA bytes in memory, rows from the bottom up (y grows upwards like screen
// coordinates). Edits are collected and reach the GPU copy at Apply().
#include <memory>
#include <vector>

#include "platform/render/Texture.h"

namespace Qent {

enum class TextureFormat { RGBA32, RGB24 };

class Texture2D : public Texture {
public:
    // Sizes below 1 are raised to 1: a texture always has at least one pixel. Pixels start transparent black
    // (opaque black for RGB24).
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);
    static std::shared_ptr<Texture2D> Create(int width, int height,
                                             TextureFormat format = TextureFormat::RGBA32,
                                             bool mipChain = false);
    // A texture of one colour, handy for style backgrounds and placeholder art.
    static std::shared_ptr<Texture2D> Solid(const Color& color, int width = 1, int height = 1);
    // One shared opaque white pixel, used where an image has no sprite.
    static const std::shared_ptr<Texture2D>& whiteTexture();

    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }
    // Pixel edits not yet applied.
    bool dirty() const { return dirty_; }

    // Reads outside the texture clamp to the nearest edge pixel; writes outside are ignored.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    void SetPixel32(int x, int y, Color32 color);
    // Bilinear sample at texture coordinates (0..1 across the texture, clamped).
    Color GetPixelBilinear(float u, float v) const;

    std::vector<Color> GetPixels() const;
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    // The whole texture at once; a list of the wrong length is refused (logged) and changes nothing.
    bool SetPixels(const std::vector<Color>& colors);
    bool SetPixels32(const std::vector<Color32>& colors);
    // Raw RGBA bytes, width * height * 4 of them, bottom row first.
    const uint8_t* rawData() const { return reinterpret_cast<const uint8_t*>(pixels_.data()); }

    // Copies a rectangle of the active render texture (or of the screen when none is active) into this
    // texture with its lower-left corner at (destX, destY). Parts outside either side are skipped.
    void ReadPixels(const Rect& source, int destX, int destY);

    // New size and format; the content is cleared.
    void Reinitialize(int width, int height, TextureFormat format);
    void Reinitialize(int width, int height) { Reinitialize(width, height, format_); }

    // Hands the edits to the renderer.
    void Apply();

private:
    Color32 Stored(Color32 c) const;

    TextureFormat format_;
    bool mipChain_;
    bool dirty_ = false;
    std::vector<Color32> pixels_;
};

}  // namespace Qent
