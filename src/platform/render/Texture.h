#pragma once
// Common base of textures a material or an image can show: 2D pixel textures and render textures.
#include "platform/core/Math.h"
#include "platform/render/RenderAsset.h"

namespace Qent {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

class Texture : public RenderAsset {
public:
    // Sampler settings; the backend reads them at draw time, so changing them needs no re-upload.
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    int width() const { return width_; }
    int height() const { return height_; }
    Vector2 texelSize() const {
        return {width_ > 0 ? 1.0f / width_ : 0.0f, height_ > 0 ? 1.0f / height_ : 0.0f};
    }

protected:
    Texture(int width, int height) : width_(width), height_(height) {}
    int width_;
    int height_;
};

}  // namespace Qent
