/*
 * Builds a camera's sorted draw list from the live renderers. Each one passes a visibility and
 * layer test, then Describe works out what kind of thing it draws and rejects empty ones. The
 * shared part of the item is filled once and copied for each material slot, with a default
 * material for empty slots. A final stable sort puts the items in drawing order.
 */
#include "platform/render/RenderQueue.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/TextMesh.h"

namespace Qent {

const std::shared_ptr<Material>& RenderQueue::DefaultMaterial() {
    // Built on first use and then shared by every slot without a material, so editing it changes
    // all of them.
    static const std::shared_ptr<Material> material = [] {
        auto m = Material::Create("Standard");
        m->name = "Default";
        return m;
    }();
    return material;
}

namespace {

bool SeenBy(const Camera& camera, const Renderer& r) {
    const int layer = r.gameObject()->layer;
    // The range test comes first because shifting by a negative amount or by 32 and more is
    // undefined.
    return layer >= 0 && layer < 32 && (camera.cullingMask & (1 << layer)) != 0;
}

// Fills in the kind-specific part; false when the renderer has nothing to draw.
bool Describe(Renderer& r, DrawItem& item) {
    if (auto* mr = dynamic_cast<MeshRenderer*>(&r)) {
        // A mesh takes precedence over text: when there is one, even without triangles, a TextMesh
        // on the same object is not considered.
        if (auto mesh = mr->drawnMesh()) {
            item.kind = DrawKind::Mesh;
            item.mesh = std::move(mesh);
            return item.mesh->vertexCount() > 0 && !item.mesh->triangles().empty();
        }
        if (auto* text = r.GetComponent<TextMesh>()) {
            item.kind = DrawKind::Text;
            item.text = text;
            return text->isActiveAndEnabled() && !text->text.empty();
        }
        return false;
    }
    if (auto* pr = dynamic_cast<ParticleSystemRenderer*>(&r)) {
        item.kind = DrawKind::Particles;
        item.particles = pr->system();
        return item.particles && item.particles->particleCount() > 0;
    }
    return false;
}

}  // namespace

std::vector<DrawItem> RenderQueue::Collect(const Camera& camera) {
    std::vector<DrawItem> items;
    const Matrix4x4 view = camera.worldToCameraMatrix();
    for (Renderer* r : Renderer::allRenderers()) {
        if (!r->isVisible() || !SeenBy(camera, *r)) continue;
        DrawItem base;
        base.renderer = r;
        if (!Describe(*r, base)) continue;
        base.localToWorld = r->transform()->localToWorldMatrix();
        // Depth is taken at the object's position, not at its nearest surface, so all its slots
        // share one value.
        base.viewDepth = view.MultiplyPoint3x4(r->transform()->position()).z;
        // A renderer with no slots at all still gives one item, drawn with the default material.
        const size_t slots = std::max<size_t>(r->sharedMaterials.size(), 1);
        for (size_t i = 0; i < slots; ++i) {
            DrawItem item = base;
            item.material = i < r->sharedMaterials.size() && r->sharedMaterials[i] ? r->sharedMaterials[i]
                                                                                   : DefaultMaterial();
            item.renderQueue = item.material->renderQueue();
            items.push_back(std::move(item));
        }
    }
    // Items with equal keys keep the order they were collected in, so the slots of one renderer
    // with the same queue stay in slot order.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        const bool ta = a.renderQueue >= kTransparentQueue, tb = b.renderQueue >= kTransparentQueue;
        if (ta != tb) return tb;
        if (a.renderQueue != b.renderQueue) return a.renderQueue < b.renderQueue;
        // sortingOrder counts only among transparent items of the same queue, and there it
        // outranks depth. For opaque items it is ignored.
        if (ta && a.renderer->sortingOrder != b.renderer->sortingOrder) {
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        }
        // Transparent items go far to near so that blending builds up over what lies behind;
        // opaque ones go near to far so that hidden pixels can be rejected early. Depths 2 and 8
        // are thus drawn 8, 2 when transparent and 2, 8 when opaque.
        return ta ? a.viewDepth > b.viewDepth : a.viewDepth < b.viewDepth;
    });
    return items;
}

}  // namespace Qent
