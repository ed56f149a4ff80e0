#pragma once
// Puts the platform subsystems into an engine, one after the other, right after the engine is made and
// before its first scene. Every program and every test that runs the game makes its engine and then
// calls Install; nothing joins an engine by itself.
//
// Hooks that share a phase run in the order installed, so this list is the frame's order within a phase:
//   1. audio     (AudioSource)  input phase: sources move on by the frame's step
//   2. services  (ServicePump)  update phase: answers that are due; teardown: pending answers and the
//                               services' run state end
//   3. ui        (UISystem)     input phase: canvas layout and pointer events, after audio; immediate-mode
//                               GUI around the GUI pass; teardown: event system and GUI state
//   4. ar        (ARSession)    AR phase: one tracking step; teardown: package back to a fresh state
//   5. animation (Animator)     update phase: animators pose their objects, after the service answers
//   6. tweens    (TweenManager) tween phase: every tween advances; teardown: tweens forgotten
// So the input phase runs audio then ui, the update phase services then animation, and teardown
// services, ui, ar, tweens.
namespace Qent {

class Engine;

class PlatformRuntime {
public:
    static void Install(Engine& engine);
};

}  // namespace Qent
