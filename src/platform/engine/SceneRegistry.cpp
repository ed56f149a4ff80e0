/*
 * Keeps the scene builders in one process-wide map, which Add fills and Find and Names read.
 */
#include "platform/engine/SceneRegistry.h"

#include <map>
#include <memory>

namespace Qent {

namespace {
// Built on first use, so scenes can be registered during static initialisation in whatever order
// that runs. std::less<> lets Find search with a string_view without building a string.
std::map<std::string, std::shared_ptr<std::function<void()>>, std::less<>>& Table() {
    static std::map<std::string, std::shared_ptr<std::function<void()>>, std::less<>> table;
    return table;
}
}  // namespace

void SceneRegistry::Add(std::string name, std::function<void()> builder) {
    Table()[std::move(name)] = std::make_shared<std::function<void()>>(std::move(builder));
}

const std::function<void()>* SceneRegistry::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second.get();
}

std::vector<std::string> SceneRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, fn] : Table()) out.push_back(name);
    return out;
}

}  // namespace Qent
