/*
 * Turns distance functions into pixels. The static makers return closures that own their points,
 * and Union, Subtract and Outline wrap other closures, so a shape can be put together before Fill
 * samples it at each pixel centre. Fill blends into a colour buffer that lives as long as the
 * painter and then uploads the whole buffer, so the order of Fill calls decides what covers what.
 */
#include "content/art/IconPainter.h"

#include <algorithm>
#include <cmath>

namespace QentGame {

using Qent::Color;
using Qent::Vector2;

namespace {

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a, ap = p - a;
    const float len2 = Vector2::Dot(ab, ab);
    // Clamping t keeps the nearest point on the segment, which gives strokes their round ends.
    // When both ends coincide t is 0, and the result is the distance to that point.
    const float t = len2 > 0 ? std::clamp(Vector2::Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).magnitude();
}

}  // namespace

IconPainter::IconPainter(int size)
    : size_(std::max(1, size)),
      texture_(Qent::Texture2D::Create(size_, size_)),
      pixels_(static_cast<size_t>(size_) * static_cast<size_t>(size_), Color(1, 1, 1, 0)) {
    texture_->wrapMode = Qent::TextureWrapMode::Clamp;
}

void IconPainter::Fill(const Shape& shape, const Color& color) {
    const float unitsPerPixel = 1.0f / static_cast<float>(size_);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            const Vector2 p((static_cast<float>(x) + 0.5f) * unitsPerPixel,
                            (static_cast<float>(y) + 0.5f) * unitsPerPixel);
            // The edge is spread over one pixel: a centre on the edge gets 0.5, half a pixel
            // inside gets 1 and half a pixel outside gets 0.
            const float coverage = std::clamp(0.5f - shape(p) / unitsPerPixel, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            Color& d = pixels_[static_cast<size_t>(y * size_ + x)];
            const float a = color.a * coverage;
            // Source-over blending with straight alpha, so the weighted colours are divided by
            // outA again. Half-covered opaque white over an empty pixel stays white, at alpha 0.5.
            const float outA = a + d.a * (1 - a);
            if (outA <= 0) continue;
            d = Color((color.r * a + d.r * d.a * (1 - a)) / outA, (color.g * a + d.g * d.a * (1 - a)) / outA,
                      (color.b * a + d.b * d.a * (1 - a)) / outA, outA);
        }
    texture_->SetPixels(pixels_);
    texture_->Apply();
}

std::shared_ptr<Qent::Sprite> IconPainter::ToSprite(const std::string& name) const {
    auto sprite = Qent::Sprite::FromTexture(texture_);
    if (sprite) sprite->name = name;
    texture_->name = name;
    return sprite;
}

IconPainter::Shape IconPainter::Circle(Vector2 c, float r) {
    return [=](Vector2 p) { return (p - c).magnitude() - r; };
}

IconPainter::Shape IconPainter::RoundRect(Vector2 c, Vector2 half, float r) {
    return [=](Vector2 p) {
        // Measures to a rectangle shrunk by r, then takes r off. With half.x 0.4 and r 0.1, a
        // point 0.4 to the right of the centre and level with it has qx 0.1 and a result of 0.
        const float qx = std::abs(p.x - c.x) - (half.x - r), qy = std::abs(p.y - c.y) - (half.y - r);
        const float outside = Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f)).magnitude();
        return outside + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

IconPainter::Shape IconPainter::Segment(Vector2 a, Vector2 b, float halfWidth) {
    return [=](Vector2 p) { return SegmentDistance(p, a, b) - halfWidth; };
}

IconPainter::Shape IconPainter::Polyline(std::vector<Vector2> pts, float halfWidth) {
    return [pts = std::move(pts), halfWidth](Vector2 p) {
        // Stays this large with fewer than two points, so Fill paints nothing.
        float d = 1e9f;
        for (size_t i = 0; i + 1 < pts.size(); ++i) d = std::min(d, SegmentDistance(p, pts[i], pts[i + 1]));
        return d - halfWidth;
    };
}

IconPainter::Shape IconPainter::Polygon(std::vector<Vector2> pts) {
    return [pts = std::move(pts)](Vector2 p) {
        float d = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
            const Vector2 a = pts[i], b = pts[j];
            // Even-odd test: each edge crossed by a ray to the right flips inside. Ends on
            // different sides of p.y also have different y values, so the division is not by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

IconPainter::Shape IconPainter::Arc(Vector2 c, float r, float from, float to, float halfWidth) {
    std::vector<Vector2> pts;
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) {
        // A quarter turn becomes 24 chords of 3.75 degrees.
        const float a = (from + (to - from) * static_cast<float>(i) / kSteps) * Qent::Mathf::Deg2Rad;
        pts.emplace_back(c.x + std::cos(a) * r, c.y + std::sin(a) * r);
    }
    return Polyline(std::move(pts), halfWidth);
}

IconPainter::Shape IconPainter::Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::min(a(p), b(p)); };
}

IconPainter::Shape IconPainter::Subtract(Shape from, Shape cut) {
    return [from = std::move(from), cut = std::move(cut)](Vector2 p) { return std::max(from(p), -cut(p)); };
}

IconPainter::Shape IconPainter::Outline(Shape shape, float halfWidth) {
    // The band reaches halfWidth to both sides of the edge, so it also grows the shape outward.
    return [shape = std::move(shape), halfWidth](Vector2 p) { return std::abs(shape(p)) - halfWidth; };
}

}  // namespace QentGame
