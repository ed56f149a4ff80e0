#pragma once
// The AR layer of the main scene: the AR camera with its session and settings, the user-defined target
// builder and its target template, the surface finder, the content root the board hangs on, the AR
// canvas (enter, place and mode buttons, help panel, hints, options menu) and the error pop-up.
namespace Qent {
class Camera;
class Transform;
}  // namespace Qent

namespace QentGame {

class PlayerController;
class XARController;

// Call while building "MainScene", after the board exists (`play` may be null).(`play` may be null). `board`
// is the board's root (it moves under the content root on placement; the round's play root when null);
// `arCamera` defaults to the main camera.
XARController* AddARController(PlayerController* play, Qent::Transform* board,
                               Qent::Camera* arCamera = nullptr);

}  // namespace QentGame
