#pragma once
// The tween package as game code uses it:
//
//     Tween::Move(transform, target, 0.5f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([] { ... });
//     Tween::Kill(transform, /*complete=*/false);
//
// Every shortcut ties the tween to the object it animates, so Kill/Complete/Pause by target find it, and
// the tween ends silently when that object is destroyed. A new tween moves from the next frame on; its
// start value is read then (after its delay), so values set right after creating it still count.
#include <cstdint>
#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/ShakeTween.h"
#include "platform/tween/TweenHandle.h"

namespace Qent {

class Transform;
class RectTransform;
class Graphic;
class Image;
class CanvasGroup;

class Tween {
public:
    // Any property through a getter and a setter (float, Vector2, Vector3, Color, Quaternion).
    template <class T>
    static TweenHandle To(std::function<T()> getter, std::function<void(const T&)> setter, T end,
                          float duration);
    // A plain number from `from` to `to`, handed to onValue every frame.
    static TweenHandle Float(float from, float to, float duration, std::function<void(float)> onValue);

    static TweenHandle Move(Transform* t, const Vector3& end, float duration);
    static TweenHandle LocalMove(Transform* t, const Vector3& end, float duration);
    static TweenHandle LocalMoveX(Transform* t, float end, float duration);
    static TweenHandle LocalMoveY(Transform* t, float end, float duration);
    static TweenHandle LocalMoveZ(Transform* t, float end, float duration);
    static TweenHandle Scale(Transform* t, const Vector3& end, float duration);
    static TweenHandle Scale(Transform* t, float end, float duration);
    // Rotations take the shortest way to the end orientation.
    static TweenHandle Rotate(Transform* t, const Quaternion& end, float duration);
    static TweenHandle Rotate(Transform* t, const Vector3& endEuler, float duration);
    static TweenHandle LocalRotate(Transform* t, const Quaternion& end, float duration);
    static TweenHandle LocalRotate(Transform* t, const Vector3& endEuler, float duration);
    // Turns +z toward a world point (fixed when the tween starts), with `up` as up.
    static TweenHandle LookAt(Transform* t, const Vector3& worldPoint, float duration,
                              const Vector3& up = Vector3::up);
    static TweenHandle LocalJump(Transform* t, const Vector3& end, float power, int count, float duration);
    static TweenHandle ShakePosition(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                                     float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static TweenHandle ShakePosition(Transform* t, float duration, const Vector3& strength, int vibrato = 10,
                                     float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static TweenHandle ShakeScale(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                                  float randomness = 90.0f, bool fadeOut = true);
    static TweenHandle ShakeScale(Transform* t, float duration, const Vector3& strength, int vibrato = 10,
                                  float randomness = 90.0f, bool fadeOut = true);

    static TweenHandle AnchorMove(RectTransform* t, const Vector2& end, float duration);
    static TweenHandle ColorTo(Graphic* g, const Color& end, float duration);
    // Alpha of an image or a text.
    static TweenHandle Fade(Graphic* g, float endAlpha, float duration);
    static TweenHandle Fade(CanvasGroup* g, float endAlpha, float duration);
    static TweenHandle FillAmount(Image* image, float end, float duration);

    // By target. Kill with complete=true first jumps each tween to its end and runs its callback.
    static int Kill(const Object* target, bool complete = false);
    static int Complete(const Object* target);
    static int Pause(const Object* target);
    static int Play(const Object* target);
    static bool IsTweening(const Object* target);
    static void KillAll(bool complete = false);
    static int ActiveCount();

private:
    static TweenHandle Shake(Transform* t, ShakeProperty property, float duration, const ShakeSettings& s);
};

}  // namespace Qent
