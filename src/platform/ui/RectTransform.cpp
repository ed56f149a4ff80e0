/*
 * Turns anchors, pivot and size delta into a rectangle and a local position, and keeps them in
 * step with plain transform moves and parent resizes. Two remembered values tell these apart: a
 * local position unlike lastLocal_ is a move from outside, a reference unlike lastReference_ is a
 * changed parent rectangle. Setters therefore run Reconcile, change their field, then run
 * WriteLocal. Sizes are computed on demand up the parent chain, so only positions can lag, until
 * Layout refreshes them.
 */
#include "platform/ui/RectTransform.h"

#include <vector>


namespace Qent {
namespace {

// Exact equality without a tolerance, so even the smallest outside move counts as one.
bool SameBits(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool SameBits(const Vector2& a, const Vector2& b) {
    return a.x == b.x && a.y == b.y;
}

}  // namespace

RectTransform::RectTransform() = default;

Vector2 RectTransform::ParentSize() const {
    auto* p = dynamic_cast<RectTransform*>(parent());
    return p ? p->size() : Vector2::zero;
}

// For a parent 200 wide with pivot 0.5, x runs from -100 to 100; anchors 0 and 1 span all of it,
// and our own pivot of 0.25 puts the reference at -50. Without a RectTransform parent the
// reference is the origin.
Vector2 RectTransform::AnchorReference() const {
    auto* p = dynamic_cast<RectTransform*>(parent());
    if (!p) return Vector2::zero;
    Rect pr = p->rect();
    Vector2 min(pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height);
    Vector2 max(pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height);
    return Vector2(min.x + (max.x - min.x) * pivot_.x, min.y + (max.y - min.y) * pivot_.y);
}

// Has to run before anchors or pivot change, because the move is measured from the current
// reference: at reference 100, a local x of 90 gives an anchored x of -10.
void RectTransform::Reconcile() {
    Vector3 local = localPosition();
    if (!SameBits(local, lastLocal_)) {
        // Somebody moved us through the plain transform: that move defines the anchored position.
        Vector2 ref = AnchorReference();
        anchored_ = Vector2(local.x - ref.x, local.y - ref.y);
        lastLocal_ = local;
        lastReference_ = ref;
    }
}

void RectTransform::WriteLocal() {
    Vector2 ref = AnchorReference();
    Vector3 local = localPosition();
    local.x = ref.x + anchored_.x;
    local.y = ref.y + anchored_.y;
    lastReference_ = ref;
    lastLocal_ = local;
    SetLocalPosition(local);
}

bool RectTransform::Layout() {
    // An outside move wins over a parent change: Reconcile records the current reference, so the
    // comparison below then finds nothing to do.
    Reconcile();
    if (SameBits(AnchorReference(), lastReference_)) return false;
    WriteLocal();
    return true;
}

void RectTransform::LayoutTree() {
    Layout();
    for (Transform* child : children()) {
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->LayoutTree();
    }
}

template <class Fn>
void RectTransform::KeepingAnchored(Fn change) {
    Reconcile();
    change();
    WriteLocal();
    // Children measured from our rectangle follow it.
    for (Transform* child : children()) {
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->LayoutTree();
    }
}

void RectTransform::SetAnchorMin(Vector2 v) {
    KeepingAnchored([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(Vector2 v) {
    KeepingAnchored([&] { anchorMax_ = v; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    KeepingAnchored([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vector2 v) {
    KeepingAnchored([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (SameBits(v, sizeDelta_)) return;
    KeepingAnchored([&] { sizeDelta_ = v; });
}

Vector2 RectTransform::anchoredPosition() {
    Reconcile();
    return anchored_;
}

// Children need no layout here: they are measured from our rectangle in local coordinates, which a
// move leaves alone.
void RectTransform::SetAnchoredPosition(Vector2 p) {
    Reconcile();
    anchored_ = p;
    WriteLocal();
}

Vector3 RectTransform::anchoredPosition3D() {
    Vector2 a = anchoredPosition();
    return Vector3(a.x, a.y, localPosition().z);
}

void RectTransform::SetAnchoredPosition3D(const Vector3& p) {
    Reconcile();
    anchored_ = Vector2(p.x, p.y);
    Vector3 local = localPosition();
    local.z = p.z;
    lastLocal_ = local;
    // WriteLocal keeps the z it reads back, so the new z must be stored before it sets x and y.
    SetLocalPosition(local);
    WriteLocal();
}

// In a parent 200 wide, anchors 0 to 1 with a delta of -20 give a width of 180; with equal anchors
// the delta is the size itself.
Vector2 RectTransform::size() const {
    Vector2 ps = ParentSize();
    return Vector2((anchorMax_.x - anchorMin_.x) * ps.x + sizeDelta_.x,
                   (anchorMax_.y - anchorMin_.y) * ps.y + sizeDelta_.y);
}

void RectTransform::SetSize(Vector2 s) {
    Vector2 ps = ParentSize();
    SetSizeDelta(
        Vector2(s.x - (anchorMax_.x - anchorMin_.x) * ps.x, s.y - (anchorMax_.y - anchorMin_.y) * ps.y));
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return Rect(-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y);
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = Vector3(r.x, r.y, 0);
    out[1] = Vector3(r.x, r.y + r.height, 0);
    out[2] = Vector3(r.x + r.width, r.y + r.height, 0);
    out[3] = Vector3(r.x + r.width, r.y, 0);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) {
    // Root first: each pose depends on the ones above it.
    std::vector<RectTransform*> chain;
    for (Transform* t = this; t; t = t->parent()) {
        if (auto* rt = dynamic_cast<RectTransform*>(t)) chain.push_back(rt);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Layout();
    GetLocalCorners(out);
    for (int i = 0; i < 4; ++i) out[i] = TransformPoint(out[i]);
}

}  // namespace Qent
