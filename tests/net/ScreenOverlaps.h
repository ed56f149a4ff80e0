#pragma once
// What a player reads on the screen, as boxes in canvas units: every drawn text (the box its letters
// take, not the box it was given), every shown button, every opaque picture or card, and the 3D glyph
// rows of the board (projected through the camera). Two of them that cover each other, where neither is
// part of the other, are a screen the player cannot read.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/BriskPrefabFont.h"
#include "shell/BriskPrefabFontChar.h"

namespace QentGame::Testing {

struct ScreenBox {
    float left = 0, bottom = 0, right = 0, top = 0;

    bool Covers(const ScreenBox& o) const {
        // Touching edges and slivers under a unit are no overlap a reader sees.
        constexpr float kSlack = 1.0f;
        return std::min(right, o.right) - std::max(left, o.left) > kSlack &&
               std::min(top, o.top) - std::max(bottom, o.bottom) > kSlack;
    }
    void Grow(float x, float y) {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    static ScreenBox At(float x, float y) { return {x, y, x, y}; }
};

struct ScreenItem {
    enum class Kind { kText, kButton, kPicture, kGlyphs };
    Kind kind;
    std::string label;  // the object's name and what it shows
    Qent::GameObject* object;
    ScreenBox box;
};

class ScreenOverlaps {
public:
    // Everything drawn now, on the screen.
    static std::vector<ScreenItem> Visible() {
        std::vector<ScreenItem> items;
        for (Qent::Text* text : Qent::FindObjectsOfType<Qent::Text>()) AddText(*text, items);
        for (Qent::Button* button : Qent::FindObjectsOfType<Qent::Button>()) AddButton(*button, items);
        for (Qent::Image* image : Qent::FindObjectsOfType<Qent::Image>()) AddPicture(*image, items);
        for (BriskPrefabFont* font : Qent::FindObjectsOfType<BriskPrefabFont>()) AddGlyphs(*font, items);
        // What slid out of the screen (a menu waiting beside it) is not in view.
        const ScreenBox screen = ScreenArea();
        std::erase_if(items, [&](const ScreenItem& i) { return !screen.Covers(i.box); });
        return items;
    }

    // "A over B" for each pair that covers each other; pictures only count against what is not a picture.
    static std::vector<std::string> Find(const std::vector<ScreenItem>& items) {
        std::vector<std::string> found;
        for (size_t i = 0; i < items.size(); ++i) {
            for (size_t j = i + 1; j < items.size(); ++j) {
                const ScreenItem& a = items[i];
                const ScreenItem& b = items[j];
                if (a.kind == ScreenItem::Kind::kPicture && b.kind == ScreenItem::Kind::kPicture) continue;
                if (Related(a.object, b.object) || !a.box.Covers(b.box)) continue;
                found.push_back(a.label + " over " + b.label);
            }
        }
        return found;
    }

    static std::vector<std::string> Now() { return Find(Visible()); }

private:
    static ScreenBox ScreenArea() {
        const std::vector<Qent::Canvas*> canvases = Qent::Canvas::RootCanvasesInDrawOrder();
        if (canvases.empty()) return {};
        const float scale = canvases.front()->scaleFactor();
        return {0, 0, static_cast<float>(Qent::Screen::width()) / scale,
                static_cast<float>(Qent::Screen::height()) / scale};
    }

    static bool Related(Qent::GameObject* a, Qent::GameObject* b) {
        const auto above = [](Qent::GameObject* child, Qent::GameObject* parent) {
            for (Qent::Transform* t = child->transform(); t; t = t->parent()) {
                if (t == parent->transform()) return true;
            }
            return false;
        };
        return above(a, b) || above(b, a);
    }

    // Canvas units of a point of a rectangle's local space (y up).
    static Qent::Vector2 CanvasPoint(Qent::RectTransform& rect, Qent::Canvas& canvas, Qent::Vector2 local) {
        const Qent::Vector3 world = rect.TransformPoint(Qent::Vector3(local.x, local.y, 0));
        const Qent::Vector2 screen = canvas.WorldToScreen(world);
        const float scale = canvas.scaleFactor();
        return Qent::Vector2(screen.x / scale, screen.y / scale);
    }

    static bool BoxOf(const Qent::Graphic& g, ScreenBox& box) {
        Qent::RectTransform* rect = g.rectTransform();
        Qent::Canvas* canvas = g.canvas();
        if (!rect || !canvas) return false;
        const Qent::Rect r = rect->rect();
        const Qent::Vector2 a = CanvasPoint(*rect, *canvas, Qent::Vector2(r.x, r.y));
        const Qent::Vector2 b = CanvasPoint(*rect, *canvas, Qent::Vector2(r.x + r.width, r.y + r.height));
        box = ScreenBox::At(a.x, a.y);
        box.Grow(b.x, b.y);
        return true;
    }

    static void AddText(Qent::Text& text, std::vector<ScreenItem>& items) {
        const std::string plain = text.PlainText();
        const bool blank = plain.find_first_not_of(" \n\t") == std::string::npos;
        if (!text.IsDrawn() || blank || text.DrawColor().a < 0.05f) return;
        Qent::RectTransform* rect = text.rectTransform();
        Qent::Canvas* canvas = text.canvas();
        if (!rect || !canvas) return;
        const Qent::Rect r = rect->rect();
        bool any = false;
        ScreenBox box;
        for (const Qent::PlacedRun& run : text.Layout()) {
            if (run.width <= 0) continue;
            const float size = static_cast<float>(run.run.size > 0 ? run.run.size : text.fontSize);
            // The letters reach from a little below the baseline to their cap height.
            const Qent::Vector2 low = CanvasPoint(
                *rect, *canvas, Qent::Vector2(r.x + run.position.x, r.y + run.position.y - 0.22f * size));
            const Qent::Vector2 high = CanvasPoint(
                *rect, *canvas,
                Qent::Vector2(r.x + run.position.x + run.width, r.y + run.position.y + 0.75f * size));
            if (!any) box = ScreenBox::At(low.x, low.y);
            box.Grow(low.x, low.y);
            box.Grow(high.x, high.y);
            any = true;
        }
        std::string shown = plain;
        std::replace(shown.begin(), shown.end(), '\n', '/');
        if (any)
            items.push_back({ScreenItem::Kind::kText, text.gameObject()->name + " \"" + shown + "\"",
                             text.gameObject(), box});
    }

    static void AddButton(Qent::Button& button, std::vector<ScreenItem>& items) {
        if (!button.isActiveAndEnabled()) return;
        const Qent::Graphic* face = button.targetGraphic.Get();
        ScreenBox box;
        if (!face || !face->IsDrawn() || !BoxOf(*face, box)) return;
        // A full-screen catcher (a shade that closes its card on a tap) is no button one reads.
        const Qent::Canvas* canvas = face->canvas();
        const Qent::RectTransform* whole = canvas ? canvas->rectTransform() : nullptr;
        if (whole && box.right - box.left >= whole->size().x - 1.0f) return;
        items.push_back(
            {ScreenItem::Kind::kButton, button.gameObject()->name + " (button)", button.gameObject(), box});
    }

    static void AddPicture(Qent::Image& image, std::vector<ScreenItem>& items) {
        // A card, an icon or a banner, even a faint one, frames what stands on it; a shade over the whole
        // screen only dims what lies below.
        if (!image.IsDrawn() || image.DrawColor().a < 0.1f) return;
        if (image.GetComponent<Qent::Button>()) return;  // counted as the button
        ScreenBox box;
        if (!BoxOf(image, box)) return;
        const ScreenBox screen = ScreenArea();
        if (box.right - box.left >= screen.right - 1.0f && box.top - box.bottom >= screen.top - 1.0f) return;
        items.push_back(
            {ScreenItem::Kind::kPicture, image.gameObject()->name + " (picture)", image.gameObject(), box});
    }

    static void AddGlyphs(BriskPrefabFont& font, std::vector<ScreenItem>& items) {
        const Qent::Camera* camera = Qent::Camera::main();
        const std::vector<Qent::Canvas*> canvases = Qent::Canvas::RootCanvasesInDrawOrder();
        if (!camera || canvases.empty() || !font.gameObject()->activeInHierarchy()) return;
        const float scale = canvases.front()->scaleFactor();
        bool any = false;
        ScreenBox box;
        for (const auto& glyph : font.glyphs()) {
            const BriskPrefabFontChar* g = glyph.Get();
            if (!g || !g->gameObject()->activeInHierarchy()) continue;
            for (const Qent::MeshRenderer* renderer :
                 g->gameObject()->GetComponentsInChildren<Qent::MeshRenderer>()) {
                const Qent::Bounds b = renderer->bounds();
                for (int corner = 0; corner < 8; ++corner) {
                    const Qent::Vector3 p(corner & 1 ? b.max().x : b.min().x,
                                          corner & 2 ? b.max().y : b.min().y,
                                          corner & 4 ? b.max().z : b.min().z);
                    const Qent::Vector3 s = camera->WorldToScreenPoint(p);
                    if (!any) box = ScreenBox::At(s.x / scale, s.y / scale);
                    box.Grow(s.x / scale, s.y / scale);
                    any = true;
                }
            }
        }
        if (any)
            items.push_back({ScreenItem::Kind::kGlyphs,
                             font.gameObject()->name + " \"" + font.builtText() + "\"", font.gameObject(),
                             box});
    }
};

}  // namespace QentGame::Testing
