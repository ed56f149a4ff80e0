#pragma once
// Base of every component that draws. Materials are shared by default; material() hands out this
// renderer's own copy the first time it is asked, so edits through it never touch the shared one.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/LiveList.h"
#include "platform/render/Material.h"

namespace Qent {

class Renderer : public Component {
public:
    // Every renderer FindObjectsOfType<Renderer>() would find, in the same order, without the search.
    static std::vector<Renderer*> allRenderers();

    // Slot 0 is the main material. Content assigns shared materials here.
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    // Draw order among transparent things; larger draws later.
    int sortingOrder = 0;
    bool castShadows = true;
    bool receiveShadows = true;

    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // The renderer's own instance of slot 0: a copy of the shared material made on first access (a new
    // default material when there is none). Later calls return the same instance until slot 0 is replaced.
    std::shared_ptr<Material> material();
    // Takes the material as this renderer's own instance, without copying it.
    void SetMaterial(std::shared_ptr<Material> material);
    // Own instances of every slot.
    std::vector<std::shared_ptr<Material>> materials();
    // True when slot i holds this renderer's own instance.
    bool HasOwnInstance(size_t slot = 0) const;

    // World-space box around what this renderer draws.
    virtual Bounds bounds() const;
    // Enabled on an active object: what the backend draws.
    bool isVisible() const { return isActiveAndEnabled(); }

private:
    std::shared_ptr<Material> InstanceOf(size_t slot);
    std::vector<std::shared_ptr<Material>> instances_;
    LiveList<Renderer>::Place listed_{this};
};

}  // namespace Qent
