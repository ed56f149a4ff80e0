#pragma once
// Position, rotation and scale of a GameObject, relative to its parent. World values are cached and
// recomputed only after something up the chain changed.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace Qent {

enum class Space { Self, World };

class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    Transform* parent() const { return parent_; }
    Transform* root() const;
    // keepWorld: the world pose stays, the local values change; else the local values stay.
    void SetParent(Transform* newParent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // Direct children by name; "a/b" walks down one level per segment. Inactive children count.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;  // itself included
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Children move to the root, keeping their world pose.
    void DetachChildren();

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 position() const { return Cached().position; }
    void SetPosition(const Vector3& p);
    Quaternion rotation() const { return Cached().rotation; }
    void SetRotation(const Quaternion& q);
    // Product of the scales up the chain (exact without rotated non-uniform scale).
    Vector3 lossyScale() const { return Cached().lossyScale; }
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    // Turns so that forward() points along `dir`.
    void SetForward(const Vector3& dir);
    void SetUp(const Vector3& dir);
    void SetRight(const Vector3& dir);

    const Matrix4x4& localToWorldMatrix() const { return Cached().localToWorld; }
    const Matrix4x4& worldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    // Rotation only.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    // Rotation and scale.
    Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

    // Turns +z toward the target with `worldUp` as up. No change when the target is at the position.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Translate(const Vector3& delta, const Transform* relativeTo);

    // Set whenever the transform or an ancestor moved; cleared by whoever reads it.
    bool hasChanged = false;

    const std::vector<Transform*>& children() const { return children_; }

protected:
    // After SetParent moved it (RectTransform recomputes its layout here).
    virtual void OnParentChanged() {}

private:
    friend class World;
    friend class GameObject;

    struct WorldCache {
        Vector3 position;
        Quaternion rotation;
        Vector3 lossyScale{1, 1, 1};
        Matrix4x4 localToWorld = Matrix4x4::identity;
    };
    const WorldCache& Cached() const {
        if (worldDirty_) Recompute();
        return world_;
    }
    void Recompute() const;
    void MarkDirty();
    void AttachTo(Transform* newParent, int index);
    void DetachFromParent();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    mutable WorldCache world_;
    mutable Matrix4x4 worldToLocal_ = Matrix4x4::identity;
    mutable bool worldDirty_ = false;
    mutable bool inverseDirty_ = false;
};

}  // namespace Qent
