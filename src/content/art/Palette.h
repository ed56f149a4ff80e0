#pragma once
// The game's colours in one place: a deep night-blue backdrop, slate surfaces, and a few saturated
// accents that read on it at a glance (mint for go, sky for water and next, amber for coins and
// progress, coral for warnings). Buttons, icons and scenes take their colours from here.
#include "platform/core/Math.h"

namespace QentGame {

class Palette {
public:
    // Backdrops and surfaces, darkest first.
    static constexpr Qent::Color kNight{0.10f, 0.12f, 0.18f, 1.0f};
    static constexpr Qent::Color kDusk{0.13f, 0.15f, 0.22f, 1.0f};
    static constexpr Qent::Color kSlate{0.24f, 0.28f, 0.38f, 1.0f};
    // Quiet tiles, light enough to show on the dark screens.
    static constexpr Qent::Color kSteel{0.50f, 0.56f, 0.70f, 1.0f};
    static constexpr Qent::Color kMist{0.78f, 0.82f, 0.90f, 1.0f};
    // Accents.
    static constexpr Qent::Color kMint{0.30f, 0.78f, 0.45f, 1.0f};    // play, done, go
    static constexpr Qent::Color kSky{0.30f, 0.62f, 0.90f, 1.0f};     // next, water, share
    static constexpr Qent::Color kAmber{0.96f, 0.75f, 0.30f, 1.0f};   // coins, stars, progress
    static constexpr Qent::Color kCoral{0.93f, 0.42f, 0.36f, 1.0f};   // back, off, warnings
    static constexpr Qent::Color kViolet{0.62f, 0.46f, 0.85f, 1.0f};  // sticks, store
    static constexpr Qent::Color kFern{0.25f, 0.55f, 0.40f, 1.0f};    // done
    static constexpr Qent::Color kInk{1.0f, 1.0f, 1.0f, 1.0f};        // glyphs on accents
    static constexpr Qent::Color kEdge{0.04f, 0.05f, 0.08f, 1.0f};    // the outline of tiles and coins
    // Darker shade of a colour for the lower rim of a button.
    static Qent::Color Shade(const Qent::Color& c, float amount = 0.25f);
};

}  // namespace QentGame
