#pragma once
// The simulated world the package "sees": a desk plane with a printed picture lying on it, and the pose
// of the device camera above it. The pose comes from a script (tests, bots) or from the keyboard on the
// desktop. Refusals of a real device (no surface support, focus or torch refused, camera failures,
// initialisation errors) are injected through faults().
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/ar/ARTypes.h"
#include "platform/core/Math.h"

namespace Qent {

struct ARWorldSettings {
    float deskHeight = 0.0f;
    Vector2 deskHalfExtent{40.0f, 40.0f};  // x and z around the origin; hits outside miss
    Vector3 pictureCenter{0.0f, 0.0f, 0.0f};
    Vector2 pictureSize{10.0f, 7.5f};   // along x and z
    float cameraFieldOfView = 60.0f;    // vertical, degrees
    float cameraAspect = 9.0f / 16.0f;  // width / height of the camera frame
    // Share of the picture that must be in view for the frame quality to be medium / high, and for a
    // target built from it to be tracked.
    float mediumQualityShare = 0.3f;
    float highQualityShare = 0.6f;
    float trackedShare = 0.2f;
    // Noise on the poses of tracked picture targets, as a real tracker's: up to this far off in world
    // units and this many degrees turned, fresh each frame (0 and 0 give the exact pose).
    float trackingJitter = 0.05f;
    float trackingJitterDegrees = 0.5f;
    int recommendedFps = 60;
    int imageWidth = 72;  // the simulated camera image
    int imageHeight = 128;
    bool renderCameraImage = true;
    // The device pose follows the keyboard and mouse on the desktop (see StepInputPose).
    bool poseFromInput = false;
};

struct ARFaults {
    int initError = ARInitError::Success;  // reported instead of starting
    bool noSurfaceSupport = false;         // no surface tracker
    bool noPositionalTracker = false;
    std::array<bool, 3> focusRefused{};  // by FocusMode value
    bool torchRefused = false;           // a front camera refuses the torch anyway
    bool cameraInitFails = false;
    bool cameraInitFailsFront = false;
    bool cameraStartFails = false;
    bool trackerStartFails = false;  // the object tracker refuses to start
    bool anchorFails = false;
};

class ARSimulation {
public:
    static ARWorldSettings& world();
    static ARFaults& faults();

    static void SetDevicePose(const Vector3& position, const Quaternion& rotation);
    // Puts the device at `position` looking at `target`.
    static void LookFrom(const Vector3& position, const Vector3& target);
    static Vector3 devicePosition();
    static Quaternion deviceRotation();

    // How much of the picture (0..1) the running camera sees from the current pose.
    static float PictureShareInView();
    // Ray from the device through a point of its view (0..1 from the bottom-left).
    static Ray ViewRay(const Vector2& viewport);
    // Where a ray meets the desk, if it does.
    static std::optional<HitTestResult> RaycastDesk(const Ray& ray);
    // Picture coordinates (0..1 along x and z) of a desk point, if it lies on the picture.
    static std::optional<Vector2> PictureUV(const Vector3& deskPoint);

    // Keyboard and mouse pose on the desktop, called by the tracking step: the device orbits an aim
    // point on the desk (arrows turn and tilt, Q/E or the wheel move closer and farther) and the aim
    // point slides over the desk (W/A/S/D, or dragging with the right button).
    static void StepInputPose(float dt);
    static Vector3 aimPoint();

    // Back to the default world, pose and no faults (a new engine does this).
    static void Reset();

    // The refusals a player can ask for by name (`qentgame --ar-fault NAME`): the four initialisation
    // codes, then the refusals of a working device. False for a name not in the list.
    static bool InjectFault(std::string_view name);
    static const std::vector<std::string_view>& FaultNames();
};

}  // namespace Qent
