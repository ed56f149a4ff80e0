#include "gameplay/BlockManager.h"

#include <algorithm>
#include <utility>

#include "gameplay/PlayerController.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "shell/MainController.h"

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
    SetFillLevel(fillLevel);
}

void BlockManager::SetFillLevel(float level) {
    if (!fillMesh) return;
    level = std::min(level, 1.0f);
    fillLevel = level;
    const float cap = (level - 0.5f) * 4.0f;
    cutVertices_.resize(baseVertices.size());
    for (size_t i = 0; i < baseVertices.size(); ++i) {
        Vector3 v = baseVertices[i];
        if (cap < v.y) v.y = cap;
        cutVertices_[i] = v;
    }
    // Handing the buffer over saves a copy; it is rebuilt from baseVertices on the next call anyway.
    fillMesh->SetVertices(std::move(cutVertices_));
    cutVertices_.clear();
    fillMesh->RecalculateNormals();
}

void BlockManager::OnCollisionEnter(const Qent::Collision& collision) {
    if (!collision.gameObject) return;
    BlockManager* other = collision.gameObject->GetComponent<BlockManager>();
    if (!other || kind != kBreaker || state < 0 || other->state < 0) return;
    if (other->kind == kind) {
        for (auto* mine : GetComponents<Qent::Collider>()) {
            for (auto* theirs : other->GetComponents<Qent::Collider>())
                Qent::Physics::IgnoreCollision(mine, theirs, true);
        }
        return;
    }
    MainController* flow = MainController::Instance.Get();
    PlayerController* play = PlayerController::Instance.Get();
    if (flow && flow->playPhase > 0 && play) play->ShatterBody(other);
}

}  // namespace QentGame
