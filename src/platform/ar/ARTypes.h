#pragma once
// Value types of the tracking package: tracking status, camera-frame quality, camera direction, focus
// modes and initialisation error codes. The numbers are part of the package's contract with the game.
#include <string>

#include "platform/core/Math.h"

namespace Qent {

enum class TrackingStatus {
    NoPose = -1,
    Unknown = 0,
    Undefined = 1,
    Detected = 2,
    Tracked = 3,
    ExtendedTracked = 4,
    Limited = 5,
};

enum class FrameQuality { None = -1, Low = 0, Medium = 1, High = 2 };

enum class CameraDirection { Default = 0, Back = 1, Front = 2 };

enum class FocusMode { Normal = 0, TriggerAuto = 1, ContinuousAuto = 2 };

// Initialisation results; 0 is success.
namespace ARInitError {
constexpr int Success = 0;
constexpr int Error = -1;
constexpr int DeviceNotSupported = -2;
constexpr int NoCameraAccess = -3;
constexpr int ExternalDeviceNotDetected = -10;
}  // namespace ARInitError

std::string TrackingStatusName(TrackingStatus s);
std::string FrameQualityName(FrameQuality q);
std::string CameraDirectionName(CameraDirection d);
// "INIT_ERROR", "INIT_NO_CAMERA_ACCESS", ...; empty for codes the package does not define.
std::string InitErrorName(int code);

// Where a hit test met a surface: the point and a rotation whose up is the surface normal.
struct HitTestResult {
    Vector3 position;
    Quaternion rotation = Quaternion::identity;
};

}  // namespace Qent
