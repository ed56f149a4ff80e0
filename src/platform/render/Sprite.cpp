/*
 * Creates sprites as rectangles cut from a texture and derives their texture coordinates and size
 * in units. Create checks its input and clips the rectangle, so a finished sprite has a texture, a
 * non-empty area and a positive scale. uvRect and bounds divide by these without checking again.
 */
#include "platform/render/Sprite.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace Qent {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    if (!texture) {
        LogError("Sprite::Create: no texture");
        return nullptr;
    }
    // Clips the rectangle to the texture: x from -10 to 50 on a texture 32 wide becomes 0 to 32.
    const float x0 = std::max(rect.xMin(), 0.0f);
    const float y0 = std::max(rect.yMin(), 0.0f);
    const float x1 = std::min(rect.xMax(), static_cast<float>(texture->width()));
    const float y1 = std::min(rect.yMax(), static_cast<float>(texture->height()));
    if (x1 <= x0 || y1 <= y0) {
        LogError("Sprite::Create: the rectangle lies outside the texture");
        return nullptr;
    }
    std::shared_ptr<Sprite> s(new Sprite());
    s->name = texture->name;
    s->texture_ = std::move(texture);
    s->rect_ = Rect::MinMaxRect(x0, y0, x1, y1);
    s->normalizedPivot_ = pivot;
    // Zero or negative values fall back to 100, since bounds divides by this.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->border_ = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> texture, Vector2 pivot) {
    // Create logs the missing texture and returns null; the size below could not be read without
    // one.
    if (!texture) return Create(nullptr, {}, pivot);
    const Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Create(std::move(texture), whole, pivot);
}

Rect Sprite::uvRect() const {
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

Bounds Sprite::bounds() const {
    const Vector2 size{rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_};
    // The pivot is a fraction of the clipped rectangle and sits at the origin. A 100 by 50 pixel
    // sprite at 100 pixels per unit with pivot (0, 0) is 1 by 0.5, centred at (0.5, 0.25).
    const Vector2 centre{(0.5f - normalizedPivot_.x) * size.x, (0.5f - normalizedPivot_.y) * size.y};
    return Bounds({centre.x, centre.y, 0}, {size.x, size.y, 0});
}

}  // namespace Qent
