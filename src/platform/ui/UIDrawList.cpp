#include "platform/ui/UIDrawList.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Qent {
namespace {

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
