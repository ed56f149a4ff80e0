#pragma once
// A rectangle of a texture with a pivot, what UI images and flat scenery show.
#include <memory>
#include <string>

#include "platform/render/Texture2D.h"

namespace Qent {

class Sprite {
public:
    std::string name;

    // rect is in texture pixels (bottom-left origin) and is clipped to the texture; pivot is normalised
    // within the rect ((0, 0) bottom-left, (0.5, 0.5) centre). border = left, bottom, right, top in pixels
    // for sliced drawing. Returns empty (and logs) without a texture or when nothing of rect lies on it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          Vector4 border = Vector4::zero);
    // The whole texture with the given pivot.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> texture,
                                               Vector2 pivot = {0.5f, 0.5f});

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    // Pivot in pixels from the rect's bottom-left corner.
    Vector2 pivot() const { return {normalizedPivot_.x * rect_.width, normalizedPivot_.y * rect_.height}; }
    Vector2 normalizedPivot() const { return normalizedPivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const Vector4& border() const { return border_; }
    // The rect in texture coordinates (0..1) for drawing.
    Rect uvRect() const;
    // Extent in world units around the pivot (z size 0).
    Bounds bounds() const;

private:
    Sprite() = default;
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 normalizedPivot_;
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_;
};

}  // namespace Qent
