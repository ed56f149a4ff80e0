#include "platform/ar/SurfaceFinder.h"

#include "platform/ar/ARCameraDevice.h"
#include "platform/ar/ARSession.h"
#include "platform/ar/ARSimulation.h"
#include "platform/ar/PositionalDeviceTracker.h"
#include "platform/ar/SurfaceTracker.h"
#include "platform/ar/TrackerManager.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"

namespace Qent {

bool SurfaceFinder::Available() {
    const TrackerManager& m = TrackerManager::Instance();
    const auto* surface = m.GetSurfaceTracker();
    const auto* device = m.GetPositionalDeviceTracker();
    const ARCameraDevice& cam = ARCameraDevice::Instance();
    return ARSession::started() && surface && surface->isActive() && device && device->isActive() &&
           cam.isRunning() && cam.direction() != CameraDirection::Front;
}

bool SurfaceFinder::PerformHitTest(const Vector2& screenPoint) {
    if (!Available()) return false;
    const Vector2 viewport(screenPoint.x / static_cast<float>(Screen::width()),
                           screenPoint.y / static_cast<float>(Screen::height()));
    const auto hit = ARSimulation::RaycastDesk(ARSimulation::ViewRay(viewport));
    if (!hit) return false;
    onInteractiveHitTest.Invoke(*hit);
    return true;
}

void SurfaceFinder::Step() {
    if (!Available()) return;
    if (const auto hit = ARSimulation::RaycastDesk(ARSimulation::ViewRay(Vector2(0.5f, 0.5f))))
        onAutomaticHitTest.Invoke(*hit);
    // A tap is a press and its release on the desk, both while the finder looks: the release of a
    // press on a button (the one that turned the camera view on, say) places nothing.
    const Vector3 p = Input::mousePosition();
    const Vector2 point(p.x, p.y);
    const bool overUI = pointerOverUI && pointerOverUI(point);
    if (Input::GetMouseButtonDown(0)) pressOnDesk_ = !overUI;
    if (Input::GetMouseButtonUp(0)) {
        if (pressOnDesk_ && !overUI) PerformHitTest(point);
        pressOnDesk_ = false;
    }
}

}  // namespace Qent
