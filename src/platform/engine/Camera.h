#pragma once
// A view into the scene. Camera space is left-handed like the world: the camera looks along its +z.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/LiveList.h"
#include "platform/engine/RenderTarget.h"

namespace Qent {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    float depth = 0;
    int cullingMask = -1;
    Rect rect{0, 0, 1, 1};  // normalised viewport on the screen
    std::shared_ptr<RenderTarget> targetTexture;

    // Pixel size of what it draws into: the target texture, else its share of the screen.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // First enabled camera on an active object tagged "MainCamera".
    static Camera* main();
    static std::vector<Camera*> allCameras();  // enabled, on active objects, by depth

    // Screen points are pixels from the bottom-left; z is the distance along the view axis.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // World to camera space (+z forward), and camera space to clip space (depth in [-1, 1], w = view z).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // Draws once through the backend, then OnPostRender on this object's components.
    void Render();

private:
    Vector2 HalfExtentAt(float viewZ) const;  // half width/height of the view at that depth
    LiveList<Camera>::Place listed_{this};
};

}  // namespace Qent
