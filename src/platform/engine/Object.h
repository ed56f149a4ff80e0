#pragma once
// Base of everything that lives in a scene. Objects are owned by the engine; the rest of the
// code reaches them through Ref<T> handles, which read empty once the object is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Qent {

class GameObject;
class World;

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    int GetInstanceID() const { return instanceId_; }

    // True once Destroy was requested (the object may still be readable until the end of the frame).
    bool destroyRequested() const { return destroyRequested_ || gone_; }
    // True once the object has really been torn down; handles read empty from then on.
    bool isGone() const { return gone_; }

private:
    friend class World;
    int instanceId_;
    bool destroyRequested_ = false;
    bool gone_ = false;
};

// Destroys at the end of the frame, or `delay` seconds of scaled time later. A GameObject takes its
// children and components with it; a Component goes alone. Null and repeated calls are harmless.
void Destroy(Object* obj, float delay = 0.0f);
// Tears the object down now. Meant for "a second copy removes itself at once" in Awake; the memory stays
// valid until the end of the frame, so callers further up the stack do not crash.
void DestroyImmediate(Object* obj);
// Keeps the object's whole tree (from its root) across scene switches.
void DontDestroyOnLoad(GameObject* obj);
// Destroy requested (or already gone); null counts as destroyed.
bool IsDestroyed(const Object* obj);

namespace detail {
// Visits every live component in creation order, disabled ones too (skipping those on inactive objects,
// unless includeInactive). The visitor returns false to stop.
void ForEachComponent(bool includeInactive, const std::function<bool(Object*)>& visit);
}  // namespace detail

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    detail::ForEachComponent(includeInactive, [&](Object* o) {
        found = dynamic_cast<T*>(o);
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    detail::ForEachComponent(includeInactive, [&](Object* o) {
        if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
        return true;
    });
    return out;
}

}  // namespace Qent
