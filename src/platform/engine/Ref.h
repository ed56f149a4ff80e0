#pragma once
// Weak handle to an engine object. Reads empty (Get() == nullptr) once the object has been torn down,
// so "does it still exist" is always a safe question. Keep these in fields, never raw pointers.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/engine/Object.h"

namespace Qent {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), obj_(p) {
        if (p) life_ = obj_->weak_from_this();
        if (life_.expired()) ptr_ = nullptr, obj_ = nullptr;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // Needs only a declaration of T, so headers can keep handles to classes they do not include.
    T* Get() const {
        if (!obj_ || life_.expired() || obj_->isGone()) return nullptr;
        return ptr_;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* ptr_ = nullptr;
    const Object* obj_ = nullptr;  // the same object, seen as its base
    std::weak_ptr<const Object> life_;
};

template <class T>
void Destroy(const Ref<T>& ref, float delay = 0.0f) {
    Destroy(static_cast<Object*>(ref.Get()), delay);
}

}  // namespace Qent
