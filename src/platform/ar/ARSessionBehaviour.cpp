#include "platform/ar/ARSessionBehaviour.h"

#include <cmath>

#include "platform/ar/ARSession.h"
#include "platform/ar/ARSimulation.h"
#include "platform/ar/CameraImage.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"

namespace Qent {

void ARSessionBehaviour::OnEnable() {
    ARSession::RequestStart();
    if (background_) background_->SetActive(showCameraImage);
}

void ARSessionBehaviour::OnDisable() {
    if (background_) background_->SetActive(false);
}

void ARSessionBehaviour::OnDestroy() {
    ARSession::Shutdown();
}

void ARSessionBehaviour::OnApplicationPause(bool paused) {
    ARSession::SetPaused(paused);
}

void ARSessionBehaviour::ApplyDevicePose() {
    transform()->SetPosition(ARSimulation::devicePosition());
    transform()->SetRotation(ARSimulation::deviceRotation());
    // The simulated device films through this camera's lens: the frame takes the camera's field of view
    // (whatever fitting the game gave it) and the screen's shape, so what is drawn under the pointer is
    // what a hit test there finds.
    if (const auto* cam = GetComponent<Camera>(); cam && frameFollowsCamera) {
        ARWorldSettings& w = ARSimulation::world();
        w.cameraFieldOfView = cam->fieldOfView;
        if (cam->aspect() > 0.0f) w.cameraAspect = cam->aspect();
    }
    if (showCameraImage) EnsureBackground();
}

void ARSessionBehaviour::EnsureBackground() {
    const Camera* cam = GetComponent<Camera>();
    if (cam == nullptr) return;
    if (!background_) {
        GameObject* quad = GameObject::Create("CameraBackground", transform());
        auto mesh = Mesh::Create();
        mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
        mesh->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        // Seen from the camera (looking along +z) the winding runs clockwise.
        mesh->SetTriangles({0, 2, 1, 0, 3, 2});
        quad->AddComponent<MeshFilter>()->sharedMesh = mesh;
        auto material = Material::Create("Unlit/Texture");
        material->SetMainTexture(CameraImage::texture());
        // Drawn after the scene's solid objects, as a sky is: where the board already stands, the
        // depth test spares the picture behind it.
        material->SetRenderQueue(kBackgroundQueue);
        quad->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        background_ = Ref<GameObject>(quad);
    }
    const float d = cam->farClipPlane * backgroundDepthShare;
    const float h = 2.0f * d * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
    Transform* t = background_->transform();
    t->SetLocalPosition(Vector3(0, 0, d));
    t->SetLocalRotation(Quaternion::identity);
    t->SetLocalScale(Vector3(h * cam->aspect(), h, 1.0f));
}

}  // namespace Qent
