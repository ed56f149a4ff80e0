#pragma once
// Paints flat, anti-aliased icons from signed distance shapes into a square texture. Coordinates are
// units of the icon: (0, 0) bottom-left, (1, 1) top-right; a shape returns its distance in those units
// (negative inside), so edges are smooth at any texture size.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace QentGame {

class IconPainter {
public:
    using Shape = std::function<float(Qent::Vector2 p)>;

    explicit IconPainter(int size);

    // Paints the shape over what is there.
    void Fill(const Shape& shape, const Qent::Color& color);
    std::shared_ptr<Qent::Texture2D> texture() const { return texture_; }
    std::shared_ptr<Qent::Sprite> ToSprite(const std::string& name) const;

    static Shape Circle(Qent::Vector2 centre, float radius);
    static Shape RoundRect(Qent::Vector2 centre, Qent::Vector2 halfSize, float radius);
    // A stroke between two points with round ends.
    static Shape Segment(Qent::Vector2 a, Qent::Vector2 b, float halfWidth);
    static Shape Polyline(std::vector<Qent::Vector2> points, float halfWidth);
    // Any simple polygon, corners in either order.
    static Shape Polygon(std::vector<Qent::Vector2> points);
    // Part of a circle's outline from one angle to another (degrees, counter-clockwise from +x).
    static Shape Arc(Qent::Vector2 centre, float radius, float fromDegrees, float toDegrees, float halfWidth);
    static Shape Union(Shape a, Shape b);
    static Shape Subtract(Shape from, Shape cut);
    static Shape Outline(Shape shape, float halfWidth);

private:
    int size_;
    std::shared_ptr<Qent::Texture2D> texture_;
    std::vector<Qent::Color> pixels_;
};

}  // namespace QentGame
