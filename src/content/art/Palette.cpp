/*
 * Darkens a colour by scaling red, green and blue, leaving alpha.
 */
#include "content/art/Palette.h"

namespace QentGame {

Qent::Color Palette::Shade(const Qent::Color& c, float amount) {
    const float k = 1.0f - amount;
    return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace QentGame
