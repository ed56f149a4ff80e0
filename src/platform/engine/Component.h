#pragma once
// A behaviour attached to a GameObject. The engine calls the hooks below; all are empty by default.
//
// Awake runs when the component is added to an object active in the hierarchy (else when the object
// first becomes active). While a scene or template is being built, every Awake of the build runs after
// the builder returns, then every OnEnable. Start runs once, before the first Update, in the frame after
// the component was created at the earliest.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Qent {

class GameObject;
class Transform;
struct Collision;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Routines run until they return, are stopped, or this component or its object goes away /
    // is deactivated. The first segment runs before StartRoutine returns.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // One-shot delayed call on scaled time; cancelled when this component goes away.
    void Invoke(std::function<void()> fn, float delay);
    // Repeats every `interval` seconds after the first `delay`.
    void InvokeRepeating(std::function<void()> fn, float delay, float interval);
    void CancelInvoke();
    bool IsInvoking() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnPostRender() {}
    virtual void OnGUI() {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

private:
    friend class World;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool inBuild_ = false;  // waiting for the builder that created it to finish
    bool isTransform_ = false;
};

}  // namespace Qent

#include "platform/engine/GameObject.h"
