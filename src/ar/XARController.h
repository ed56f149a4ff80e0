#pragma once
// The play scene's AR controller: turns the camera view on, lets the player choose where the board goes
// and hangs it on what the tracking package tracks. Mode 0 places the board on a user-defined image
// target built from the camera frame; mode 1 places it on the desk found by the surface finder, fixed by a
// plane anchor. Once the board is placed it starts a round.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ar/ARTypes.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Qent {
class ARSessionBehaviour;
class BloomEffect;
class Camera;
class Canvas;
class Image;
class ImageTargetBehaviour;
class PositionalDeviceTracker;
class Sprite;
class StateManager;
class SurfaceFinder;
class SurfaceTracker;
class Text;
class Transform;
}  // namespace Qent

namespace QentGame {

class ARScaledCamera;
class UDTEventHandler;

class XARController : public Qent::Component {
public:
    static inline Qent::Ref<XARController> Instance{nullptr};

    // Scene settings.
    Qent::Ref<Qent::Camera> arCamera{nullptr};
    float fovTarget = -1.0f;
    Qent::Ref<Qent::GameObject> helpPanel{nullptr};
    Qent::Ref<Qent::Text> helpText{nullptr};
    Qent::Ref<Qent::Image> statusImage{nullptr};
    std::array<Qent::Color, 3> statusColors{Qent::Color::red, Qent::Color::yellow, Qent::Color::green};
    Qent::Ref<Qent::Image> modeIcon{nullptr};
    std::array<std::shared_ptr<Qent::Sprite>, 2> modeSprites{};
    Qent::Ref<Qent::GameObject> surfaceHint{nullptr};
    Qent::Ref<Qent::GameObject> placedIndicator{nullptr};
    Qent::Ref<ARScaledCamera> scaledCamera{nullptr};
    std::array<float, 2> modeScales{1.0f, 1.0f};
    Qent::Ref<Qent::GameObject> imageModeControls{nullptr};
    Qent::Ref<UDTEventHandler> udtHandler{nullptr};
    Qent::Ref<Qent::Transform> contentRoot{nullptr};
    Qent::Vector3 boardLocalPosition;
    Qent::Ref<Qent::Transform> board{nullptr};
    Qent::Ref<Qent::GameObject> arControls{nullptr};
    std::vector<Qent::Ref<Qent::GameObject>> hideInAR;
    // What only the AR view shows: backings that keep the ready screen readable over the camera's
    // picture, which the normal view's bright background needs none of.
    std::vector<Qent::Ref<Qent::GameObject>> showInAR;
    // The canvas of the AR controls, help panel and hints, and the panels that cover the AR view (the
    // flow's result, offer, options and the like, the options menu): while one of them is shown the
    // canvas is off, so nothing of the AR view peeks out from under it or takes its clicks.
    Qent::Ref<Qent::Canvas> controlsCanvas{nullptr};
    std::vector<Qent::Ref<Qent::GameObject>> coveringPanels;
    Qent::Vector3 targetChildPosition;
    Qent::Vector3 targetChildRotation;
    Qent::Ref<Qent::SurfaceFinder> planeFinder{nullptr};
    int faceCamera = 0;
    Qent::Vector3 surfaceRotation;

    // Run-time state.
    float fovOriginal = 0.0f;
    float fovAdjusted = 0.0f;
    int callbackState = 0;
    int frameQualityLevel = -1;
    Qent::Ref<Qent::ImageTargetBehaviour> currentTarget{nullptr};
    Qent::Ref<Qent::ImageTargetBehaviour> previousTarget{nullptr};
    int arMode = 0;
    bool surfaceSupported = false;
    Qent::TrackingStatus devicePoseStatus = Qent::TrackingStatus::NoPose;
    Qent::Ref<Qent::GameObject> surfaceAnchor{nullptr};
    int anchorCounter = 0;
    std::optional<Qent::HitTestResult> lastSurfaceHit;
    int lastSurfaceFrame = -1;
    bool boardPlaced = false;
    bool tapPending = false;
    bool arStarted = false;
    Qent::Ref<Qent::BloomEffect> bloom{nullptr};
    // The AR view is on (from EnterAR to LeaveAR).
    bool inAR = false;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Button actions 90, 91 and 92 (with -1).
    void EnterAR();
    void ConfirmPlacement();
    void SwitchMode(int mode);
    // Back to the board's normal framing (its place, scale and the camera as before EnterAR), without
    // reloading the scene; a running round goes on.
    void LeaveAR();

    // Names of the plane anchors this controller makes; DestroyAnchors removes exactly these.
    static constexpr const char* kAnchorPrefix = "MyPlacementAnchor_";
    static bool IsPlacementAnchorName(const std::string& trackableName);
    // The board leaves a target that is about to go (a re-placement in image mode), keeping its pose.
    void ReleaseContentRootFrom(Qent::Transform* going);

    // Surface finder hits.
    void ARSurfaceDetected(const Qent::HitTestResult& hit);
    void ARSurfaceConfrim(const Qent::HitTestResult& hit);
    void PlaceOnSurface(const Qent::HitTestResult* hit);

    // From the user-defined target handler.
    void OnFrameQuality(int quality);

    // Package callbacks.
    void OnARStarted();
    void OnARPaused(bool paused);
    void OnTrackerStarted();
    void OnDevicePoseStatusChanged(Qent::TrackingStatus status);

    void DestroyAnchors();
    void ResetContentRoot();
    void ResetScene();

    // The trackers fetched when AR started (nullptr before, and for trackers the device lacks).
    Qent::PositionalDeviceTracker* devicePoseTracker() const;
    Qent::SurfaceTracker* surfaceTracker() const;
    Qent::StateManager* stateManager() const;

    Qent::Routine HelpRoutine();
    Qent::Routine PlacementRoutine();

private:
    Qent::ARSessionBehaviour* SessionBehaviour() const;
    bool CoveredByAPanel() const;
    void SetStatusColor(int index);
    void SetHelpText(const char* key);
    // The status light and the help line from frameQualityLevel (image mode).
    void ShowFrameQuality();
    void ResetRootLocal();
    // Renderers, colliders and canvases of the board on or off (a lost target switches them off).
    void DrawBoard(bool on);
    void FaceCamera(Qent::Transform* root);
    void StartRoundOnBoard();
    void RegisterCallbacks();
    void UnregisterCallbacks();

    // The board's and the camera's poses before the AR view, restored by LeaveAR.
    struct Framing {
        bool saved = false;
        Qent::Ref<Qent::Transform> boardParent{nullptr};
        Qent::Vector3 boardPosition, boardScale{1, 1, 1};
        Qent::Quaternion boardRotation;
        Qent::Vector3 cameraPosition;
        Qent::Quaternion cameraRotation;
        float cameraFieldOfView = 60.0f;
        bool bloomOn = false;
    };
    void SaveFraming();
    void RestoreFraming();
    void StartPlacement();

    Framing framing_;
    bool modeScalesFitted_ = false;
    Qent::RoutineHandle placementRoutine_{};
    bool trackersFetched_ = false;
    std::array<int, 4> callbackIds_{};
    Qent::RoutineHandle helpRoutine_{};
};

}  // namespace QentGame
