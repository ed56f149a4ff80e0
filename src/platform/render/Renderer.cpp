/*
 * Manages a renderer's material slots and the private copies made from them. sharedMaterials holds
 * what is drawn, while instances_ remembers which materials belong to this renderer alone. A slot
 * counts as its own only while both hold the same pointer, so assigning another material to the
 * slot ends that by itself.
 */
#include "platform/render/Renderer.h"

#include "platform/engine/Transform.h"

namespace Qent {

std::vector<Renderer*> Renderer::allRenderers() { return LiveList<Renderer>::Of().live(); }

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty()) sharedMaterials.resize(1);
    sharedMaterials[0] = std::move(material);
}

bool Renderer::HasOwnInstance(size_t slot) const {
    // The null test matters: two empty entries would compare equal and pass for an instance.
    return slot < sharedMaterials.size() && slot < instances_.size() && sharedMaterials[slot] &&
           sharedMaterials[slot] == instances_[slot];
}

std::shared_ptr<Material> Renderer::InstanceOf(size_t slot) {
    if (HasOwnInstance(slot)) return sharedMaterials[slot];
    if (sharedMaterials.size() <= slot) sharedMaterials.resize(slot + 1);
    if (instances_.size() <= slot) instances_.resize(slot + 1);
    // Taken after the resizing, which could otherwise leave the reference dangling. It refers to
    // the slot itself, so the name has to be read before the slot is overwritten.
    const auto& shared = sharedMaterials[slot];
    auto copy = shared ? shared->Clone() : std::make_shared<Material>();
    copy->name = (shared ? shared->name : std::string("Default")) + " (Instance)";
    sharedMaterials[slot] = copy;
    instances_[slot] = copy;
    return copy;
}

std::shared_ptr<Material> Renderer::material() {
    return InstanceOf(0);
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    // Passes a copy of the pointer first, because the same material must also go into instances_.
    // After a null, the next material() call makes a new default one.
    SetSharedMaterial(material);
    if (instances_.empty()) instances_.resize(1);
    instances_[0] = std::move(material);
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    std::vector<std::shared_ptr<Material>> out;
    const size_t n = sharedMaterials.size();
    // Unlike material(), this adds no slot: a renderer without materials returns an empty list.
    for (size_t i = 0; i < n; ++i) out.push_back(InstanceOf(i));
    return out;
}

Bounds Renderer::bounds() const {
    auto* t = transform();
    return Bounds(t ? t->position() : Vector3::zero, Vector3::zero);
}

}  // namespace Qent
