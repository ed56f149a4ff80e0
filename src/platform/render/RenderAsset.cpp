#include "platform/render/RenderAsset.h"

#include <atomic>

namespace Qent {

namespace {
uint64_t NextAssetId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

RenderAsset::RenderAsset() : id_(NextAssetId()) {}

// A copy is a new asset: it gets its own id so caches never mistake it for the original.
RenderAsset::RenderAsset(const RenderAsset& other) : name(other.name), id_(NextAssetId()) {}

RenderAsset& RenderAsset::operator=(const RenderAsset& other) {
    name = other.name;
    MarkChanged();
    return *this;
}

}  // namespace Qent
