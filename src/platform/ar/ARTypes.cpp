/*
 * Turns status, quality, direction and initialisation codes into fixed text labels. The three enum
 * functions fall back to the decimal number for a value outside their enum, while InitErrorName
 * answers with an empty string, so its callers have to handle that case themselves.
 */
#include "platform/ar/ARTypes.h"

namespace Qent {

std::string TrackingStatusName(TrackingStatus s) {
    switch (s) {
        case TrackingStatus::NoPose:
            return "NO_POSE";
        case TrackingStatus::Unknown:
            return "UNKNOWN";
        case TrackingStatus::Undefined:
            return "UNDEFINED";
        case TrackingStatus::Detected:
            return "DETECTED";
        case TrackingStatus::Tracked:
            return "TRACKED";
        case TrackingStatus::ExtendedTracked:
            return "EXTENDED_TRACKED";
        case TrackingStatus::Limited:
            return "LIMITED";
    }
    // Reached by a number cast to the enum without a matching enumerator: 7 gives "7". Leaving out
    // a default case lets compilers warn when a new enumerator has no label.
    return std::to_string(static_cast<int>(s));
}

std::string FrameQualityName(FrameQuality q) {
    switch (q) {
        case FrameQuality::None:
            return "FRAME_QUALITY_NONE";
        case FrameQuality::Low:
            return "FRAME_QUALITY_LOW";
        case FrameQuality::Medium:
            return "FRAME_QUALITY_MEDIUM";
        case FrameQuality::High:
            return "FRAME_QUALITY_HIGH";
    }
    return std::to_string(static_cast<int>(q));
}

std::string CameraDirectionName(CameraDirection d) {
    switch (d) {
        case CameraDirection::Default:
            return "CAMERA_DEFAULT";
        case CameraDirection::Back:
            return "CAMERA_BACK";
        case CameraDirection::Front:
            return "CAMERA_FRONT";
    }
    return std::to_string(static_cast<int>(d));
}

std::string InitErrorName(int code) {
    switch (code) {
        case ARInitError::Error:
            return "INIT_ERROR";
        case ARInitError::DeviceNotSupported:
            return "INIT_DEVICE_NOT_SUPPORTED";
        case ARInitError::NoCameraAccess:
            return "INIT_NO_CAMERA_ACCESS";
        case ARInitError::ExternalDeviceNotDetected:
            return "INIT_EXTERNAL_DEVICE_NOT_DETECTED";
        // Success lands here too, so an empty result does not tell 0 from an unknown code; compare
        // the code itself for that.
        default:
            return {};
    }
}

}  // namespace Qent
