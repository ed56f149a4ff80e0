#pragma once
// Procedural meshes, materials and sprites of the board: boxes, markers, the stick, the glyph
// models of the board counters, and the hint button icons.
#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Sprite.h"

namespace QentGame {

class PlayArt {
public:
    // Axis-aligned box between two corners, with hard edges.
    static std::shared_ptr<Qent::Mesh> Box(const Qent::Vector3& min, const Qent::Vector3& max);
    // A stream piece: a square bar from z 0 to z 1, so its z scale is its length.
    static std::shared_ptr<Qent::Mesh> StreamBar();
    // A glyph of the board counters, one unit tall and kGlyphWidth wide, centred on x and on y 0.5
    // above the baseline; built from straight strokes. Unknown characters give an empty mesh.
    static std::shared_ptr<Qent::Mesh> Glyph(char c);
    static constexpr float kGlyphWidth = 0.6f;
    static constexpr float kGlyphDepth = 0.15f;
    static constexpr float kGlyphStroke = 0.12f;
    // The room a glyph takes in a row: the full width for the digits that fill it, the stroke for
    // the "1" (one upright stroke in the middle), half the width for the point and the space.
    static float GlyphWidth(char c);

    static std::shared_ptr<Qent::Material> Lit(const Qent::Color& color);
    static std::shared_ptr<Qent::Material> Glass(const Qent::Color& color);

    // The hint button icons: a double chevron (hints at hand) and a single one (none owned).
    static std::shared_ptr<Qent::Sprite> SpeedIcon(bool fast);
};

}  // namespace QentGame
