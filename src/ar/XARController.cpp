/*
 * Runs the AR view from entry to exit: it starts the session, places the board on a desk surface
 * (mode 1) or a picture target (mode 0), starts the round there and later restores the normal
 * scene. EnterAR saves the framing and starts HelpRoutine, which waits for OnARStarted before
 * choosing a mode. Surface hits and taps meet in LateUpdate, picture presses go through
 * UDTEventHandler, and both paths end in PlacementRoutine. The board hangs below contentRoot,
 * which must leave an anchor or target before that object is destroyed.
 */
#include "ar/XARController.h"

#include "ar/ARScaledCamera.h"
#include "ar/ARTargetShake.h"
#include "ar/DefaultTrackableEventHandler.h"
#include "ar/MenuAnimator.h"
#include "ar/UDTEventHandler.h"
#include "gameplay/PlayerController.h"
#include "gameplay/PlayerGameManager.h"
#include "platform/ar/ARCameraDevice.h"
#include "platform/ar/ARSession.h"
#include "platform/ar/ARSessionBehaviour.h"
#include "platform/ar/AnchorBehaviour.h"
#include "platform/ar/ImageTargetBehaviour.h"
#include "platform/ar/ObjectTracker.h"
#include "platform/ar/PositionalDeviceTracker.h"
#include "platform/ar/StateManager.h"
#include "platform/ar/SurfaceFinder.h"
#include "platform/ar/SurfaceTracker.h"
#include "platform/ar/Trackable.h"
#include "platform/ar/TrackerManager.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/BloomEffect.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/FlowPort.h"
#include "shell/GlobalGameHelper.h"
#include "shell/I18N.h"

namespace QentGame {

using namespace Qent;

namespace {

// An empty reference is skipped, so scene objects handed to this helper are optional.
void SetShown(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}

GameObject* ObjectOf(const Ref<SurfaceFinder>& f) {
    return f ? f->gameObject() : nullptr;
}

// ExtendedTracked counts as found: the board stays drawn while the target's pose is still known,
// even with the picture itself out of view.
bool IsFound(TrackingStatus s) {
    return s == TrackingStatus::Detected || s == TrackingStatus::Tracked ||
           s == TrackingStatus::ExtendedTracked;
}

std::string VectorText(const Vector3& v) {
    return Format("({0:F1}, {1:F1}, {2:F1})", v.x, v.y, v.z);
}

}  // namespace

// Session and plane finder stay off until EnterAR. The field of view is read before and after the
// screen adjustment, because OnARStarted needs the ratio of the two to fit the board scales.
void XARController::Awake() {
    Instance = Ref<XARController>(this);
    if (ARSessionBehaviour* b = SessionBehaviour()) b->SetEnabled(false);
    if (GameObject* f = ObjectOf(planeFinder)) f->SetActive(false);
    Camera* main = Camera::main();
    fovOriginal = main ? main->fieldOfView : 0.0f;
    // A fovTarget of -1 or less leaves the camera alone, a positive one is blended towards, and
    // anything from just above -1 up to 0 takes the plain screen scaling.
    if (fovTarget > -1.0f && main) {
        if (fovTarget > 0.0f)
            GlobalGameHelper::BlendCameraForAspect(main->fieldOfView, fovTarget, true);
        else
            GlobalGameHelper::ScaleCameraForScreen(main->fieldOfView, true);
    }
    fovAdjusted = main ? main->fieldOfView : 0.0f;
    if (Camera* cam = arCamera.Get()) bloom = Ref<BloomEffect>(cam->GetComponent<BloomEffect>());
}

void XARController::Start() {
    // The scene sets the AR camera after the controller is made.
    if (!bloom)
        if (Camera* cam = arCamera.Get()) bloom = Ref<BloomEffect>(cam->GetComponent<BloomEffect>());
}

// The session on the AR camera wins; the search through the scene is the fallback for a camera
// that is unset or carries none.
ARSessionBehaviour* XARController::SessionBehaviour() const {
    if (Camera* cam = arCamera.Get())
        if (auto* b = cam->GetComponent<ARSessionBehaviour>()) return b;
    return FindObjectOfType<ARSessionBehaviour>(true);
}

// This getter and the two below return null until OnARStarted or OnTrackerStarted has set
// trackersFetched_. They ask the manager each time instead of keeping a pointer, so callers must
// test every result.
PositionalDeviceTracker* XARController::devicePoseTracker() const {
    return trackersFetched_ ? TrackerManager::Instance().GetPositionalDeviceTracker() : nullptr;
}
SurfaceTracker* XARController::surfaceTracker() const {
    return trackersFetched_ ? TrackerManager::Instance().GetSurfaceTracker() : nullptr;
}
StateManager* XARController::stateManager() const {
    return trackersFetched_ ? TrackerManager::Instance().GetStateManager() : nullptr;
}

void XARController::RegisterCallbacks() {
    // Each handler holds a Ref and tests it before the call, so an event that comes after the
    // controller is gone does nothing. The ids are stored in the order in which
    // UnregisterCallbacks removes them.
    Ref<XARController> self(this);
    callbackIds_[0] = ARSession::onStarted().Add([self] {
        if (self) self->OnARStarted();
    });
    callbackIds_[1] = ARSession::onPaused().Add([self](bool p) {
        if (self) self->OnARPaused(p);
    });
    callbackIds_[2] = ARSession::onTrackerStarted().Add([self] {
        if (self) self->OnTrackerStarted();
    });
    callbackIds_[3] = ARSession::onDevicePoseStatusChanged().Add([self](TrackingStatus s) {
        if (self) self->OnDevicePoseStatusChanged(s);
    });
}

void XARController::UnregisterCallbacks() {
    if (callbackState == 0) return;
    ARSession::onStarted().Remove(callbackIds_[0]);
    ARSession::onPaused().Remove(callbackIds_[1]);
    ARSession::onTrackerStarted().Remove(callbackIds_[2]);
    ARSession::onDevicePoseStatusChanged().Remove(callbackIds_[3]);
}

void XARController::EnterAR() {
    if (BloomEffect* b = bloom.Get()) {
        Log("has bloom");
        b->SetEnabled(false);
    }
    // Saved only when coming from outside: a second EnterAR while already in AR would otherwise
    // store the AR pose as the one to return to. It must also run before ResetContentRoot moves
    // the board.
    if (!inAR) SaveFraming();
    // Zero means the callbacks were never registered. Later entries find -1 and only switch the
    // session back on, so each handler is registered once.
    if (callbackState == 0) {
        callbackState = -1;
        frameQualityLevel = -1;
        if (ARSessionBehaviour* b = SessionBehaviour()) b->SetEnabled(true);
        if (GameObject* f = ObjectOf(planeFinder)) f->SetActive(true);
        RegisterCallbacks();
    } else if (ARSessionBehaviour* b = SessionBehaviour(); b && !b->enabled()) {
        // Back after LeaveAR: the camera view comes on again; the callbacks are still registered.
        b->SetEnabled(true);
    }
    inAR = true;
    // On a first entry the session has not started yet, and OnARStarted sets the flag instead. On
    // a return that event may not come again, so it is set here.
    if (arStarted)
        if (PlayerController* play = PlayerController::Instance.Get()) play->arFlag = true;
    if (FlowPort* flow = FlowPort::Instance.Get()) flow->HidePanels();
    ResetContentRoot();
    SetShown(arControls, true);
    for (const auto& o : hideInAR) SetShown(o, false);
    for (const auto& o : showInAR) SetShown(o, true);
    // The board stays hidden until PlacementRoutine has a place for it.
    if (board) board->gameObject()->SetActive(false);
    // Remembers the target of an earlier visit, so that PlacementRoutine waits for a new one and
    // does not put the board on the old one.
    previousTarget = currentTarget;
    StopRoutine(helpRoutine_);
    helpRoutine_ = StartRoutine(HelpRoutine());
}

// Brings root and board to a known pose whatever carried them before. LeaveAR takes the board off
// the root but leaves the root where it hangs, so the next entry has to detach it here.
void XARController::ResetContentRoot() {
    Transform* root = contentRoot.Get();
    if (root == nullptr) return;
    root->SetParent(nullptr);
    root->SetPosition(Vector3::zero);
    root->SetRotation(Quaternion::identity);
    root->SetLocalScale(Vector3::one);
    if (Transform* b = board.Get()) {
        b->SetParent(root, true);
        b->SetRotation(Quaternion::identity);
        // The board keeps its own scale; the mode scales size the root above it.
        b->SetLocalScale(framing_.saved ? framing_.boardScale : b->localScale());
        b->SetLocalPosition(boardLocalPosition);
    }
    // A target lost while it carried the board left it undrawn; the board is off every target now.
    DrawBoard(true);
}

void XARController::DrawBoard(bool on) {
    if (Transform* b = board.Get()) DefaultTrackableEventHandler::SetDrawnBelow(*b, on);
}

// Waits for the session before choosing a mode, since surfaceSupported is only known after
// OnARStarted. A round still being played is marked as over, because the board is about to move.
Routine XARController::HelpRoutine() {
    while (!arStarted) co_await NextFrame{};
    co_await NextFrame{};
    FlowPort* flow = FlowPort::Instance.Get();
    if (flow && flow->playPhase == kRoundPlaying) {
        flow->playPhase = kRoundOver;
        flow->startEnabled = 1;
    }
    SetShown(helpPanel, true);
    devicePoseStatus = TrackingStatus::NoPose;
    SwitchMode(1);
    co_await NextFrame{};
    if (GameObject* panel = helpPanel.Get()) {
        if (auto* group = panel->GetComponent<CanvasGroup>()) {
            Tween::Kill(group, false);
            Tween::Fade(group, 1.0f, 0.5f).SetDelay(1.0f);
        }
    }
}

// Mode 1 is the desk surface, 0 the picture, and -1 toggles. Without surface support every request
// for 1 ends as 0, so toggling from 0 stays at 0.
void XARController::SwitchMode(int mode) {
    if (mode == -1) mode = arMode == 0 ? 1 : 0;
    if (mode == 1 && !surfaceSupported) mode = 0;
    arMode = mode;
    if (mode == 1) {
        // An anchor from an earlier placement calls for a tracker reset. The surface tracker stops
        // first and starts last, so it does not run without the device tracker, the same order
        // OnARStarted keeps.
        if (surfaceAnchor) {
            Log("ResetTrackers() called.");
            SurfaceTracker* surface = surfaceTracker();
            PositionalDeviceTracker* device = devicePoseTracker();
            if (surface) surface->Stop();
            if (device) device->Stop();
            if (device) device->Start();
            if (surface) surface->Start();
        }
        // Clearing this lets LateUpdate look for a surface again and PlaceOnSurface accept a new
        // hit.
        boardPlaced = false;
        SetStatusColor(0);
        SetShown(imageModeControls, false);
        SetShown(surfaceHint, true);
        if (GameObject* f = ObjectOf(planeFinder)) f->SetActive(true);
    } else {
        SetShown(imageModeControls, true);
        SetShown(surfaceHint, false);
        if (GameObject* f = ObjectOf(planeFinder)) f->SetActive(false);
        // The light and the line last spoke of the desk; they speak of the picture again.
        ShowFrameQuality();
    }
    if (Image* icon = modeIcon.Get()) icon->sprite = modeSprites[arMode == 1 ? 1 : 0];
}

void XARController::OnARStarted() {
    Log("OnARStarted() called.");
    trackersFetched_ = true;
    PositionalDeviceTracker* device = devicePoseTracker();
    SurfaceTracker* surface = surfaceTracker();
    if (device && surface) {
        // The surface tracker is started only once the device tracker reports itself active;
        // support is recorded as soon as both exist.
        if (!device->isActive()) device->Start();
        if (device->isActive() && !surface->isActive()) surface->Start();
        surfaceSupported = true;
    } else {
        if (!device)
            Log("PositionalDeviceTracker does not exist; surface placement is not supported on this device.");
        if (!surface)
            Log("SurfaceTracker does not exist; surface placement is not supported on this device.");
        surfaceSupported = false;
    }
    if (ARCameraDevice::Instance().SetFocusMode(FocusMode::ContinuousAuto)) Log("set focus mode.");
    // A missing or zero field of view would turn the scales into infinities; the ratio is 1 then.
    const float ratio = fovAdjusted > 0.0f && fovOriginal > 0.0f ? fovOriginal / fovAdjusted : 1.0f;
    // Once: a second start (after a pause, say) must not shrink or grow the board again.
    if (!modeScalesFitted_) {
        // With a field of view of 60 before the adjustment and 75 after it, the ratio is 0.8 and a
        // scale of 10 becomes 8.
        modeScales[0] *= ratio;
        modeScales[1] *= ratio;
        modeScalesFitted_ = true;
    }
    if (PlayerController* play = PlayerController::Instance.Get()) play->arFlag = true;
    // Set last, as it releases HelpRoutine, which relies on surfaceSupported and the fitted scales
    // being ready.
    arStarted = true;
}

void XARController::OnTrackerStarted() {
    Log("OnTrackerStarted() called.");
    trackersFetched_ = true;
    PositionalDeviceTracker* device = devicePoseTracker();
    SurfaceTracker* surface = surfaceTracker();
    if (!device || !surface) return;
    if (!device->isActive()) device->Start();
    Log(std::string("PositionalDeviceTracker is active: ") + (device->isActive() ? "True" : "False"));
    Log(std::string("SurfaceTracker is active: ") + (surface->isActive() ? "True" : "False"));
}

void XARController::OnDevicePoseStatusChanged(TrackingStatus status) {
    devicePoseStatus = status;
    Log("OnDevicePoseStatusChanged(" + TrackingStatusName(status) + ")");
}

void XARController::OnARPaused(bool paused) {
    Log(std::string("OnARPaused() called: ") + (paused ? "True" : "False"));
    if (paused) ResetScene();
}

void XARController::ResetScene() {
    Log("ResetScene() called.");
}

// The index is clamped to the three colours: -1, no quality reported yet, shows colour 0, and
// anything above 2 shows colour 2.
void XARController::SetStatusColor(int index) {
    if (Image* img = statusImage.Get())
        img->color = statusColors[static_cast<size_t>(Mathf::Clamp(index, 0, 2))];
}

void XARController::SetHelpText(const char* key) {
    if (Text* t = helpText.Get()) t->text = I18N::TranslateOrKey(key);
}

// Takes the FrameQuality value as an int. Levels 1 and 2 are kept and everything else becomes 0,
// which ConfirmPlacement treats as not ready.
void XARController::OnFrameQuality(int quality) {
    // Recorded in both modes: the builder reports only changes, so a level skipped in surface mode
    // would still be read by the place button after switching to the picture.
    frameQualityLevel = quality == 1 ? 1 : quality == 2 ? 2 : 0;
    // In surface mode the light and the line speak of the desk (see LateUpdate).
    if (arMode == 0) ShowFrameQuality();
}

void XARController::ShowFrameQuality() {
    SetStatusColor(frameQualityLevel);  // none (-1) shows as searching
    if (GlobalGameHelper::Instance && PlayerController::Instance)
        SetHelpText(frameQualityLevel > 0 ? "^ar_help_0_finded" : "^ar_help_0_find");
}

// Only records the hit and its frame number. LateUpdate decides what to do with it, so this has to
// be called earlier in the same frame.
void XARController::ARSurfaceDetected(const HitTestResult& hit) {
    lastSurfaceFrame = Time::frameCount();
    lastSurfaceHit = hit;
}

void XARController::ARSurfaceConfrim(const HitTestResult& hit) {
    PlaceOnSurface(&hit);
}

bool XARController::CoveredByAPanel() const {
    // A panel under an inactive parent does not count, even if it is switched on itself. Empty
    // entries are skipped.
    for (const auto& panel : coveringPanels)
        if (panel && panel->activeInHierarchy()) return true;
    return false;
}

void XARController::LateUpdate() {
    if (Canvas* c = controlsCanvas.Get()) {
        // The controls are hidden only in AR and only while a panel covers them; outside AR the
        // canvas stays enabled.
        const bool shown = !inAR || !CoveredByAPanel();
        if (c->enabled() != shown) c->SetEnabled(shown);
    }
    if (inAR && arMode == 1 && !boardPlaced) {
        // A hit counts only in the frame that reported it: one from frame 500 is stale in frame
        // 501, and the hint comes back. The board therefore never lands on a surface that is no
        // longer seen.
        if (lastSurfaceFrame == Time::frameCount()) {
            if (tapPending) {
                Log("tapped");
                PlaceOnSurface(lastSurfaceHit ? &*lastSurfaceHit : nullptr);
            } else {
                SetShown(surfaceHint, false);
                SetStatusColor(2);
                SetHelpText("^ar_help_0_finded");
            }
        } else {
            SetShown(surfaceHint, true);
            SetStatusColor(0);
            SetHelpText("^ar_help_1_find");
        }
    }
    // Cleared every frame, used or not, so a tap made while no surface was seen does not place the
    // board when one turns up later.
    tapPending = false;
}

// In surface mode the press is only noted, and LateUpdate pairs it with a hit. In picture mode it
// needs a usable frame; the target is then built asynchronously, and the placement started here
// waits for it.
void XARController::ConfirmPlacement() {
    if (arMode == 1) {
        tapPending = true;
    } else if (frameQualityLevel > 0) {
        SetShown(helpPanel, false);
        if (UDTEventHandler* h = udtHandler.Get()) h->BuildNewTarget();
        StartPlacement();
    }
}

void XARController::PlaceOnSurface(const HitTestResult* hit) {
    if (hit == nullptr || boardPlaced) return;
    Log("draw find Surface");
    // Set before the work starts to shut out further hits, and taken back if no anchor can be
    // made, so that LateUpdate resumes the search.
    boardPlaced = true;
    // The old anchor goes before the new one is made, leaving at most one of the controller's own.
    // This also detaches the content root, which would otherwise be destroyed along with it.
    DestroyAnchors();
    SetShown(helpPanel, false);
    if (surfaceSupported) {
        // The number makes each anchor's trackable name differ from the last, while the prefix
        // lets DestroyAnchors recognise it.
        anchorCounter += 1;
        PositionalDeviceTracker* device = devicePoseTracker();
        AnchorBehaviour* anchor =
            device ? device->CreatePlaneAnchor(kAnchorPrefix + std::to_string(anchorCounter), *hit) : nullptr;
        if (anchor == nullptr) {
            boardPlaced = false;
            return;
        }
        surfaceAnchor = Ref<GameObject>(anchor->gameObject());
        anchor->gameObject()->name = "SurfaceAnchor";
    }
    if (GameObject* f = ObjectOf(planeFinder)) f->SetActive(false);
    StartPlacement();
}

void XARController::StartPlacement() {
    // One placement at a time: a newer press or tap replaces one still waiting.
    StopRoutine(placementRoutine_);
    placementRoutine_ = StartRoutine(PlacementRoutine());
}

bool XARController::IsPlacementAnchorName(const std::string& trackableName) {
    // A search from the end limited to position 0 can match only at the very start, so a name with
    // the prefix further in is not accepted.
    return trackableName.rfind(kAnchorPrefix, 0) == 0;
}

void XARController::DestroyAnchors() {
    StateManager* sm = stateManager();
    if (sm == nullptr) return;
    std::string report = "Destroying: ";
    bool destroyed = false;
    for (TrackableBehaviour* b : sm->GetActiveTrackableBehaviours()) {
        Trackable* t = b->trackable();
        if (t == nullptr) continue;
        Log(b->gameObject()->name);
        Log(t->name());
        Log(std::to_string(t->id()));
        Log(t->kind() == TrackableKind::Anchor ? "Anchor" : "ImageTarget");
        if (dynamic_cast<AnchorBehaviour*>(b) == nullptr) continue;
        // The root is taken off before the name test, so it leaves the hierarchy ahead of any
        // destruction below.
        if (Transform* root = contentRoot.Get()) root->SetParent(nullptr);
        // The anchor objects are renamed when made; the trackable keeps the name it was made with,
        // which is what marks the controller's own anchors.
        if (!IsPlacementAnchorName(t->name())) continue;
        const std::string& objectName = b->gameObject()->name;
        report += "\nGObj Name: " + objectName + "\nTrackable Name: " + t->name() +
                  "\nTrackable ID: " + std::to_string(t->id()) +
                  "\nPosition: " + VectorText(b->transform()->position());
        sm->DestroyTrackableBehavioursForTrackable(t, true);
        sm->ReassociateTrackables();
        destroyed = true;
    }
    if (destroyed) Log(report);
}

// Puts the root exactly on its new parent. It must follow SetParent, as the values are relative to
// that parent.
void XARController::ResetRootLocal() {
    if (Transform* root = contentRoot.Get()) {
        root->SetLocalPosition(Vector3::zero);
        root->SetLocalScale(Vector3::one);
        root->SetLocalEulerAngles(Vector3::zero);
    }
}

void XARController::FaceCamera(Transform* root) {
    if (root == nullptr || !arCamera) return;
    const Vector3 d = arCamera->transform()->position() - root->position();
    // Height is dropped so the board turns but does not tilt: a camera offset of (1, 1.5, 2) gives
    // the direction (1, 0, 2). With the camera almost straight above, no direction is left and the
    // rotation stays as it is.
    const Vector3 flat(d.x, 0.0f, d.z);
    if (flat.sqrMagnitude() > 1e-8f) root->SetRotation(Quaternion::LookRotation(flat));
}

// Hangs the content root on the anchor or target, sizes the view and starts the round. Each wait
// lets other code run, so anchor, root and target are checked after the waits and not before.
Routine XARController::PlacementRoutine() {
    if (BloomEffect* b = bloom.Get()) b->SetEnabled(true);
    co_await EndOfFrame{};
    if (board) board->gameObject()->SetActive(true);
    Log("armode " + std::to_string(arMode));
    Transform* cameraTransform = arCamera ? arCamera->transform() : nullptr;
    if (arMode == 1) {
        Transform* root = contentRoot.Get();
        if (!surfaceAnchor || root == nullptr) {
            // The anchor went away (a tracker reset) before the board reached it.
            LogWarning("XARController: no surface anchor to place the board on");
            boardPlaced = false;
            co_return;
        }
        root->SetParent(surfaceAnchor->transform(), false);
        ResetRootLocal();
        if (ARScaledCamera* sc = scaledCamera.Get()) {
            // The root keeps scale one; the size of the board in this mode is given to the scaled
            // camera instead.
            sc->scale = modeScales[1];
            sc->Attach(cameraTransform, root);
        }
        if (faceCamera == 1) FaceCamera(root);
        // Applied after FaceCamera, which sets the whole rotation and would wipe them out. The
        // turns are about the root's own axes, x first. X turns about left, so 30 here equals -30
        // about right.
        if (surfaceRotation.x != 0) root->Rotate(Vector3::left * surfaceRotation.x, Space::Self);
        if (surfaceRotation.y != 0) root->Rotate(Vector3::up * surfaceRotation.y, Space::Self);
        if (surfaceRotation.z != 0) root->Rotate(Vector3::forward * surfaceRotation.z, Space::Self);
        // The anchor stays where it was made; a picture target lost earlier may have left the board
        // undrawn.
        DrawBoard(true);
        co_await NextFrame{};
    } else {
        int failedChecks = 0;
        while (!currentTarget || currentTarget == previousTarget) {
            // The first 100 failed checks each wait one frame; the 101st gives up and reloads the
            // main scene, so a build that yields no target cannot leave the player waiting for
            // good.
            if (++failedChecks >= 101) {
                SceneManager::LoadScene("MainScene");
                co_return;
            }
            co_await NextFrame{};
        }
        Transform* target = currentTarget->transform();
        // The board goes on the target's first child, whose pose is set below, or on the target
        // itself if it has none.
        Transform* child = target->childCount() > 0 ? target->GetChild(0) : target;
        if (Transform* root = contentRoot.Get()) {
            root->SetParent(child, false);
            ResetRootLocal();
        }
        if (ARScaledCamera* sc = scaledCamera.Get()) {
            sc->scale = modeScales[0];
            sc->Attach(cameraTransform, target);
        }
        child->SetLocalPosition(targetChildPosition);
        child->SetLocalEulerAngles(targetChildRotation);
        // The new target has already said whether it is seen; the board it now carries follows that.
        DrawBoard(IsFound(currentTarget->currentStatus()));
        if (UDTEventHandler* h = udtHandler.Get())
            if (ObjectTracker* tracker = h->objectTracker()) tracker->PersistExtendedTracking(true);
        co_await NextFrame{};
    }
    // Runs once the board has its final parent, because the round's placement point is read from
    // the play root's world position.
    StartRoundOnBoard();
    co_await Seconds{0.5f};
    // The target is tested again, since it may have been replaced or destroyed during the half
    // second.
    if (arMode == 0 && currentTarget)
        if (auto* shake = currentTarget->GetComponent<ARTargetShake>()) shake->smoothing = true;
    SetShown(placedIndicator, true);
}

void XARController::StartRoundOnBoard() {
    if (FlowPort* flow = FlowPort::Instance.Get()) {
        flow->playPhase = kRoundOver;
        flow->startEnabled = 1;
    }
    PlayerController* play = PlayerController::Instance.Get();
    if (play == nullptr) return;
    if (play->playRoot) play->placementPoint = play->playRoot->transform()->position();
    play->StartRound();
}

// Board values are local to its parent, which is saved with them; the camera's are in world space.
// RestoreFraming has to use the same spaces.
void XARController::SaveFraming() {
    framing_.saved = true;
    framing_.bloomOn = bloom && bloom->enabled();
    if (Transform* b = board.Get()) {
        framing_.boardParent = Ref<Transform>(b->parent());
        framing_.boardPosition = b->localPosition();
        framing_.boardRotation = b->localRotation();
        framing_.boardScale = b->localScale();
    }
    if (Camera* cam = arCamera.Get()) {
        framing_.cameraPosition = cam->transform()->position();
        framing_.cameraRotation = cam->transform()->rotation();
        framing_.cameraFieldOfView = cam->fieldOfView;
    }
}

void XARController::RestoreFraming() {
    if (Transform* b = board.Get()) {
        // The parent comes first, since the local position, rotation and scale that follow are
        // relative to it.
        b->SetParent(framing_.boardParent.Get(), false);
        b->SetLocalPosition(framing_.boardPosition);
        b->SetLocalRotation(framing_.boardRotation);
        b->SetLocalScale(framing_.boardScale);
        b->gameObject()->SetActive(true);
    }
    // A target lost just before leaving left the board undrawn.
    DrawBoard(true);
    if (Camera* cam = arCamera.Get()) {
        cam->transform()->SetPosition(framing_.cameraPosition);
        cam->transform()->SetRotation(framing_.cameraRotation);
        cam->fieldOfView = framing_.cameraFieldOfView;
    }
}

void XARController::LeaveAR() {
    // A second call changes nothing, so the saved framing is not applied again over a board that
    // has moved since.
    if (!inAR) return;
    inAR = false;
    // Both routines stop before the framing is restored; a placement still waiting would otherwise
    // hang the board on a target after the view has closed.
    StopRoutine(helpRoutine_);
    StopRoutine(placementRoutine_);
    tapPending = false;
    if (ARSessionBehaviour* b = SessionBehaviour()) b->SetEnabled(false);
    if (GameObject* f = ObjectOf(planeFinder)) f->SetActive(false);
    SetShown(arControls, false);
    SetShown(helpPanel, false);
    SetShown(surfaceHint, false);
    SetShown(placedIndicator, false);
    for (const auto& o : hideInAR) SetShown(o, true);
    for (const auto& o : showInAR) SetShown(o, false);
    if (MenuAnimator* menu = FindObjectOfType<MenuAnimator>(true)) menu->Hide();
    if (currentTarget)
        if (auto* shake = currentTarget->GetComponent<ARTargetShake>()) shake->smoothing = false;
    RestoreFraming();
    if (PlayerController* play = PlayerController::Instance.Get()) {
        play->arFlag = false;
        // An open scale slider would hold the board's taps back for good once its panel is out of sight.
        if (PlayerGameManager* slider = play->gameManager.Get(); slider && slider->boardInput < 0)
            slider->CloseSlider();
        // Read after RestoreFraming, so the point is the play root's place in the normal scene and
        // no longer the one on the anchor.
        if (play->playRoot) play->placementPoint = play->playRoot->transform()->position();
    }
    if (BloomEffect* b = bloom.Get()) b->SetEnabled(framing_.bloomOn);
    // The view hid the flow's panels; the screen it opened from comes back (the ready panel, the
    // result, or the running round's panels), or the player would face a board with no way on.
    if (FlowPort* flow = FlowPort::Instance.Get()) flow->ClosePopup();
}

void XARController::ReleaseContentRootFrom(Transform* going) {
    Transform* root = contentRoot.Get();
    if (root == nullptr || going == nullptr) return;
    // The whole chain of parents is searched, because the root usually hangs on a child of the
    // target and not on the target itself. If the given transform is not among them, nothing
    // changes.
    for (Transform* t = root->parent(); t != nullptr; t = t->parent()) {
        if (t != going) continue;
        root->SetParent(nullptr, true);
        return;
    }
}

void XARController::OnDestroy() {
    Log("OnDestroy() called.");
    UnregisterCallbacks();
    // Scenery kept across loads (the star field) must not stay hidden in the next scene; the rest
    // goes with this one.
    if (inAR)
        for (const auto& o : hideInAR)
            if (o && !IsDestroyed(o.Get()) && o->sceneName() == "DontDestroyOnLoad") o->SetActive(true);
    // Awake of a newer controller may already have taken over Instance, so it is cleared only
    // while it still points here.
    if (Instance.Get() == this) Instance = Ref<XARController>(nullptr);
}

}  // namespace QentGame
