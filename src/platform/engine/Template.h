#pragma once
// Object templates: factories that build an object tree. Scene settings hold templates, never live objects.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace Qent {

class GameObject;
class Transform;

class ObjectTemplate {
public:
    ObjectTemplate(std::string name, std::function<void(GameObject& root)> builder, bool ui = false)
        : name_(std::move(name)), builder_(std::move(builder)), ui_(ui) {}

    const std::string& name() const { return name_; }
    // The root is made as a UI element (with the UI library's rectangle transform).
    bool ui() const { return ui_; }
    const std::function<void(GameObject& root)>& builder() const { return builder_; }

private:
    std::string name_;
    std::function<void(GameObject& root)> builder_;
    bool ui_ = false;
};

using TemplatePtr = std::shared_ptr<const ObjectTemplate>;

TemplatePtr MakeTemplate(std::string name, std::function<void(GameObject& root)> builder);
// A template of interface pieces: its root gets the UI rectangle, so it can be anchored and sized.
TemplatePtr MakeUITemplate(std::string name, std::function<void(GameObject& root)> builder);

// Builds the tree (root named after the template) under `parent`. keepWorld=false: the pose the builder
// gave the root is taken relative to the parent; true: it is kept in world space. Awake/OnEnable of the
// whole tree run after the builder returns. Null for a null template.
GameObject* Instantiate(const TemplatePtr& tpl, Transform* parent = nullptr, bool keepWorld = false);
// Root placed at a world position and rotation.
GameObject* Instantiate(const TemplatePtr& tpl, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace Qent
