#pragma once
// Base of the drawable assets (meshes, textures, materials). Assets are shared through std::shared_ptr;
// the backend caches GPU copies by id() and re-uploads only when version() has moved on.
#include <cstdint>
#include <string>

namespace Qent {

class RenderAsset {
public:
    std::string name;

    virtual ~RenderAsset() = default;

    // Unique for the life of the process, never reused, so a cache keyed by it cannot confuse a freed asset
    // with a new one that happens to land at the same address.
    uint64_t id() const { return id_; }
    // Grows on every change the backend must see.
    uint64_t version() const { return version_; }

protected:
    RenderAsset();
    RenderAsset(const RenderAsset& other);
    RenderAsset& operator=(const RenderAsset& other);
    void MarkChanged() { ++version_; }

private:
    uint64_t id_;
    uint64_t version_ = 1;
};

}  // namespace Qent
