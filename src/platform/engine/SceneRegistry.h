#pragma once
// Scene name -> builder, for the whole process.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Qent {

class SceneRegistry {
public:
    static void Add(std::string name, std::function<void()> builder);
    // Null when unknown. Stays valid until the same name is registered again.
    static const std::function<void()>* Find(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace Qent
