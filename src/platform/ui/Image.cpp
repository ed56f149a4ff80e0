/*
 * Turns an image into textured screen triangles, cut down to its filled part. VisibleRegion
 * describes what shows as polygons in the unit square, using Box for straight fills and Pie for
 * radial ones. BuildTriangles then maps those polygons onto the screen quad and the sprite's
 * texture area with the same unit coordinates, so a partial fill cuts the picture off instead of
 * squeezing it.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Qent {
namespace {

constexpr float kDeg = 3.14159265358979f / 180.0f;

// Where a ray from c (inside the unit square or on its border) leaves the square.
Vector2 ExitPoint(Vector2 c, float degrees) {
    Vector2 d(std::cos(degrees * kDeg), std::sin(degrees * kDeg));
    float t = 1e30f;
    for (int axis = 0; axis < 2; ++axis) {
        float dc = axis == 0 ? d.x : d.y;
        float cc = axis == 0 ? c.x : c.y;
        // The nearest side in the ray's direction wins. An axis the ray hardly moves along is
        // skipped, which avoids dividing by almost zero: from (0.5, 0.5) at 90 degrees only y
        // counts, t is 0.5 and the exit is (0.5, 1).
        if (dc > 1e-7f)
            t = std::min(t, (1.0f - cc) / dc);
        else if (dc < -1e-7f)
            t = std::min(t, -cc / dc);
    }
    Vector2 p(c.x + d.x * t, c.y + d.y * t);
    return Vector2(std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f));
}

// A pie slice of the unit square around c, from `start` degrees turning by `sweep` (negative: clockwise).
std::vector<Vector2> Pie(Vector2 c, float start, float sweep) {
    std::vector<Vector2> poly{c, ExitPoint(c, start)};
    // Corners the slice passes, in the order it passes them.
    struct Hit {
        float along;
        Vector2 p;
    };
    std::vector<Hit> corners;
    for (Vector2 k : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
        Vector2 d = k - c;
        // When the pie turns around a corner, that corner is c itself and has no direction.
        if (d.sqrMagnitude() < 1e-10f) continue;
        float a = std::atan2(d.y, d.x) / kDeg;
        // Degrees turned from the start in the sweep's own direction, wrapped below to 0 to 360.
        // With start -90 and sweep -90 around the middle, corner (0, 0) lies at -135, so along is
        // 45 and it is kept; corner (0, 1) comes to 135 and is not.
        float along = sweep >= 0 ? a - start : start - a;
        along = std::fmod(along, 360.0f);
        if (along < 0) along += 360.0f;
        // Corners in line with either end are left out, because ExitPoint already yields them.
        if (along > 1e-4f && along < std::abs(sweep) - 1e-4f) corners.push_back({along, k});
    }
    std::sort(corners.begin(), corners.end(), [](const Hit& a, const Hit& b) { return a.along < b.along; });
    for (const Hit& h : corners) poly.push_back(h.p);
    poly.push_back(ExitPoint(c, start + sweep));
    return poly;
}

std::vector<Vector2> Box(float x0, float y0, float x1, float y1) {
    return {Vector2(x0, y0), Vector2(x0, y1), Vector2(x1, y1), Vector2(x1, y0)};
}

}  // namespace

float Image::clampedFillAmount() const {
    return std::clamp(fillAmount, 0.0f, 1.0f);
}

std::vector<std::vector<Vector2>> Image::VisibleRegion() const {
    if (type != ImageType::Filled) return {Box(0, 0, 1, 1)};
    float f = clampedFillAmount();
    if (f <= 0.0f) return {};
    if (f >= 1.0f) return {Box(0, 0, 1, 1)};
    // Wraps any integer into 0 to 3, negatives too: -1 becomes 3 and 5 becomes 1.
    int o = ((fillOrigin % 4) + 4) % 4;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            return {o == 1 ? Box(1 - f, 0, 1, 1) : Box(0, 0, f, 1)};
        case FillMethod::Vertical:
            return {o == 1 ? Box(0, 1 - f, 1, 1) : Box(0, 0, 1, f)};
        case FillMethod::Radial90: {
            static const Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            // The angle where the quarter inside the square begins, counted anticlockwise. A
            // clockwise fill starts at its other end: origin 0 at half fill goes from 90 to 45
            // degrees, giving the triangle (0, 0), (0, 1), (1, 1).
            static const float lows[4] = {0, -90, 180, 90};
            float lo = lows[o];
            return {fillClockwise ? Pie(centres[o], lo + 90, -90 * f) : Pie(centres[o], lo, 90 * f)};
        }
        case FillMethod::Radial180: {
            static const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float lows[4] = {0, -90, 180, 90};
            float lo = lows[o];
            return {fillClockwise ? Pie(centres[o], lo + 180, -180 * f) : Pie(centres[o], lo, 180 * f)};
        }
        case FillMethod::Radial360: {
            static const float starts[4] = {-90, 180, 90, 0};
            return {Pie(Vector2(0.5f, 0.5f), starts[o], fillClockwise ? -360 * f : 360 * f)};
        }
    }
    return {};
}

std::vector<UIVertex> Image::BuildTriangles() const {
    std::vector<UIVertex> out;
    Vector2 q[4];
    if (!ScreenCorners(q)) return out;
    Vector2 origin = q[0];
    // The bottom and left edges serve as axes, so rotation and scale carry over to every vertex.
    Vector2 ax = q[3] - q[0];
    Vector2 ay = q[1] - q[0];
    if (preserveAspect && sprite && sprite->rect().height > 0) {
        // Shrink to the sprite's proportions, centred.
        float want = sprite->rect().width / sprite->rect().height;
        float w = ax.magnitude();
        float h = ay.magnitude();
        if (w > 0 && h > 0) {
            // Too wide for the sprite: a square sprite in a 200 by 100 quad gives k = 0.5, and the
            // origin moves in by a quarter of the width.
            if (w / h > want) {
                float k = (h * want) / w;
                origin += ax * ((1 - k) * 0.5f);
                ax *= k;
            } else {
                float k = (w / want) / h;
                origin += ay * ((1 - k) * 0.5f);
                ay *= k;
            }
        }
    }
    Rect uv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);
    auto vertex = [&](Vector2 u) {
        return UIVertex{origin + ax * u.x + ay * u.y, Vector2(uv.x + u.x * uv.width, uv.y + u.y * uv.height)};
    };
    for (const auto& poly : VisibleRegion()) {
        // A fan from the first point. For a pie that is its centre, so slices of more than half a
        // turn, which aren't convex, still come out right.
        for (size_t i = 1; i + 1 < poly.size(); ++i) {
            out.push_back(vertex(poly[0]));
            out.push_back(vertex(poly[i]));
            out.push_back(vertex(poly[i + 1]));
        }
    }
    return out;
}

}  // namespace Qent
