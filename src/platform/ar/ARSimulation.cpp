/*
 * Holds one simulated world (settings, injected faults, device pose) and answers geometric
 * questions about it. The pose is set directly by SetDevicePose and LookFrom or, while
 * world().poseFromInput is on, rebuilt at each StepInputPose from orbit angles, distance and an
 * aim point, which replaces a pose set directly. The view queries combine that pose with the field
 * of view and aspect at the moment of the call, so a change to the settings counts at once. Faults
 * are just recorded here; no query in these methods consults them.
 */
#include "platform/ar/ARSimulation.h"

#include <cmath>

#include "platform/ar/ARCameraDevice.h"
#include "platform/engine/Input.h"

namespace Qent {

namespace {

// The default orbit and the default pose agree: 45 degrees down at 14.142136 (10 times the square
// root of 2) from the origin is (0, 10, -10). Change them together, or the view jumps at the first
// input step.
struct SimState {
    ARWorldSettings world;
    ARFaults faults;
    Vector3 position{0.0f, 10.0f, -10.0f};
    Quaternion rotation = Quaternion::LookRotation(Vector3(0.0f, -10.0f, 10.0f));
    // Keyboard orbit around the picture.
    float yaw = 0.0f, pitch = 45.0f, distance = 14.142136f;
    Vector3 aim;  // the desk point the keyboard pose looks at
    // False until the first input step copies the picture's centre into aim, so a centre
    // configured before that is honoured; moving the picture later leaves the aim alone until
    // Reset.
    bool aimSet = false;
};

SimState& S() {
    static SimState s;
    return s;
}

constexpr int kShareSamples = 12;  // per side of the picture

}  // namespace

ARWorldSettings& ARSimulation::world() {
    return S().world;
}
ARFaults& ARSimulation::faults() {
    return S().faults;
}

// The orbit fields stay as they were, so with poseFromInput on the next input step overwrites this
// pose.
void ARSimulation::SetDevicePose(const Vector3& position, const Quaternion& rotation) {
    S().position = position;
    S().rotation = rotation;
}

void ARSimulation::LookFrom(const Vector3& position, const Vector3& target) {
    Vector3 dir = target - position;
    // Position and target closer than 1e-4 give no usable direction; the device then looks along
    // +z.
    if (dir.sqrMagnitude() < 1e-8f) dir = Vector3::forward;
    SetDevicePose(position, Quaternion::LookRotation(dir));
}

Vector3 ARSimulation::devicePosition() {
    return S().position;
}
Quaternion ARSimulation::deviceRotation() {
    return S().rotation;
}

// Projects a 12 by 12 grid of picture points into the camera and returns the fraction inside the
// frame, in steps of 1/144. With 72 points inside the result is 0.5: above the default medium
// share of 0.3, below the high one of 0.6.
float ARSimulation::PictureShareInView() {
    const ARCameraDevice& cam = ARCameraDevice::Instance();
    // The front camera looks at the player, never at the desk.
    if (!cam.isRunning() || cam.direction() == CameraDirection::Front) return 0.0f;
    const ARWorldSettings& w = S().world;
    if (S().position.y <= w.deskHeight) return 0.0f;  // the picture faces up
    // Half-height and half-width of the view at depth 1: 60 degrees and 9/16 give about 0.577 and
    // 0.325.
    const float tanV = std::tan(w.cameraFieldOfView * 0.5f * Mathf::Deg2Rad);
    const float tanH = tanV * w.cameraAspect;
    const Quaternion toCamera = Quaternion::Inverse(S().rotation);
    int seen = 0;
    for (int i = 0; i < kShareSamples; ++i) {
        for (int j = 0; j < kShareSamples; ++j) {
            // Samples sit at cell centres, from -0.458 to 0.458 of the picture's size, so its very
            // edge is not tested.
            const float u = (i + 0.5f) / kShareSamples - 0.5f, v = (j + 0.5f) / kShareSamples - 0.5f;
            const Vector3 p(w.pictureCenter.x + u * w.pictureSize.x, w.deskHeight,
                            w.pictureCenter.z + v * w.pictureSize.y);
            // In device space z is depth. Points behind or almost at the lens are dropped, the
            // others compared with the view's half-size at their own depth, which saves a
            // division.
            const Vector3 c = toCamera * (p - S().position);
            if (c.z > 0.01f && std::fabs(c.x) <= tanH * c.z && std::fabs(c.y) <= tanV * c.z) ++seen;
        }
    }
    return static_cast<float>(seen) / (kShareSamples * kShareSamples);
}

Ray ARSimulation::ViewRay(const Vector2& viewport) {
    const ARWorldSettings& w = S().world;
    const float tanV = std::tan(w.cameraFieldOfView * 0.5f * Mathf::Deg2Rad);
    const float tanH = tanV * w.cameraAspect;
    const Vector3 local((viewport.x * 2.0f - 1.0f) * tanH, (viewport.y * 2.0f - 1.0f) * tanV, 1.0f);
    // Unit length makes the t found in RaycastDesk a distance in world units. Viewport (0.5, 0.5)
    // gives the device's forward direction.
    return Ray(S().position, (S().rotation * local).normalized());
}

// Solves for the distance at which the ray reaches desk height. From the default pose the centre
// ray starts at y = 10 and falls 0.707 per unit, so t is 14.14 and the hit is the origin.
std::optional<HitTestResult> ARSimulation::RaycastDesk(const Ray& ray) {
    const ARWorldSettings& w = S().world;
    // A nearly level ray would divide by almost zero.
    if (std::fabs(ray.direction.y) < 1e-6f) return std::nullopt;
    const float t = (w.deskHeight - ray.origin.y) / ray.direction.y;
    if (t <= 0.0f) return std::nullopt;
    const Vector3 p = ray.GetPoint(t);
    if (std::fabs(p.x) > w.deskHalfExtent.x || std::fabs(p.z) > w.deskHalfExtent.y) return std::nullopt;
    return HitTestResult{Vector3(p.x, w.deskHeight, p.z), Quaternion::identity};
}

// Ignores the point's height and counts the edges as inside. On the default 10 by 7.5 picture, x =
// 2.5 and z = -3.75 give (0.75, 0).
std::optional<Vector2> ARSimulation::PictureUV(const Vector3& deskPoint) {
    const ARWorldSettings& w = S().world;
    const float u = (deskPoint.x - w.pictureCenter.x) / w.pictureSize.x + 0.5f;
    const float v = (deskPoint.z - w.pictureCenter.z) / w.pictureSize.y + 0.5f;
    if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) return std::nullopt;
    return Vector2(u, v);
}

void ARSimulation::StepInputPose(float dt) {
    SimState& s = S();
    if (!s.world.poseFromInput) return;
    if (!s.aimSet) {
        s.aim = s.world.pictureCenter;
        s.aimSet = true;
    }
    // Held keys work per second: at 60 frames a second an arrow turns one degree a frame. Wheel
    // and drag amounts below are applied as read, without dt.
    const float turn = 60.0f * dt, zoom = 8.0f * dt;
    // The aim point slides faster the farther the device is, so a step covers about the same share
    // of the view.
    const float slide = s.distance * 0.6f * dt;
    if (Input::GetKey(KeyCode::LeftArrow)) s.yaw -= turn;
    if (Input::GetKey(KeyCode::RightArrow)) s.yaw += turn;
    if (Input::GetKey(KeyCode::UpArrow)) s.pitch += turn;
    if (Input::GetKey(KeyCode::DownArrow)) s.pitch -= turn;
    if (Input::GetKey(KeyCode::Q)) s.distance -= zoom;
    if (Input::GetKey(KeyCode::E)) s.distance += zoom;
    s.distance -= Input::GetAxis("Mouse ScrollWheel") * 1.5f;
    // Over the desk, in the directions the device faces: W ahead, S back, A left, D right.
    const Quaternion heading = Quaternion::Euler(0.0f, s.yaw, 0.0f);
    // Built from yaw alone, so both directions stay level and tilt does not shorten a step.
    const Vector3 ahead = heading * Vector3::forward, side = heading * Vector3::right;
    Vector3 move;
    if (Input::GetKey(KeyCode::W)) move += ahead * slide;
    if (Input::GetKey(KeyCode::S)) move -= ahead * slide;
    if (Input::GetKey(KeyCode::D)) move += side * slide;
    if (Input::GetKey(KeyCode::A)) move -= side * slide;
    // Dragging with the right button pulls the desk along under the pointer (from the frame after the
    // press: the press itself may land far from where the pointer was last seen).
    if (Input::GetMouseButton(1) && !Input::GetMouseButtonDown(1))
        move -= (side * Input::GetAxis("Mouse X") + ahead * Input::GetAxis("Mouse Y")) * (s.distance * 0.05f);
    s.aim += move;
    s.aim.x = Mathf::Clamp(s.aim.x, -s.world.deskHalfExtent.x, s.world.deskHalfExtent.x);
    s.aim.z = Mathf::Clamp(s.aim.z, -s.world.deskHalfExtent.y, s.world.deskHalfExtent.y);
    // Set at every step, so the aim follows a changed desk height.
    s.aim.y = s.world.deskHeight;
    // Limits come after all input is added. With at least 10 degrees of tilt and 3 units of
    // distance the device stays about 0.52 or more above the desk.
    s.pitch = Mathf::Clamp(s.pitch, 10.0f, 89.0f);
    s.distance = Mathf::Clamp(s.distance, 3.0f, 60.0f);
    const Quaternion orbit = Quaternion::Euler(s.pitch, s.yaw, 0.0f);
    // Backing off from the aim along the view direction keeps the aim in the centre of the view.
    s.position = s.aim - orbit * Vector3::forward * s.distance;
    s.rotation = orbit;
}

Vector3 ARSimulation::aimPoint() {
    return S().aimSet ? S().aim : S().world.pictureCenter;
}

void ARSimulation::Reset() {
    // Assigns into the same object, so references from world() and faults() stay valid and read
    // the defaults.
    S() = SimState{};
}

namespace {

struct NamedFault {
    std::string_view name;
    void (*inject)(ARFaults&);
};

// The one list behind InjectFault and FaultNames, in the order shown to callers. The first four
// rows write the same field, so the last one injected wins. Flags without a row, such as
// trackerStartFails, are set through faults().
constexpr NamedFault kNamedFaults[] = {
    {"init-error", [](ARFaults& f) { f.initError = ARInitError::Error; }},
    {"device-not-supported", [](ARFaults& f) { f.initError = ARInitError::DeviceNotSupported; }},
    {"no-camera-access", [](ARFaults& f) { f.initError = ARInitError::NoCameraAccess; }},
    {"external-device", [](ARFaults& f) { f.initError = ARInitError::ExternalDeviceNotDetected; }},
    {"no-surfaces", [](ARFaults& f) { f.noSurfaceSupport = true; }},
    // Continuous and one-shot focus; normal focus is what a refusing camera falls back to.
    {"no-focus",
     [](ARFaults& f) {
         // The enum value is the array index, so a new focus mode also needs a larger
         // focusRefused.
         f.focusRefused[static_cast<size_t>(FocusMode::TriggerAuto)] = true;
         f.focusRefused[static_cast<size_t>(FocusMode::ContinuousAuto)] = true;
     }},
    {"no-torch", [](ARFaults& f) { f.torchRefused = true; }},
    // The camera does not come up facing the player.
    {"no-camera-restart", [](ARFaults& f) { f.cameraInitFailsFront = true; }},
    {"no-anchor", [](ARFaults& f) { f.anchorFails = true; }},
};

}  // namespace

// Names must match exactly. Calls add up: a fault stays on until Reset or a write through
// faults().
bool ARSimulation::InjectFault(std::string_view name) {
    for (const NamedFault& f : kNamedFaults) {
        if (f.name != name) continue;
        f.inject(S().faults);
        return true;
    }
    return false;
}

const std::vector<std::string_view>& ARSimulation::FaultNames() {
    // Built at the first call; the views point at string literals, so they stay valid for the
    // whole run.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const NamedFault& f : kNamedFaults) out.push_back(f.name);
        return out;
    }();
    return names;
}

}  // namespace Qent
