/*
 * Paints the game's button and counter icons procedurally and registers them as sprite resources.
 * A table maps a name to a tile colour and a glyph function; painting looks the name up, lays down
 * the tile if it has one, then lets the glyph draw over it. Registration walks a separate name
 * list and stores a freshly painted sprite for every entry under its resource path, so a new icon
 * needs an entry in both the table and the list. Shapes use coordinates from 0 to 1 across the
 * icon, with y pointing up, and later fills cover earlier ones.
 */
#include "content/art/ButtonIcons.h"

#include <cmath>
#include <functional>
#include <map>

#include "content/art/IconPainter.h"
#include "content/art/Palette.h"
#include "platform/engine/Resources.h"

namespace QentGame {

using Qent::Color;
using Qent::Vector2;
using P = IconPainter;

namespace {

constexpr float kStroke = 0.045f;  // half width of glyph strokes

// The box and the cone overlap: the cone's narrow side is as tall as the box, 0.41 to 0.59, and it
// widens to x = 0.48. The sound icons place their waves or cross to the right of that edge, so
// moving it means moving them too.
P::Shape Speaker() {
    return P::Union(P::RoundRect({0.30f, 0.5f}, {0.07f, 0.09f}, 0.02f),
                    P::Polygon({{0.30f, 0.41f}, {0.30f, 0.59f}, {0.48f, 0.72f}, {0.48f, 0.28f}}));
}

// Points right, reaching from x - 0.08 to x + 0.10 before the stroke's width is added. The fast
// icon puts two of them 0.20 apart, at 0.40 and 0.60, which keeps them apart as separate marks.
P::Shape Chevron(float x) {
    return P::Polyline({{x - 0.08f, 0.70f}, {x + 0.10f, 0.5f}, {x - 0.08f, 0.30f}}, kStroke * 1.2f);
}

// Ten corners 36 degrees apart alternate between the outer and inner radius. The first is an outer
// one at 90 degrees, so the star stands with a point straight up; the next, at 126 degrees, is an
// inner notch.
P::Shape Star(Vector2 c, float outer, float inner) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = (90.0f + 36.0f * static_cast<float>(i)) * Qent::Mathf::Deg2Rad;
        const float r = i % 2 == 0 ? outer : inner;
        pts.emplace_back(c.x + std::cos(a) * r, c.y + std::sin(a) * r);
    }
    return P::Polygon(std::move(pts));
}

P::Shape Gear() {
    P::Shape teeth = P::Circle({0.5f, 0.5f}, 0.19f);
    for (int i = 0; i < 8; ++i) {
        // The angle comes to 45 degrees times i, so the eight teeth stand at 0, 45, up to 315
        // degrees.
        const float a = 22.5f * static_cast<float>(2 * i) * Qent::Mathf::Deg2Rad;
        const Vector2 d(std::cos(a), std::sin(a));
        // Each tooth starts at 0.18 from the centre, just inside the disc's radius of 0.19, so it
        // joins the disc without a gap.
        teeth = P::Union(
            teeth, P::Segment(Vector2(0.5f, 0.5f) + d * 0.18f, Vector2(0.5f, 0.5f) + d * 0.25f, 0.045f));
    }
    // The hub hole is cut after the teeth are joined on, and the tile's colour shows through it.
    return P::Subtract(teeth, P::Circle({0.5f, 0.5f}, 0.08f));
}

// The tile colour's alpha also decides whether a tile is drawn: at zero the glyph stands alone on
// the empty canvas.
struct Icon {
    Color tile;
    std::function<void(IconPainter&)> glyph;
};

// The table is built on the first call and kept for the rest of the run. The glyph functions
// therefore capture ink by value: it is a local of that first call, and a reference to it would
// dangle afterwards. The transparent comparator lets a string_view be looked up without making a
// string first.
const std::map<std::string, Icon, std::less<>>& Icons() {
    const Color ink = Palette::kInk;
    static const std::map<std::string, Icon, std::less<>> icons = {
        {"Play",
         {Palette::kMint,
          [=](IconPainter& p) {
              p.Fill(P::Polygon({{0.38f, 0.28f}, {0.38f, 0.72f}, {0.74f, 0.5f}}), ink);
          }}},
        {"Levels",
         {Palette::kSky,
          [=](IconPainter& p) {
              // A three by three grid filled row by row from the bottom left: i = 5 gives column 2
              // and row 1, centred at (0.70, 0.50). Squares 0.14 wide at a spacing of 0.20 leave
              // gaps of 0.06.
              for (int i = 0; i < 9; ++i)
                  p.Fill(P::RoundRect({0.30f + 0.2f * static_cast<float>(i % 3),
                                       0.30f + 0.2f * static_cast<float>(i / 3)},
                                      {0.07f, 0.07f}, 0.025f),
                         ink);
          }}},
        {"Sticks",
         {Palette::kViolet,
          [=](IconPainter& p) {
              p.Fill(P::Segment({0.30f, 0.28f}, {0.64f, 0.62f}, 0.05f), ink);
              // Drawn after the stick so that the ball covers its upper end.
              p.Fill(P::Circle({0.68f, 0.66f}, 0.10f), Palette::kAmber);
          }}},
        {"Store",
         {Palette::kViolet,
          [=](IconPainter& p) {
              p.Fill(P::RoundRect({0.5f, 0.43f}, {0.20f, 0.16f}, 0.04f), ink);
              // The handle is the upper half of a ring centred on the bag's top edge, 0.43 + 0.16
              // = 0.59.
              p.Fill(P::Arc({0.5f, 0.59f}, 0.10f, 0.0f, 180.0f, 0.035f), ink);
          }}},
        {"Back",
         {Palette::kCoral,
          [=](IconPainter& p) {
              p.Fill(P::Segment({0.32f, 0.5f}, {0.70f, 0.5f}, kStroke * 1.2f), ink);
              p.Fill(P::Polyline({{0.48f, 0.68f}, {0.30f, 0.5f}, {0.48f, 0.32f}}, kStroke * 1.2f), ink);
          }}},
        {"Options", {Palette::kSteel, [=](IconPainter& p) { p.Fill(Gear(), ink); }}},
        {"SoundOn",
         {Palette::kSky,
          [=](IconPainter& p) {
              p.Fill(Speaker(), ink);
              p.Fill(P::Arc({0.48f, 0.5f}, 0.10f, -50.0f, 50.0f, 0.03f), ink);
              p.Fill(P::Arc({0.48f, 0.5f}, 0.19f, -50.0f, 50.0f, 0.03f), ink);
          }}},
        {"MusicOff",
         {Palette::kAmber,
          [=](IconPainter& p) {
              p.Fill(P::Circle({0.40f, 0.34f}, 0.08f), ink);
              p.Fill(P::Segment({0.47f, 0.34f}, {0.47f, 0.72f}, 0.03f), ink);
              p.Fill(P::Polyline({{0.47f, 0.72f}, {0.62f, 0.64f}, {0.62f, 0.56f}}, 0.03f), ink);
              // The strike comes last, to cross over the note, and in a different colour from it
              // so that it stays visible there.
              p.Fill(P::Segment({0.28f, 0.74f}, {0.72f, 0.26f}, 0.04f),
                     Palette::Shade(Palette::kCoral, 0.1f));
          }}},
        {"SoundOff",
         {Palette::kCoral,
          [=](IconPainter& p) {
              p.Fill(Speaker(), ink);
              p.Fill(P::Segment({0.56f, 0.40f}, {0.72f, 0.60f}, 0.035f), ink);
              p.Fill(P::Segment({0.56f, 0.60f}, {0.72f, 0.40f}, 0.035f), ink);
          }}},
        {"Share",
         {Palette::kSky,
          [=](IconPainter& p) {
              p.Fill(P::Segment({0.34f, 0.5f}, {0.66f, 0.68f}, 0.025f), ink);
              p.Fill(P::Segment({0.34f, 0.5f}, {0.66f, 0.32f}, 0.025f), ink);
              // The dots follow the lines to cover their ends.
              p.Fill(P::Circle({0.34f, 0.5f}, 0.08f), ink);
              p.Fill(P::Circle({0.66f, 0.68f}, 0.08f), ink);
              p.Fill(P::Circle({0.66f, 0.32f}, 0.08f), ink);
          }}},
        {"Rate",
         {Palette::kAmber,
          [=](IconPainter& p) {
              p.Fill(Star({0.5f, 0.48f}, 0.25f, 0.11f), ink);
          }}},
        {"Leaderboard",
         {Palette::kMint,
          [=](IconPainter& p) {
              // The three bars differ in height but share a base at y = 0.28 (0.38 - 0.10, 0.45 -
              // 0.17 and 0.34 - 0.06). Changing a bar's height means moving its centre by the same
              // amount.
              p.Fill(P::RoundRect({0.32f, 0.38f}, {0.07f, 0.10f}, 0.02f), ink);
              p.Fill(P::RoundRect({0.50f, 0.45f}, {0.07f, 0.17f}, 0.02f), ink);
              p.Fill(P::RoundRect({0.68f, 0.34f}, {0.07f, 0.06f}, 0.02f), ink);
              p.Fill(Star({0.5f, 0.74f}, 0.07f, 0.03f), Palette::kAmber);
          }}},
        {"WatchAd0",
         {Palette::kSky,
          [=](IconPainter& p) {
              p.Fill(P::Outline(P::RoundRect({0.5f, 0.5f}, {0.24f, 0.17f}, 0.04f), 0.025f), ink);
              p.Fill(P::Polygon({{0.44f, 0.40f}, {0.44f, 0.60f}, {0.60f, 0.5f}}), ink);
          }}},
        {"CoinContinue",
         {Palette::kMint,
          [=](IconPainter& p) {
              p.Fill(P::Circle({0.5f, 0.5f}, 0.24f), Palette::Shade(Palette::kAmber, 0.15f));
              // The face sits 0.02 higher than the darker disc, so the rim shows 0.05 wide below
              // it and only 0.01 above, which makes the coin look thick.
              p.Fill(P::Circle({0.5f, 0.52f}, 0.21f), Palette::kAmber);
              p.Fill(P::Outline(P::Circle({0.5f, 0.52f}, 0.14f), 0.018f),
                     Palette::Shade(Palette::kAmber, 0.2f));
              p.Fill(Star({0.5f, 0.52f}, 0.09f, 0.04f), ink);
          }}},
        // Shown stretched over a captioned button once its job is done: a dark tick, so the white
        // caption still reads over it.
        {"Done",
         {Palette::kFern,
          [=](IconPainter& p) {
              p.Fill(P::Polyline({{0.30f, 0.52f}, {0.44f, 0.36f}, {0.72f, 0.66f}}, kStroke * 1.3f),
                     Palette::kEdge);
          }}},
        {"SpeedFast",
         {Palette::kAmber,
          [=](IconPainter& p) {
              p.Fill(Chevron(0.40f), ink);
              p.Fill(Chevron(0.60f), ink);
          }}},
        {"SpeedNormal", {Palette::kSteel, [=](IconPainter& p) { p.Fill(Chevron(0.5f), ink); }}},
        // The coin of the coin counters: no tile, a gold coin in a dark outline.
        {"Coin",
         {Color::clear,
          [=](IconPainter& p) {
              p.Fill(P::Circle({0.5f, 0.5f}, 0.47f), Palette::kEdge);
              p.Fill(P::Circle({0.5f, 0.5f}, 0.41f), Palette::Shade(Palette::kAmber, 0.2f));
              p.Fill(P::Circle({0.5f, 0.53f}, 0.37f), Palette::kAmber);
              p.Fill(P::Outline(P::Circle({0.5f, 0.53f}, 0.25f), 0.03f),
                     Palette::Shade(Palette::kAmber, 0.25f));
          }}},
        // The AR view: a camera body with its lens.
        {"AR",
         {Palette::kMint,
          [=](IconPainter& p) {
              // The lens has the same colour as the body, so the hole is what sets it off: the
              // tile shows as a ring between the radii 0.05 and 0.09.
              p.Fill(P::Subtract(P::RoundRect({0.5f, 0.47f}, {0.22f, 0.15f}, 0.04f),
                                 P::Circle({0.5f, 0.47f}, 0.09f)),
                     ink);
              p.Fill(P::Circle({0.5f, 0.47f}, 0.05f), ink);
              p.Fill(P::RoundRect({0.40f, 0.65f}, {0.06f, 0.03f}, 0.01f), ink);
          }}},
        // Placement on a picture: a framed picture with a hill.
        {"ARImage",
         {Palette::kSky,
          [=](IconPainter& p) {
              p.Fill(P::Outline(P::RoundRect({0.5f, 0.5f}, {0.22f, 0.17f}, 0.02f), 0.025f), ink);
              p.Fill(P::Polygon({{0.32f, 0.37f}, {0.45f, 0.55f}, {0.55f, 0.45f}, {0.68f, 0.37f}}), ink);
              p.Fill(P::Circle({0.60f, 0.58f}, 0.04f), ink);
          }}},
        // Placement on the desk: a plane seen at a slant.
        {"ARSurface",
         {Palette::kAmber,
          [=](IconPainter& p) {
              p.Fill(P::Polygon({{0.26f, 0.34f}, {0.64f, 0.34f}, {0.76f, 0.60f}, {0.38f, 0.60f}}), ink);
          }}},
        // Two players side by side.
        {"TwoPlayers",
         {Palette::kViolet,
          [=](IconPainter& p) {
              // Heads over rounded shoulders: one in front, in the glyphs' white, one behind it, paler.
              const auto figure = [&](float x, const Color& c) {
                  p.Fill(P::Circle({x, 0.62f}, 0.085f), c);
                  p.Fill(P::RoundRect({x, 0.31f}, {0.13f, 0.11f}, 0.10f), c);
              };
              // The paler figure goes first, because the shoulders overlap between x = 0.49 and
              // 0.51 and the front one has to cover it there.
              figure(0.38f, Palette::Shade(ink, 0.25f));
              figure(0.62f, ink);
          }}},
        // The board's size: two arrows pointing apart.
        {"Scale",
         {Palette::kViolet,
          [=](IconPainter& p) {
              p.Fill(P::Segment({0.34f, 0.34f}, {0.66f, 0.66f}, kStroke), ink);
              p.Fill(P::Polyline({{0.50f, 0.68f}, {0.68f, 0.68f}, {0.68f, 0.50f}}, kStroke), ink);
              p.Fill(P::Polyline({{0.32f, 0.50f}, {0.32f, 0.32f}, {0.50f, 0.32f}}, kStroke), ink);
          }}},
    };
    return icons;
}

}  // namespace

// The names to register, matching the keys of the icon table. A name without a table entry would
// be registered with a null sprite, and an entry left out here could still be painted but would
// not be registered.
const std::vector<std::string>& ButtonIcons::Names() {
    static const std::vector<std::string> names = {
        "Play",     "Levels",    "Sticks",      "Store", "Back",        "Options",   "SoundOn",
        "MusicOff", "SoundOff",  "Share",       "Rate",  "Leaderboard", "WatchAd0",  "CoinContinue",
        "Done",     "SpeedFast", "SpeedNormal", "AR",    "ARImage",     "ARSurface", "Scale",
        "Coin",     "TwoPlayers"};
    return names;
}

// "Play" becomes the folder followed by "Btn_Play", while "Coin" becomes the folder followed by
// "Coin". The name is not checked against the list, so an unknown one still yields a path.
std::string ButtonIcons::PathOf(std::string_view name) {
    const bool notAButton = name == "SpeedFast" || name == "SpeedNormal" || name == "Coin";
    return std::string(kFolder) + (notAButton ? "" : "Btn_") + std::string(name);
}

// Paints anew on every call and keeps no copy; an unknown name gives null.
std::shared_ptr<Qent::Sprite> ButtonIcons::Paint(std::string_view name) {
    const auto& icons = Icons();
    auto it = icons.find(name);
    if (it == icons.end()) return nullptr;
    IconPainter painter(kSize);
    if (it->second.tile.a > 0.0f) {
        // The tile sits in a dark outline, so it shows on the bright backgrounds as its face shows on
        // the dark ones; a darker rim under the face gives it a little depth.
        painter.Fill(P::Union(P::RoundRect({0.5f, 0.47f}, {0.49f, 0.47f}, 0.2f),
                              P::RoundRect({0.5f, 0.52f}, {0.49f, 0.47f}, 0.2f)),
                     Palette::kEdge);
        // The rim spans y from 0.06 to 0.88 and the face from 0.11 to 0.93, so a strip 0.05 high
        // stays visible below the face. The rim has to come first, or it would cover the face
        // instead.
        painter.Fill(P::RoundRect({0.5f, 0.47f}, {0.43f, 0.41f}, 0.15f), Palette::Shade(it->second.tile));
        painter.Fill(P::RoundRect({0.5f, 0.52f}, {0.43f, 0.41f}, 0.15f), it->second.tile);
    }
    it->second.glyph(painter);
    return painter.ToSprite(std::string(name));
}

// Paints every listed icon right here, not on first use.
void ButtonIcons::Register() {
    for (const std::string& name : Names()) Qent::Resources::Add<Qent::Sprite>(PathOf(name), Paint(name));
}

}  // namespace QentGame
