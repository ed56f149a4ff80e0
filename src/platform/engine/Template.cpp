/*
 * Builds object trees from templates inside the world's BeginBuild/EndBuild bracket. Both
 * Instantiate overloads create the root, run the builder on it and then settle its pose before
 * EndBuild, so callbacks held back until then see the final position. A builder may destroy its
 * own root, hence the isGone checks before the pose is touched.
 */
#include "platform/engine/Template.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/engine/World.h"

namespace Qent {

namespace {
// Exceptions stop here so that Instantiate reaches EndBuild. Whatever the builder made before it
// threw stays in the tree.
void RunBuilder(const ObjectTemplate& tpl, GameObject& root) {
    try {
        if (tpl.builder()) tpl.builder()(root);
    } catch (const std::exception& e) {
        LogError("Template " + tpl.name() + " failed: " + e.what());
    } catch (...) {
        LogError("Template " + tpl.name() + " failed");
    }
}
}  // namespace

TemplatePtr MakeTemplate(std::string name, std::function<void(GameObject& root)> builder) {
    return std::make_shared<const ObjectTemplate>(std::move(name), std::move(builder));
}

TemplatePtr MakeUITemplate(std::string name, std::function<void(GameObject& root)> builder) {
    return std::make_shared<const ObjectTemplate>(std::move(name), std::move(builder), true);
}

namespace {
GameObject* CreateRoot(const ObjectTemplate& tpl, Transform* parent) {
    return tpl.ui() ? GameObject::CreateUI(tpl.name(), parent) : GameObject::Create(tpl.name(), parent);
}
}  // namespace

GameObject* Instantiate(const TemplatePtr& tpl, Transform* parent, bool keepWorld) {
    World* w = CurrentWorld();
    if (!tpl || !w) {
        LogError(tpl ? "Instantiate without an engine" : "Instantiate: null template");
        return nullptr;
    }
    w->BeginBuild();
    // With keepWorld the root starts without a parent, so the builder's pose is a world pose, and
    // SetParent converts it afterwards. For a plain parent at x = 10 and a builder that sets x =
    // 3, the root ends at world x = 3 with keepWorld and at 13 without.
    GameObject* root = CreateRoot(*tpl, keepWorld ? nullptr : parent);
    RunBuilder(*tpl, *root);
    if (keepWorld && parent && !root->isGone()) root->transform()->SetParent(parent, true);
    w->EndBuild();
    return root;
}

GameObject* Instantiate(const TemplatePtr& tpl, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    World* w = CurrentWorld();
    if (!tpl || !w) {
        LogError(tpl ? "Instantiate without an engine" : "Instantiate: null template");
        return nullptr;
    }
    w->BeginBuild();
    GameObject* root = CreateRoot(*tpl, parent);
    RunBuilder(*tpl, *root);
    // Applied after the builder, so it overrides any position and rotation the builder gave the
    // root.
    if (!root->isGone()) root->transform()->SetPositionAndRotation(position, rotation);
    w->EndBuild();
    return root;
}

}  // namespace Qent
