/*
 * Moves the bodies of the play field, handles breaker contacts and shows a ball's fill by lowering
 * mesh vertices to a cut height. InitFillMesh keeps the uncut vertices and BuildCutIndex sorts
 * vertices and faces by height. SetFillLevel then cuts the whole mesh the first time and
 * afterwards only the band between the old and new cut. The sorted tables and the previous cut
 * must match the mesh's current contents, so new base vertices need a new index.
 */
#include "gameplay/BlockManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <utility>

#include "gameplay/PlayerController.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "shell/FlowPort.h"

namespace QentGame {

using Qent::Vector3;

void BlockManager::Start() {
    if (kind == kSpinner) InitFillMesh();
    if (kind == kDrifter) speed = 0.1f;
}

void BlockManager::Update() {
    Step(Qent::Time::deltaTime());
}

void BlockManager::Step(float dt) {
    Qent::Transform* t = transform();
    if (kind == kSpinner) {
        t->Rotate(Vector3(0.0f, 45.0f * dt, 0.0f), Qent::Space::Self);
    } else if (kind == kDrifter) {
        Vector3 p = t->localPosition();
        float x = p.x + speed * dt;
        // Keeps the overshoot, so the motion has no jump in pace: with end 10 and wrap -10, x 10.2
        // becomes -9.8.
        if (x > driftEnd.x) x = x + driftWrap.x - driftEnd.x;
        t->SetLocalPosition(Vector3(x, p.y, p.z));
    }
}

void BlockManager::InitFillMesh() {
    Qent::GameObject* fill = fillObject.Get();
    Qent::MeshFilter* filter = fill ? fill->GetComponent<Qent::MeshFilter>() : nullptr;
    if (!filter) return;
    fillMesh = filter->mesh();
    if (!fillMesh) return;
    baseVertices = fillMesh->vertices();
    // The index reads baseVertices, and SetFillLevel needs the index, so this order is fixed.
    BuildCutIndex();
    SetFillLevel(fillLevel);
}

void BlockManager::BuildCutIndex() {
    // Forces the next SetFillLevel to cut the whole mesh, as no earlier cut matches the new
    // tables.
    cutReady_ = false;
    triangles_ = fillMesh->triangles();
    const size_t n = baseVertices.size();
    const size_t faces = triangles_.size() / 3;
    byHeight_.resize(n);
    std::iota(byHeight_.begin(), byHeight_.end(), 0);
    std::stable_sort(byHeight_.begin(), byHeight_.end(),
                     [&](int a, int b) { return baseVertices[static_cast<size_t>(a)].y > baseVertices[static_cast<size_t>(b)].y; });
    heights_.resize(n);
    for (size_t i = 0; i < n; ++i) heights_[i] = baseVertices[static_cast<size_t>(byHeight_[i])].y;

    std::vector<float> lows(faces);
    faceHighs_.resize(faces);
    tallestFace_ = 0.0f;
    for (size_t f = 0; f < faces; ++f) {
        const float a = baseVertices[static_cast<size_t>(triangles_[3 * f])].y;
        const float b = baseVertices[static_cast<size_t>(triangles_[3 * f + 1])].y;
        const float c = baseVertices[static_cast<size_t>(triangles_[3 * f + 2])].y;
        lows[f] = std::min({a, b, c});
        faceHighs_[f] = std::max({a, b, c});
        // The greatest height span of one face bounds how far below a cut a face reaching above it
        // can start.
        tallestFace_ = std::max(tallestFace_, faceHighs_[f] - lows[f]);
    }
    facesByLow_.resize(faces);
    std::iota(facesByLow_.begin(), facesByLow_.end(), 0);
    std::stable_sort(facesByLow_.begin(), facesByLow_.end(),
                     [&](int a, int b) { return lows[static_cast<size_t>(a)] < lows[static_cast<size_t>(b)]; });
    faceLows_.resize(faces);
    for (size_t i = 0; i < faces; ++i) faceLows_[i] = lows[static_cast<size_t>(facesByLow_[i])];

    // Each corner lists its face once per use, in face order: the order a full pass adds them in.
    cornerStart_.assign(n + 1, 0);
    // Counts go one slot late so that the running sum turns them into start offsets. Triangles
    // 0,1,2 and 0,2,3 give starts 0,2,3,5,6: vertex 2 owns entries 3 and 4, which hold faces 0 and
    // 1.
    for (int v : triangles_) ++cornerStart_[static_cast<size_t>(v) + 1];
    for (size_t i = 0; i < n; ++i) cornerStart_[i + 1] += cornerStart_[i];
    cornerFaces_.resize(triangles_.size());
    // A working copy that advances as entries are filled, leaving cornerStart_ intact.
    std::vector<int> next(cornerStart_.begin(), cornerStart_.end() - 1);
    for (size_t k = 0; k < triangles_.size(); ++k)
        cornerFaces_[static_cast<size_t>(next[static_cast<size_t>(triangles_[k])]++)] = static_cast<int>(k / 3);
    faceNormals_.assign(faces, Vector3::zero);
    touched_.assign(n, 0);
    cutStamp_ = 0;

    baseMin_ = baseMax_ = n ? baseVertices[0] : Vector3::zero;
    for (const Vector3& v : baseVertices) {
        baseMin_ = Vector3(std::min(baseMin_.x, v.x), std::min(baseMin_.y, v.y), std::min(baseMin_.z, v.z));
        baseMax_ = Vector3(std::max(baseMax_.x, v.x), std::max(baseMax_.y, v.y), std::max(baseMax_.z, v.z));
    }
}

// The same arithmetic as the mesh's own normal pass, so both give the same bits.
void BlockManager::FaceNormal(size_t face, const std::vector<Vector3>& v) {
    const size_t k = 3 * face;
    const Vector3& a = v[static_cast<size_t>(triangles_[k])];
    const Vector3& b = v[static_cast<size_t>(triangles_[k + 1])];
    const Vector3& c = v[static_cast<size_t>(triangles_[k + 2])];
    const float e1x = b.x - a.x, e1y = b.y - a.y, e1z = b.z - a.z;
    const float e2x = c.x - a.x, e2y = c.y - a.y, e2z = c.z - a.z;
    // The cross product stays unnormalised, so larger faces weigh more in the vertex normals.
    faceNormals_[face] = Vector3(e1y * e2z - e1z * e2y, e1z * e2x - e1x * e2z, e1x * e2y - e1y * e2x);
}

void BlockManager::VertexNormal(size_t vertex, std::vector<Vector3>& normals) const {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    for (int i = cornerStart_[vertex]; i < cornerStart_[vertex + 1]; ++i) {
        const Vector3& f = faceNormals_[static_cast<size_t>(cornerFaces_[static_cast<size_t>(i)])];
        x += f.x, y += f.y, z += f.z;
    }
    const float len2 = x * x + y * y + z * z;
    // A vertex whose faces cancel out or have no area keeps a zero normal instead of dividing by
    // zero.
    if (len2 > 0.0f) {
        const float inv = 1.0f / std::sqrt(len2);
        x *= inv, y *= inv, z *= inv;
    }
    normals[vertex] = Vector3(x, y, z);
}

void BlockManager::CutAll(std::vector<Vector3>& vertices, std::vector<Vector3>& normals) {
    for (size_t i = 0; i < baseVertices.size(); ++i) {
        Vector3 v = baseVertices[i];
        if (cap_ < v.y) v.y = cap_;
        vertices[i] = v;
    }
    // Face normals need all vertices in place, and vertex normals need all face normals, hence
    // three separate passes.
    for (size_t f = 0; f < faceNormals_.size(); ++f) FaceNormal(f, vertices);
    for (size_t i = 0; i < vertices.size(); ++i) VertexNormal(i, normals);
}

// Rounding room for the search of the faces that reach above a cut; extra candidates are checked.
constexpr float kSlack = 1e-4f;

// Between two cuts lo and hi only the vertices above lo move, and only the faces reaching above lo
// while starting below hi change their normal: the faces wholly above both cuts lie flat at either.
void BlockManager::CutBand(float lo, float hi, std::vector<Vector3>& vertices, std::vector<Vector3>& normals) {
    // Counts the vertices strictly above lo in the descending list: heights 2, 1, 0, -1 with lo 0
    // give 2.
    const size_t above = static_cast<size_t>(
        std::upper_bound(heights_.begin(), heights_.end(), lo, std::greater<float>()) - heights_.begin());
    for (size_t i = 0; i < above; ++i) {
        const size_t k = static_cast<size_t>(byHeight_[i]);
        const float y = baseVertices[k].y;
        // Cuts from the base height, not the current one, so a rising level brings back the shape
        // lost to a lower cut.
        vertices[k].y = cap_ < y ? cap_ : y;
    }
    // The new stamp makes all touched_ marks stale at once, without clearing the array.
    ++cutStamp_;
    dirty_.clear();
    // A face reaching above lo starts no lower than lo minus the tallest span, so earlier entries
    // can be skipped. With lo 0 and a tallest span of 0.5, the search begins just below -0.5.
    const auto first = std::upper_bound(faceLows_.begin(), faceLows_.end(), lo - kSlack - tallestFace_ * (1.0f + kSlack)) -
        faceLows_.begin();
    const auto last = std::lower_bound(faceLows_.begin(), faceLows_.end(), hi) - faceLows_.begin();
    for (auto i = first; i < last; ++i) {
        const size_t f = static_cast<size_t>(facesByLow_[static_cast<size_t>(i)]);
        // The search range is only a rough one; a face ending at or below lo is uncut at both
        // levels and keeps its normal.
        if (faceHighs_[f] <= lo) continue;
        FaceNormal(f, vertices);
        for (size_t c = 3 * f; c < 3 * f + 3; ++c) {
            const size_t v = static_cast<size_t>(triangles_[c]);
            // Neighbouring faces share corners, so the stamp lists each vertex once.
            if (touched_[v] == cutStamp_) continue;
            touched_[v] = cutStamp_;
            dirty_.push_back(static_cast<int>(v));
        }
    }
    // Runs after the face loop because a vertex sums all its faces, including unchanged ones whose
    // stored normals are still valid.
    for (int v : dirty_) VertexNormal(static_cast<size_t>(v), normals);
}

void BlockManager::SetFillLevel(float level) {
    if (!fillMesh) return;
    level = std::min(level, 1.0f);
    fillLevel = level;
    // Maps the level to a height: 0 gives -2, 0.75 gives 1 and 1 gives 2.
    const float cap = (level - 0.5f) * 4.0f;
    // The tables index by base vertex, so a mesh with another vertex count is left untouched,
    // though fillLevel is already stored.
    if (fillMesh->vertexCount() != static_cast<int>(baseVertices.size())) return;
    if (cutReady_ && cap == cap_) return;
    // Saved before cap_ is overwritten, since the band runs between the old and the new cut; both
    // cut methods read the new cap_.
    const float previous = cap_;
    const bool whole = !cutReady_;
    cap_ = cap;
    cutReady_ = true;
    Qent::Bounds bounds;
    // The lower bound is clipped too: at level -0.25 the cap is -3, and both y bounds become -3
    // for a mesh spanning -2 to 2.
    bounds.SetMinMax(Vector3(baseMin_.x, std::min(baseMin_.y, cap), baseMin_.z),
                     Vector3(baseMax_.x, std::min(baseMax_.y, cap), baseMax_.z));
    fillMesh->EditInPlace(
        [&](std::vector<Vector3>& vertices, std::vector<Vector3>& normals) {
            if (whole)
                CutAll(vertices, normals);
            else
                CutBand(std::min(previous, cap), std::max(previous, cap), vertices, normals);
        },
        bounds);
}

void BlockManager::OnCollisionEnter(const Qent::Collision& collision) {
    if (!collision.gameObject) return;
    BlockManager* other = collision.gameObject->GetComponent<BlockManager>();
    // Only the breaker's side acts, and a body whose turn has ended neither breaks nor is broken.
    if (!other || kind != kBreaker || state < 0 || other->state < 0) return;
    if (other->kind == kind) {
        // Two breakers do not shatter each other; ignoring each collider pair lets them pass
        // through from now on.
        for (auto* mine : GetComponents<Qent::Collider>()) {
            for (auto* theirs : other->GetComponents<Qent::Collider>())
                Qent::Physics::IgnoreCollision(mine, theirs, true);
        }
        return;
    }
    FlowPort* flow = FlowPort::Instance.Get();
    PlayerController* play = PlayerController::Instance.Get();
    // Outside a playing round a contact shatters nothing.
    if (flow && flow->playPhase == kRoundPlaying && play) play->ShatterBody(other);
}

}  // namespace QentGame
