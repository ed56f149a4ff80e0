/*
 * Keeps assets in one path-ordered map behind a lock and builds factory entries when they are
 * first looked up. Find replaces such an entry with the one its factory returns, so later lookups
 * share the same asset. Contains and Paths look only at the keys and run no factory.
 */
#include "platform/engine/Resources.h"

#include <map>
#include <mutex>

namespace Qent {

namespace {

std::recursive_mutex g_mutex;  // a factory may load other resources

// A template because Entry is private to Resources: the members pass the type in, and this
// function never has to name it.
template <class E>
std::map<std::string, E, std::less<>>& Registry() {
    static std::map<std::string, E, std::less<>> r;
    return r;
}

}  // namespace

void Resources::Put(std::string path, Entry e) {
    std::lock_guard lock(g_mutex);
    Registry<Entry>()[std::move(path)] = std::move(e);
}

bool Resources::Find(std::string_view path, Entry& out) {
    std::lock_guard lock(g_mutex);
    auto& reg = Registry<Entry>();
    auto it = reg.find(path);
    if (it == reg.end()) return false;
    if (it->second.factory) {
        auto make = std::move(it->second.factory);
        // Cleared before the call, so a factory that loads its own path finds an empty asset
        // instead of recursing without end.
        it->second.factory = nullptr;
        Entry built = make();
        it = reg.find(path);  // the factory may have changed the registry
        if (it == reg.end()) return false;
        if (!built.asset) {
            reg.erase(it);
            return false;
        }
        it->second = std::move(built);
    }
    out = it->second;
    return true;
}

bool Resources::Contains(std::string_view path) {
    std::lock_guard lock(g_mutex);
    return Registry<Entry>().find(path) != Registry<Entry>().end();
}

void Resources::Remove(std::string_view path) {
    std::lock_guard lock(g_mutex);
    auto& reg = Registry<Entry>();
    if (auto it = reg.find(path); it != reg.end()) reg.erase(it);
}

std::vector<std::string> Resources::Paths(std::string_view folder) {
    std::lock_guard lock(g_mutex);
    std::vector<std::string> out;
    // The slash limits the match to whole folder names: "Ball" matches "Ball/A" but not
    // "BallMesh/A".
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    for (const auto& [p, e] : Registry<Entry>())
        if (p.compare(0, prefix.size(), prefix) == 0) out.push_back(p);
    return out;
}

void Resources::Clear() {
    std::lock_guard lock(g_mutex);
    Registry<Entry>().clear();
}

}  // namespace Qent
