#pragma once
// What a player sees of the interface on the screen as it stands, checked the way a reader checks a
// screenshot: no visible text or button lies over another that is not its own parent or child, nothing
// of a scrolling panel shows outside the panel's viewport, and every button and text stands out from what
// is drawn behind it (contrast ratio at least 3:1, by the relative-luminance formula of the web's
// accessibility guidelines).
//
// The screen is redrawn in memory from the interface's own draw list (the list the desktop renderer
// draws): the camera's clear colour (or the AR camera's picture) at the bottom, then every image with its
// sprite, colour, fill and mask, back to front. Texts are not rasterised (headless, glyph shapes are
// unknown): each line is a box of ink from its laid-out runs, and its colour is held against what lies
// behind that box. The 3D scene between the clear colour and the interface is left out, but for its
// glyph texts (the ball count, the fill percentage): where the camera shows them, they must not meet
// the interface's texts and buttons either.
//
// Something behind a modal layer (a shade or card that takes the pointer and covers it whole) is not
// what the player looks at and is skipped; so is what is cut away by its masks or lies off the screen,
// a button that draws nothing (an invisible tap area) and one as large as the screen (a shade that
// closes its dialog on a tap). A graphic in the middle of a fade counts at full strength.
//
// Use: size the screen with UseWindowShape before the scenes start (as the window does before the game
// starts), reach a screen, let it settle, then EXPECT_EQ(LayoutCheck::Describe(LayoutCheck::Run()), "").
#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIDrawList.h"
#include "shell/BriskPanelCells.h"
#include "shell/BriskPrefabFont.h"

namespace QentGame::Testing {

// A window the game is checked in, and the game's screen inside it: a portrait frame no wider than
// 9:16, centred, as the desktop window keeps it.
struct WindowShape {
    const char* name;
    int width;
    int height;

    int frameWidth() const { return std::min(width, static_cast<int>(std::lround(height * 9.0f / 16.0f))); }
    int frameHeight() const { return height; }
};

inline const WindowShape kWindowShapes[] = {
    {"540x960", 540, 960}, {"1000x700", 1000, 700}, {"400x400", 400, 400}};

// Call after the engine starts and before the first scene, as the window is sized before the game starts.
inline void UseWindowShape(const WindowShape& shape) {
    Qent::Screen::SetResolution(shape.frameWidth(), shape.frameHeight());
}

struct LayoutProblem {
    enum class Kind { Overlap, OutsideViewport, Contrast };
    Kind kind;
    std::string what;
};

class LayoutCheck {
public:
    static constexpr float kMinContrast = 3.0f;

    static float Luminance(const Qent::Color& c) {
        const auto lin = [](float v) {
            v = std::clamp(v, 0.0f, 1.0f);
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    }

    static float Contrast(const Qent::Color& a, const Qent::Color& b) {
        const float la = Luminance(a), lb = Luminance(b);
        return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
    }

    // `pictures`: icons that are not buttons (a coin counter's coin), held to the buttons' rule too.
    static std::vector<LayoutProblem> Run(const std::vector<Qent::GameObject*>& pictures = {}) {
        LayoutCheck check;
        check.Gather(pictures);
        check.Paint();
        check.FindOverlaps();
        check.FindPanelSpills();
        return check.problems_;
    }

    // One line per problem; empty when there is none.
    static std::string Describe(const std::vector<LayoutProblem>& problems) {
        static const char* kKinds[] = {"overlap", "outside its viewport", "contrast"};
        std::ostringstream s;
        for (const LayoutProblem& p : problems)
            s << kKinds[static_cast<int>(p.kind)] << ": " << p.what << "\n";
        return s.str();
    }

    // Where an object sits: "Canvas/Panel1/PlayButton".
    static std::string PathOf(const Qent::Transform* t) {
        std::string path;
        for (; t; t = t->parent()) path = t->gameObject()->name + (path.empty() ? "" : "/") + path;
        return path;
    }

private:
    struct Box {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 - x0 <= 0.5f || y1 - y0 <= 0.5f; }
        Box Cut(const Box& o) const {
            return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        }
        bool Contains(const Box& o, float slack) const {
            return o.x0 >= x0 - slack && o.y0 >= y0 - slack && o.x1 <= x1 + slack && o.y1 <= y1 + slack;
        }
    };

    // A text line or a button: what the overlap and contrast rules look at.
    struct Element {
        Qent::Transform* transform = nullptr;
        size_t drawIndex = 0;    // first draw item of its object (a button: of its whole subtree)
        size_t lastIndex = 0;    // a button: the last draw item of its subtree
        std::vector<Box> boxes;  // a text: one per run; a button: its rectangle
        Qent::Color color;       // a text run's colour
        bool button = false;
        bool inScene = false;  // a 3D text of the scene, drawn before the whole interface
        bool visible = true;
        std::string name;
        // A button's pixels: what lay behind it, how much of each it covers, and how it looks.
        Box pixels;
        std::vector<Qent::Color> behind, look;
        std::vector<float> cover;
    };

    static Box BoundsOf(const Qent::Vector2 corners[4]) {
        Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
        for (int i = 1; i < 4; ++i) {
            b.x0 = std::min(b.x0, corners[i].x), b.y0 = std::min(b.y0, corners[i].y);
            b.x1 = std::max(b.x1, corners[i].x), b.y1 = std::max(b.y1, corners[i].y);
        }
        return b;
    }

    static Box FromRect(const Qent::Rect& r) { return {r.xMin(), r.yMin(), r.xMax(), r.yMax()}; }

    Box Visible(const Box& b, const Qent::UIDrawItem* item) const {
        Box v = b.Cut(screen_);
        if (item && item->clipped) v = v.Cut(FromRect(item->clip));
        return v;
    }

    // A text's ink, one box per placed run: from a little below the baseline to the top of the capitals.
    std::vector<Box> InkOf(const Qent::UIDrawItem& item) const {
        std::vector<Box> boxes;
        const Qent::Vector2 along = item.corners[3] - item.corners[0];
        const Qent::Vector2 up = item.corners[1] - item.corners[0];
        if (along.sqrMagnitude() <= 0 || up.sqrMagnitude() <= 0) return boxes;
        const Qent::Vector2 ux = along.normalized(), uy = up.normalized();
        for (const Qent::PlacedRun& placed : item.runs) {
            std::string ink = placed.run.text;
            ink.erase(std::remove(ink.begin(), ink.end(), ' '), ink.end());
            if (ink.empty() || placed.width <= 0) continue;
            const float size = static_cast<float>(placed.run.size) * item.scale;
            const Qent::Vector2 o = item.corners[0] + ux * (placed.position.x * item.scale) +
                                    uy * (placed.position.y * item.scale);
            const Qent::Vector2 w = ux * (placed.width * item.scale);
            const Qent::Vector2 corners[4] = {o - uy * (0.18f * size), o + uy * (0.72f * size),
                                              o + uy * (0.72f * size) + w, o - uy * (0.18f * size) + w};
            const Box v = Visible(BoundsOf(corners), &item);
            if (!v.empty()) boxes.push_back(v);
        }
        return boxes;
    }

    void Gather(const std::vector<Qent::GameObject*>& pictures) {
        screen_ = {0, 0, static_cast<float>(Qent::Screen::width()),
                   static_cast<float>(Qent::Screen::height())};
        items_ = Qent::UIDrawList::Collect();
        for (Qent::UIDrawItem& item : items_) {
            // In the middle of a fade (an attention pulse, a fade-in) a graphic is judged as it looks at
            // full strength: the low point of a pulse is a moment, not its look.
            if (!Qent::Tween::IsTweening(item.graphic.Get())) continue;
            item.color.a = 1.0f;
            for (Qent::PlacedRun& run : item.runs) run.run.color.a = 1.0f;
        }
        for (size_t i = 0; i < items_.size(); ++i) {
            const Qent::UIDrawItem& item = items_[i];
            Qent::Graphic* g = item.graphic.Get();
            if (!g || item.kind != Qent::UIDrawItem::Kind::Text) continue;
            std::vector<Box> ink = InkOf(item);
            for (size_t r = 0; r < item.runs.size() && !ink.empty(); ++r) {
                if (item.runs[r].run.color.a < 0.1f) ink.clear();
            }
            if (ink.empty()) continue;
            Element e;
            e.transform = g->transform();
            e.drawIndex = e.lastIndex = i;
            e.boxes = std::move(ink);
            e.color = item.runs.front().run.color;
            e.name = PathOf(e.transform) + " \"" + FirstWords(item) + "\"";
            elements_.push_back(std::move(e));
        }
        for (Qent::Selectable* s : Qent::FindObjectsOfType<Qent::Selectable>()) {
            if (s->isActiveAndEnabled()) AddPiece(s->transform(), true);
        }
        for (QentGame::BriskPrefabFont* font : Qent::FindObjectsOfType<QentGame::BriskPrefabFont>()) {
            if (font->isActiveAndEnabled()) AddSceneText(*font);
        }
        for (Qent::GameObject* picture : pictures) {
            if (picture && picture->activeInHierarchy()) AddPiece(picture->transform(), false);
        }
        for (Element& e : elements_) e.visible = !BehindAModalLayer(e);
    }

    // A button (or a picture) and everything under it, held against what is drawn behind it.
    void AddPiece(Qent::Transform* t, bool control) {
        auto* rect = dynamic_cast<Qent::RectTransform*>(t);
        Qent::Canvas* canvas = t->gameObject()->GetComponentInParent<Qent::Canvas>();
        if (!rect || !canvas) return;
        Element e;
        e.transform = t;
        e.button = true;
        bool found = false;
        for (size_t i = 0; i < items_.size(); ++i) {
            Qent::Graphic* g = items_[i].graphic.Get();
            if (!g || !g->transform()->IsChildOf(t)) continue;
            if (!found) e.drawIndex = i;
            e.lastIndex = i;
            found = true;
        }
        if (!found) return;
        Qent::Vector3 world[4];
        rect->GetWorldCorners(world);
        Qent::Vector2 corners[4];
        for (int k = 0; k < 4; ++k) corners[k] = canvas->WorldToScreen(world[k]);
        Qent::Rect clip;
        Box box = BoundsOf(corners).Cut(screen_);
        if (Qent::RectMask::ClipAt(t, clip)) box = box.Cut(FromRect(clip));
        if (box.empty()) return;
        // A control as large as the screen is a layer that takes a tap anywhere (a dialog's shade),
        // not a button the eye looks for.
        if (control && box.x1 - box.x0 >= 0.95f * screen_.x1 && box.y1 - box.y0 >= 0.95f * screen_.y1) return;
        e.boxes = {box};
        e.name = PathOf(t);
        e.pixels = {std::floor(box.x0), std::floor(box.y0), std::ceil(box.x1), std::ceil(box.y1)};
        elements_.push_back(std::move(e));
    }

    // A text of solid glyph models in the scene (the ball count, the fill percentage): where the camera
    // shows its glyphs. What lies behind it is the 3D scene, so only the overlap rule holds it.
    void AddSceneText(const QentGame::BriskPrefabFont& font) {
        const Qent::Camera* camera = Qent::Camera::main();
        const std::string shown = font.text;
        if (!camera || shown.find_first_not_of(' ') == std::string::npos) return;
        Box box;
        bool any = false;
        for (Qent::MeshRenderer* r : font.GetComponentsInChildren<Qent::MeshRenderer>()) {
            if (!r->isVisible()) continue;
            const Qent::Bounds b = r->bounds();
            for (int k = 0; k < 8; ++k) {
                const Qent::Vector3 corner(k & 1 ? b.max().x : b.min().x, k & 2 ? b.max().y : b.min().y,
                                           k & 4 ? b.max().z : b.min().z);
                const Qent::Vector3 p = camera->WorldToScreenPoint(corner);
                if (p.z <= 0) return;  // behind the camera
                if (!any) box = {p.x, p.y, p.x, p.y};
                box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x),
                       std::max(box.y1, p.y)};
                any = true;
            }
        }
        box = box.Cut(screen_);
        if (!any || box.empty()) return;
        Element e;
        e.transform = font.transform();
        e.inScene = true;
        e.boxes = {box};
        e.name = PathOf(e.transform) + " \"" + shown + "\"";
        elements_.push_back(std::move(e));
    }

    static std::string FirstWords(const Qent::UIDrawItem& item) {
        std::string s;
        for (const Qent::PlacedRun& p : item.runs) s += p.run.text;
        return s.size() > 40 ? s.substr(0, 40) + "..." : s;
    }

    // Under a layer that takes the pointer and covers it whole, drawn after it: a dialog's shade or card.
    bool BehindAModalLayer(const Element& e) const {
        Box all = e.boxes.front();
        for (const Box& b : e.boxes)
            all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1),
                   std::max(all.y1, b.y1)};
        for (size_t i = e.inScene ? 0 : e.lastIndex + 1; i < items_.size(); ++i) {
            Qent::Graphic* g = items_[i].graphic.Get();
            if (!g || !g->TakesPointer() || e.transform->IsChildOf(g->transform())) continue;
            if (Visible(BoundsOf(items_[i].corners), &items_[i]).Contains(all, 0.5f)) return true;
        }
        return false;
    }

    // --- the redrawn screen ---

    int W() const { return static_cast<int>(screen_.x1); }
    int H() const { return static_cast<int>(screen_.y1); }

    static Qent::Color Over(const Qent::Color& src, const Qent::Color& dst) {
        const float a = std::clamp(src.a, 0.0f, 1.0f);
        return Qent::Color(src.r * a + dst.r * (1 - a), src.g * a + dst.g * (1 - a),
                           src.b * a + dst.b * (1 - a), 1);
    }

    void PaintBackground() {
        pixels_.assign(static_cast<size_t>(W()) * static_cast<size_t>(H()), Qent::Color::black);
        Qent::Camera* camera = Qent::Camera::main();
        Qent::Color clear = Qent::Color::black;
        if (camera && camera->clearFlags == Qent::CameraClearFlags::SolidColor)
            clear = camera->backgroundColor;
        clear.a = 1;
        std::shared_ptr<Qent::Texture2D> picture;
        // The AR view films the desk: its picture fills the screen behind the board.
        Qent::GameObject* feed = Qent::GameObject::Find("CameraBackground");
        if (feed && feed->activeInHierarchy()) {
            if (auto* r = feed->GetComponent<Qent::MeshRenderer>();
                r && r->isVisible() && r->sharedMaterial())
                picture = std::dynamic_pointer_cast<Qent::Texture2D>(r->sharedMaterial()->mainTexture());
        }
        for (int y = 0; y < H(); ++y) {
            for (int x = 0; x < W(); ++x) {
                Qent::Color c = clear;
                if (picture) {
                    c = picture->GetPixelBilinear((x + 0.5f) / static_cast<float>(W()),
                                                  (y + 0.5f) / static_cast<float>(H()));
                    c.a = 1;
                }
                pixels_[Index(x, y)] = c;
            }
        }
    }

    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(W()) + static_cast<size_t>(x);
    }

    // Draws one image's triangles, sampling its sprite, and reports each covered pixel and its alpha.
    template <class Covered>
    void PaintImage(const Qent::UIDrawItem& item, Covered covered) {
        const Qent::Texture2D* texture = item.sprite ? item.sprite->texture().get() : nullptr;
        Box limit = screen_;
        if (item.clipped) limit = limit.Cut(FromRect(item.clip));
        for (size_t t = 0; t + 2 < item.triangles.size(); t += 3) {
            const Qent::UIVertex& a = item.triangles[t];
            const Qent::UIVertex& b = item.triangles[t + 1];
            const Qent::UIVertex& c = item.triangles[t + 2];
            const float area = (b.position.x - a.position.x) * (c.position.y - a.position.y) -
                               (c.position.x - a.position.x) * (b.position.y - a.position.y);
            if (std::fabs(area) < 1e-6f) continue;
            const Qent::Vector2 corners[4] = {a.position, b.position, c.position, c.position};
            const Box span = BoundsOf(corners).Cut(limit);
            const int x0 = static_cast<int>(std::floor(span.x0)), x1 = static_cast<int>(std::ceil(span.x1));
            const int y0 = static_cast<int>(std::floor(span.y0)), y1 = static_cast<int>(std::ceil(span.y1));
            for (int y = std::max(y0, 0); y < std::min(y1, H()); ++y) {
                for (int x = std::max(x0, 0); x < std::min(x1, W()); ++x) {
                    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                    if (px < limit.x0 || px >= limit.x1 || py < limit.y0 || py >= limit.y1) continue;
                    const float wa = ((b.position.x - px) * (c.position.y - py) -
                                      (c.position.x - px) * (b.position.y - py)) /
                                     area;
                    const float wb = ((c.position.x - px) * (a.position.y - py) -
                                      (a.position.x - px) * (c.position.y - py)) /
                                     area;
                    const float wc = 1.0f - wa - wb;
                    if (wa < 0 || wb < 0 || wc < 0) continue;
                    Qent::Color src = item.color;
                    if (texture) {
                        const float u = wa * a.uv.x + wb * b.uv.x + wc * c.uv.x;
                        const float v = wa * a.uv.y + wb * b.uv.y + wc * c.uv.y;
                        src = src * texture->GetPixelBilinear(u, v);
                    }
                    pixels_[Index(x, y)] = Over(src, pixels_[Index(x, y)]);
                    covered(x, y, src.a);
                }
            }
        }
    }

    void Paint() {
        PaintBackground();
        for (size_t i = 0; i < items_.size(); ++i) {
            for (Element& e : elements_) {
                if (e.button && e.drawIndex == i) e.behind = Snapshot(e.pixels);
                if (e.button && e.drawIndex == i) e.cover.assign(e.behind.size(), 0.0f);
                if (!e.button && !e.inScene && e.drawIndex == i && e.visible) CheckText(e);
            }
            if (items_[i].kind == Qent::UIDrawItem::Kind::Image) {
                PaintImage(items_[i], [&](int x, int y, float alpha) {
                    for (Element& e : elements_) {
                        if (!e.button || i < e.drawIndex || i > e.lastIndex) continue;
                        if (x < e.pixels.x0 || y < e.pixels.y0 || x >= e.pixels.x1 || y >= e.pixels.y1)
                            continue;
                        float& c = e.cover[PixelOf(e, x, y)];
                        c = std::max(c, alpha);
                    }
                });
            }
            for (Element& e : elements_) {
                if (e.button && e.lastIndex == i) {
                    e.look = Snapshot(e.pixels);
                    CheckButton(e);
                }
            }
        }
    }

    size_t PixelOf(const Element& e, int x, int y) const {
        const int w = static_cast<int>(e.pixels.x1 - e.pixels.x0);
        return static_cast<size_t>(y - static_cast<int>(e.pixels.y0)) * static_cast<size_t>(w) +
               static_cast<size_t>(x - static_cast<int>(e.pixels.x0));
    }

    std::vector<Qent::Color> Snapshot(const Box& b) const {
        std::vector<Qent::Color> out;
        for (int y = static_cast<int>(b.y0); y < static_cast<int>(b.y1); ++y) {
            for (int x = static_cast<int>(b.x0); x < static_cast<int>(b.x1); ++x) {
                out.push_back(x >= 0 && y >= 0 && x < W() && y < H() ? pixels_[Index(x, y)]
                                                                     : Qent::Color::black);
            }
        }
        return out;
    }

    // A text reads when nine tenths of the pixels of its ink boxes show it at 3:1 against what is there.
    void CheckText(const Element& e) {
        long total = 0, good = 0;
        float worst = 100.0f;
        for (const Box& b : e.boxes) {
            for (int y = static_cast<int>(b.y0); y < static_cast<int>(std::ceil(b.y1)) && y < H(); ++y) {
                for (int x = static_cast<int>(b.x0); x < static_cast<int>(std::ceil(b.x1)) && x < W(); ++x) {
                    const Qent::Color behind = pixels_[Index(x, y)];
                    const float c = Contrast(Over(e.color, behind), behind);
                    ++total;
                    if (c >= kMinContrast) ++good;
                    worst = std::min(worst, c);
                }
            }
        }
        if (total > 0 && good < total * 9 / 10) {
            std::ostringstream s;
            s << e.name << " reads at " << Ratio(worst) << " on what is behind it (" << (100 * good / total)
              << "% of it at 3:1)";
            problems_.push_back({LayoutProblem::Kind::Contrast, s.str()});
        }
    }

    // A button stands out when half of what it draws is at 3:1 against what lies behind it, or most of
    // its edge is (a dark rim around a bright face reads on a bright background, the face itself on a
    // dark one). The edge is the band along its outline, a few pixels deep as the button is large.
    void CheckButton(Element& e) {
        const int w = static_cast<int>(e.pixels.x1 - e.pixels.x0),
                  h = static_cast<int>(e.pixels.y1 - e.pixels.y0);
        long covered = 0, coveredGood = 0, edge = 0, edgeGood = 0;
        float best = 1.0f;
        const auto in = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < w && y < h && e.cover[static_cast<size_t>(y * w + x)] >= 0.5f;
        };
        int cx0 = w, cy0 = h, cx1 = 0, cy1 = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (!in(x, y)) continue;
                cx0 = std::min(cx0, x), cy0 = std::min(cy0, y), cx1 = std::max(cx1, x + 1),
                cy1 = std::max(cy1, y + 1);
            }
        }
        const int size = std::max(0, std::min(cx1 - cx0, cy1 - cy0));
        const int depth = std::max(1, static_cast<int>(std::lround(0.06f * static_cast<float>(size))));
        const auto onEdge = [&](int x, int y) {
            for (int dy = -depth; dy <= depth; ++dy) {
                for (int dx = -depth; dx <= depth; ++dx) {
                    if (!in(x + dx, y + dy)) return true;
                }
            }
            return false;
        };
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (!in(x, y)) continue;
                const size_t k = static_cast<size_t>(y * w + x);
                const float c = Contrast(e.look[k], e.behind[k]);
                const bool good = c >= kMinContrast;
                ++covered;
                coveredGood += good;
                best = std::max(best, c);
                if (onEdge(x, y)) {
                    ++edge;
                    edgeGood += good;
                }
            }
        }
        if (covered == 0) {
            e.visible = false;  // an invisible tap area
            return;
        }
        if (!e.visible) return;
        if (coveredGood * 2 >= covered || edgeGood * 10 >= edge * 6) return;
        std::ostringstream s;
        s << e.name << " does not stand out from what is behind it (" << (100 * coveredGood / covered)
          << "% of it and " << (edge ? 100 * edgeGood / edge : 0) << "% of its edge at 3:1, best "
          << Ratio(best) << ")";
        problems_.push_back({LayoutProblem::Kind::Contrast, s.str()});
    }

    static std::string Ratio(float c) {
        std::ostringstream s;
        s.precision(2);
        s << std::fixed << c << ":1";
        return s.str();
    }

    // --- overlaps and panels ---

    void FindOverlaps() {
        for (size_t i = 0; i < elements_.size(); ++i) {
            for (size_t j = i + 1; j < elements_.size(); ++j) {
                const Element& a = elements_[i];
                const Element& b = elements_[j];
                if (!a.visible || !b.visible) continue;
                if (a.transform->IsChildOf(b.transform) || b.transform->IsChildOf(a.transform)) continue;
                if (Meet(a, b)) {
                    problems_.push_back({LayoutProblem::Kind::Overlap, a.name + " and " + b.name});
                }
            }
        }
    }

    static bool Meet(const Element& a, const Element& b) {
        for (const Box& p : a.boxes) {
            for (const Box& q : b.boxes) {
                const Box c = p.Cut(q);
                if (c.x1 - c.x0 > 2.0f && c.y1 - c.y0 > 2.0f) return true;
            }
        }
        return false;
    }

    void FindPanelSpills() {
        for (QentGame::BriskPanelCells* panel : Qent::FindObjectsOfType<QentGame::BriskPanelCells>()) {
            Qent::GameObject* viewport = panel->viewport.Get();
            if (!panel->isActiveAndEnabled() || !viewport || !viewport->activeInHierarchy()) continue;
            auto* rect = dynamic_cast<Qent::RectTransform*>(viewport->transform());
            Qent::Canvas* canvas = viewport->GetComponentInParent<Qent::Canvas>();
            if (!rect || !canvas) continue;
            Qent::Vector3 world[4];
            rect->GetWorldCorners(world);
            Qent::Vector2 corners[4];
            for (int k = 0; k < 4; ++k) corners[k] = canvas->WorldToScreen(world[k]);
            const Box view = BoundsOf(corners);
            for (const Qent::UIDrawItem& item : items_) {
                Qent::Graphic* g = item.graphic.Get();
                if (!g || !InContent(*panel, g->transform())) continue;
                std::vector<Box> drawn = item.kind == Qent::UIDrawItem::Kind::Text
                                             ? InkOf(item)
                                             : std::vector<Box>{Visible(BoundsOf(item.corners), &item)};
                for (const Box& b : drawn) {
                    if (b.empty() || view.Contains(b, 1.0f)) continue;
                    problems_.push_back(
                        {LayoutProblem::Kind::OutsideViewport,
                         PathOf(g->transform()) + " shows outside " + PathOf(viewport->transform())});
                    break;
                }
            }
        }
    }

    static bool InContent(const QentGame::BriskPanelCells& panel, const Qent::Transform* t) {
        for (const auto* content : {panel.content.Get(), panel.overlayContent.Get()}) {
            if (content && t->IsChildOf(content->transform()) && t != content->transform()) return true;
        }
        return false;
    }

    Box screen_;
    std::vector<Qent::UIDrawItem> items_;
    std::vector<Element> elements_;
    std::vector<Qent::Color> pixels_;
    std::vector<LayoutProblem> problems_;
};

}  // namespace QentGame::Testing
