/*
 * Flattens the UI hierarchy into a back-to-front list of draw items. Gather walks a canvas depth
 * first and keeps the graphics that report themselves drawn, and Collect resolves each one's
 * corners, colour and clip before filling in its image or text part. A graphic found to have
 * nothing to show is passed over, so the items that remain keep the hierarchy's order.
 */
#include "platform/ui/UIDrawList.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace Qent {
namespace {

// The screen box of a quad.
Rect BoundsOf(const Vector2 corners[4]) {
    Vector2 lo = corners[0], hi = corners[0];
    for (int i = 1; i < 4; ++i) {
        lo = Vector2(std::min(lo.x, corners[i].x), std::min(lo.y, corners[i].y));
        hi = Vector2(std::max(hi.x, corners[i].x), std::max(hi.y, corners[i].y));
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

// An inactive object ends the walk for its whole subtree. Parents go out before their children, so
// children paint over them.
void Gather(Transform* t, std::vector<Graphic*>& out) {
    GameObject* go = t->gameObject();
    if (!go || !go->activeInHierarchy()) return;
    for (Graphic* g : go->GetComponents<Graphic>()) {
        if (g->IsDrawn()) out.push_back(g);
    }
    for (Transform* child : t->children()) Gather(child, out);
}

}  // namespace

std::vector<Graphic*> UIDrawList::GraphicsInDrawOrder() {
    std::vector<Graphic*> out;
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) Gather(c->transform(), out);
    return out;
}

std::vector<UIDrawItem> UIDrawList::Collect() {
    std::vector<UIDrawItem> items;
    for (Graphic* g : GraphicsInDrawOrder()) {
        UIDrawItem item;
        if (!g->ScreenCorners(item.corners)) continue;
        item.graphic = g;
        item.color = g->DrawColor();
        item.clipped = RectMask::ClipAt(g->transform(), item.clip);
        if (item.clipped) {
            // The test uses the quad's bounding box, so a rotated quad may pass although no part
            // of it lies inside the clip.
            const Rect shown = RectMask::Intersect(BoundsOf(item.corners), item.clip);
            if (shown.width <= 0.0f || shown.height <= 0.0f) continue;
        }
        if (auto* image = dynamic_cast<Image*>(g)) {
            item.kind = UIDrawItem::Kind::Image;
            item.sprite = image->sprite;
            item.triangles = image->BuildTriangles();
            if (item.triangles.empty()) continue;
        } else if (auto* text = dynamic_cast<Text*>(g)) {
            item.kind = UIDrawItem::Kind::Text;
            item.font = text->font ? text->font : Font::Default();
            item.runs = text->Layout();
            // Pixels per canvas unit along the text's own x axis, so scale tweens on parents show.
            Rect r = text->rectTransform() ? text->rectTransform()->rect() : Rect();
            // Corner 0 is bottom-left and 3 bottom-right: a rectangle 200 units wide that spans
            // 300 pixels gives a scale of 1.5. One without width cannot be divided by and takes
            // the canvas's factor.
            float across = (item.corners[3] - item.corners[0]).magnitude();
            if (r.width > 0.0f)
                item.scale = across / r.width;
            else if (Canvas* c = g->canvas())
                item.scale = c->scaleFactor();
        } else {
            continue;
        }
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace Qent
