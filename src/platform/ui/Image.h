#pragma once
// A sprite (or a plain coloured quad without one) filling its rectangle; as a filled image it shows
// only part of itself, from a side or as a pie (countdown rings).
#include <memory>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace Qent {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the corner it turns around,
// 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right. Radial180: the edge it turns around, and
// Radial360: where it starts, both 0 bottom, 1 left, 2 top, 3 right.
using FillOrigin = int;

// One corner of a drawn triangle: screen pixels and texture coordinates.
struct UIVertex {
    Vector2 position;
    Vector2 uv;
};

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool preserveAspect = false;

    float clampedFillAmount() const;
    // Triangles (three vertices each) covering what is visible, in screen pixels; empty when nothing is.
    std::vector<UIVertex> BuildTriangles() const;
    // The visible region as polygons in the unit square of the rectangle ((0, 0) bottom-left).
    std::vector<std::vector<Vector2>> VisibleRegion() const;
};

}  // namespace Qent
