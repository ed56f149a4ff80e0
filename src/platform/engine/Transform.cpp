/*
 * Keeps a tree of local poses and derives world poses from them on demand. Pose setters write the
 * local values and call MarkDirty, which flags the node and its descendants; the next world read
 * refreshes the cache, parents first. World-space setters convert through the parent, so only
 * local values are ever stored as the source. parent_ and children_ must mirror each other, which
 * is why AttachTo and DetachFromParent change both sides.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/World.h"

namespace Qent {

namespace {
// A parent scale of 0 has no inverse, so the value is passed through instead of becoming infinite
// or NaN.
float SafeDiv(float a, float b) { return b != 0 ? a / b : a; }

// parent * TRS(t, q, s) for affine matrices, without the full 4x4 products (world caches are refilled
// for every moved object every frame).
void ComposeAffine(const Matrix4x4* parent, const Vector3& t, const Quaternion& q, const Vector3& s, Matrix4x4& out) {
    // These products describe a pure rotation only if q has length 1, so rotations need to be
    // normalised before they get here.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Columns of the local rotation-and-scale.
    const float l[3][3] = {
        {(1 - 2 * (yy + zz)) * s.x, 2 * (xy + wz) * s.x, 2 * (xz - wy) * s.x},
        {2 * (xy - wz) * s.y, (1 - 2 * (xx + zz)) * s.y, 2 * (yz + wx) * s.y},
        {2 * (xz + wy) * s.z, 2 * (yz - wx) * s.z, (1 - 2 * (xx + yy)) * s.z},
    };
    // Matrices are stored column by column: element (row r, column c) is m[c * 4 + r], and the
    // translation sits in m[12] to m[14].
    float* m = out.m;
    if (!parent) {
        for (int c = 0; c < 3; ++c) {
            m[c * 4 + 0] = l[c][0];
            m[c * 4 + 1] = l[c][1];
            m[c * 4 + 2] = l[c][2];
            m[c * 4 + 3] = 0;
        }
        m[12] = t.x, m[13] = t.y, m[14] = t.z, m[15] = 1;
        return;
    }
    const float* p = parent->m;
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) m[c * 4 + r] = p[r] * l[c][0] + p[4 + r] * l[c][1] + p[8 + r] * l[c][2];
        m[c * 4 + 3] = 0;
    }
    // The local offset goes through the parent's rotation and scale, then the parent's own
    // translation is added.
    for (int r = 0; r < 3; ++r) m[12 + r] = p[r] * t.x + p[4 + r] * t.y + p[8 + r] * t.z + p[12 + r];
    m[15] = 1;
}
}  // namespace

Transform::Transform() = default;
Transform::~Transform() = default;

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        LogError("Transform::GetChild: index out of range");
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

// Walks down one name per path segment, skipping empty ones, so "/a//b" works like "a/b". The
// first living child with a matching name is taken without backtracking: if two children are
// called "a" and only the second has a "b", "a/b" is not found. An empty path gives null, not this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t cut = path.find('/');
        const std::string_view part = path.substr(0, cut);
        path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* c : at->children_)
            if (!c->isGone() && c->gameObject() && c->gameObject()->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

// A transform counts as a child of itself, which SetParent relies on to refuse parenting to
// itself.
bool Transform::IsChildOf(const Transform* other) const {
    if (!other) return false;
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index is the final position, counted after this child is taken out: moving A to 1 in [A, B,
// C] gives [B, A, C]. Roots have no sibling list here and are left alone.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // One past the last valid index once this child is removed; the clamp in SetSiblingIndex
    // brings it back, 3 to 2 for three children.
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachChildren() {
    // A copy, because each SetParent removes an entry from children_.
    const auto kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

// Only links the nodes: the caller must have detached the old parent and must mark the caches
// dirty, as SetParent does. An index out of range, such as -1, appends.
void Transform::AttachTo(Transform* newParent, int index) {
    parent_ = newParent;
    if (!newParent) return;
    auto& s = newParent->children_;
    if (index < 0 || index > static_cast<int>(s.size())) index = static_cast<int>(s.size());
    s.insert(s.begin() + index, this);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    if (newParent && newParent->isGone()) {
        LogError("SetParent: the new parent is destroyed");
        return;
    }
    if (newParent && newParent->IsChildOf(this)) {
        LogError("SetParent: cannot move a transform under itself");
        return;
    }
    // The world pose has to be read before the links change, while it still follows from the old
    // parent.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();
    DetachFromParent();
    AttachTo(newParent, -1);
    if (keepWorld) {
        if (newParent) {
            // Expresses the saved world pose in the new parent's space. For scale that is a
            // division per axis: world 2 under a parent scaled 4 becomes 0.5. Without keepWorld
            // the local values stay and the object moves with its new parent.
            localPosition_ = newParent->InverseTransformPoint(wp);
            localRotation_ = Quaternion::Inverse(newParent->rotation()) * wr;
            const Vector3 ps = newParent->lossyScale();
            localScale_ = {SafeDiv(ws.x, ps.x), SafeDiv(ws.y, ps.y), SafeDiv(ws.z, ps.z)};
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // Needed even when the local values did not change, since the new parent alters the world
    // pose. The hierarchy refresh and OnParentChanged come after it, so they read the new pose.
    MarkDirty();
    if (World* w = CurrentWorld(); w && gameObject()) w->RefreshHierarchy(*gameObject());
    OnParentChanged();
}

void Transform::MarkDirty() {
    hasChanged = true;
    // This holds because Recompute refreshes the parent before its child, so a clean node never
    // sits below a dirty one. Clearing worldDirty_ without the parent being clean would make later
    // changes stop here and leave stale children.
    if (worldDirty_) return;  // a dirty node's whole subtree is already dirty
    worldDirty_ = true;
    inverseDirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

// Refreshes the ancestors through the parent's Cached, then combines their result with the local
// pose. lossyScale is a plain product per axis, so it cannot express the skew that a rotated child
// gets under an unevenly scaled parent; localToWorld does include it.
void Transform::Recompute() const {
    if (parent_) {
        const WorldCache& pw = parent_->Cached();
        world_.rotation = pw.rotation * localRotation_;
        world_.lossyScale = Vector3::Scale(pw.lossyScale, localScale_);
        ComposeAffine(&pw.localToWorld, localPosition_, localRotation_, localScale_, world_.localToWorld);
        world_.position = world_.localToWorld.GetPosition();
    } else {
        world_.rotation = localRotation_;
        world_.lossyScale = localScale_;
        ComposeAffine(nullptr, localPosition_, localRotation_, localScale_, world_.localToWorld);
        world_.position = localPosition_;
    }
    worldDirty_ = false;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    // The inverse is computed only when asked for, and has its own flag because a world read
    // clears worldDirty_ without updating it.
    if (worldDirty_ || inverseDirty_) {
        worldToLocal_ = Cached().localToWorld.inverse();
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.normalized();
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = q.normalized();
    MarkDirty();
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkDirty();
}

void Transform::SetRotation(const Quaternion& q) {
    // Solves parent * local = q for local; normalising keeps rounding errors from building up over
    // many calls.
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // The order does not matter, as each conversion depends on the parent alone.
    SetPosition(p);
    SetRotation(q);
}

void Transform::SetForward(const Vector3& dir) {
    // Directions shorter than about 1e-6 are ignored, since they have no usable heading. The roll
    // is rebuilt from the world's up axis.
    if (dir.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(dir, Vector3::up));
}

void Transform::SetUp(const Vector3& dir) {
    // Turns the present rotation by the arc from the current up axis to dir, so the heading is
    // carried along instead of being rebuilt as in SetForward.
    if (dir.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::FromToRotation(up(), dir) * rotation());
}

void Transform::SetRight(const Vector3& dir) {
    if (dir.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::FromToRotation(right(), dir) * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 dir = target - position();
    // A target at this very position gives no direction, so the rotation stays.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulers);
    // The side of the product decides the axes: multiplying on the right turns about the object's
    // own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    const Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Swings the offset from the pivot: around (1, 0, 0), a position of (3, 0, 0) turned 180
    // degrees about y ends at (-1, 0, 0). The rotation then turns by the same amount, so the
    // object keeps the same side to the pivot.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Translate(const Vector3& delta, const Transform* relativeTo) {
    // A null relativeTo means that delta is already in world axes.
    SetPosition(position() + (relativeTo ? relativeTo->TransformDirection(delta) : delta));
}

}  // namespace Qent
