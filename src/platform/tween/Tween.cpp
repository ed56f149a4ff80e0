/*
 * Builds tweens for game code and hands them to the shared TweenManager, which returns the handle
 * for the caller. Most shortcuts supply only a getter and a setter to Property, which wraps them
 * in a guarded object reference and passes them to Launch. Jumps and shakes use their own tween
 * classes, while Float and LookAt build a ValueTween directly because their start or end is set in
 * a special way. The calls that act on running tweens go straight to the manager.
 */
#include "platform/tween/Tween.h"

#include <memory>

#include "platform/engine/Transform.h"
#include "platform/tween/JumpTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Qent {
namespace {

// Negative and NaN durations both become 0. TweenCore treats 0 as a tween that lands at once when
// its delay is over, so it never divides by such a duration.
float Max0(float d) {
    return d > 0.0f ? d : 0.0f;
}

// Shared last step for getter and setter tweens. Duration and target are set before Add, so the
// manager receives a complete tween. A null target leaves the tween untied to any object.
template <class T>
TweenHandle Launch(Object* target, std::function<T()> getter, std::function<void(const T&)> setter, T end,
                   float duration) {
    auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end);
    tween->duration = Max0(duration);
    if (target) tween->SetTarget(target);
    return TweenManager::Instance().Add(std::move(tween));
}

// A property of an engine object. The accessors hold a handle, never the raw pointer: the tween may
// outlive the object by a frame.
template <class T, class O, class Get, class Set>
TweenHandle Property(O* object, Get get, Set set, T end, float duration) {
    Ref<O> ref(object);
    return Launch<T>(
        object,
        [ref, get]() -> T {
            // Without an object there is nothing to read, so the getter falls back to a default
            // value and the setter below does nothing.
            O* o = ref.Get();
            return o ? T(get(*o)) : T{};
        },
        [ref, set](const T& v) {
            if (O* o = ref.Get()) set(*o, v);
        },
        end, duration);
}

// Each shake gets a seed of its own, so two shakes with equal settings still move differently. The
// counter starts afresh with the process, so the same order of calls gives the same shakes: the
// first seed is 0x5EED + 1.
uint64_t NextShakeSeed() {
    static uint64_t counter = 0;
    return 0x5EEDull + ++counter;
}

}  // namespace

// No target is set here, so TweenCore counts the tween as alive regardless of any object, and a
// lookup by object does not match it. Whatever the two functions capture must therefore outlive
// the tween, or the tween must be stopped first.
template <class T>
TweenHandle Tween::To(std::function<T()> getter, std::function<void(const T&)> setter, T end,
                      float duration) {
    return Launch<T>(nullptr, std::move(getter), std::move(setter), end, duration);
}

// The template body lives in this source file, so other files can link only against the types
// instantiated here. Supporting another type needs another line in this list.
template TweenHandle Tween::To<float>(std::function<float()>, std::function<void(const float&)>, float,
                                      float);
template TweenHandle Tween::To<Vector2>(std::function<Vector2()>, std::function<void(const Vector2&)>,
                                        Vector2, float);
template TweenHandle Tween::To<Vector3>(std::function<Vector3()>, std::function<void(const Vector3&)>,
                                        Vector3, float);
template TweenHandle Tween::To<Color>(std::function<Color()>, std::function<void(const Color&)>, Color,
                                      float);
template TweenHandle Tween::To<Quaternion>(std::function<Quaternion()>,
                                           std::function<void(const Quaternion&)>, Quaternion, float);

// There is no property to read, so the getter is null and SetFrom supplies the start value before
// the tween is added. An empty onValue is allowed: the tween still runs its time and can report
// completion. Like To, it has no target.
TweenHandle Tween::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    auto tween = std::make_shared<ValueTween<float>>(
        nullptr,
        [fn = std::move(onValue)](const float& v) {
            if (fn) fn(v);
        },
        to);
    tween->SetFrom(from);
    tween->duration = Max0(duration);
    return TweenManager::Instance().Add(std::move(tween));
}

// Works on the world position, whereas LocalMove below works relative to the parent.
TweenHandle Tween::Move(Transform* t, const Vector3& end, float duration) {
    return Property<Vector3>(
        t, [](Transform& o) { return o.position(); },
        [](Transform& o, const Vector3& v) { o.SetPosition(v); }, end, duration);
}

TweenHandle Tween::LocalMove(Transform* t, const Vector3& end, float duration) {
    return Property<Vector3>(
        t, [](Transform& o) { return o.localPosition(); },
        [](Transform& o, const Vector3& v) { o.SetLocalPosition(v); }, end, duration);
}

// One axis of the local position; the other two stay free for other tweens or code.
static TweenHandle LocalMoveAxis(Transform* t, int axis, float end, float duration) {
    return Property<float>(
        t, [axis](Transform& o) { return o.localPosition()[axis]; },
        [axis](Transform& o, const float& v) {
            // The vector is read again at each write, so what others wrote to the remaining axes
            // since the last frame is kept.
            Vector3 p = o.localPosition();
            p[axis] = v;
            o.SetLocalPosition(p);
        },
        end, duration);
}

// The second argument is the index into the vector: 0 for x, 1 for y, 2 for z.
TweenHandle Tween::LocalMoveX(Transform* t, float end, float duration) {
    return LocalMoveAxis(t, 0, end, duration);
}
TweenHandle Tween::LocalMoveY(Transform* t, float end, float duration) {
    return LocalMoveAxis(t, 1, end, duration);
}
TweenHandle Tween::LocalMoveZ(Transform* t, float end, float duration) {
    return LocalMoveAxis(t, 2, end, duration);
}

TweenHandle Tween::Scale(Transform* t, const Vector3& end, float duration) {
    return Property<Vector3>(
        t, [](Transform& o) { return o.localScale(); },
        [](Transform& o, const Vector3& v) { o.SetLocalScale(v); }, end, duration);
}

TweenHandle Tween::Scale(Transform* t, float end, float duration) {
    return Scale(t, Vector3(end, end, end), duration);
}

TweenHandle Tween::Rotate(Transform* t, const Quaternion& end, float duration) {
    return Property<Quaternion>(
        t, [](Transform& o) { return o.rotation(); },
        [](Transform& o, const Quaternion& v) { o.SetRotation(v); }, end, duration);
}

// Converting to a quaternion drops whole turns: 370 degrees about one axis is the same orientation
// as 10, so this cannot be used to spin an object around several times.
TweenHandle Tween::Rotate(Transform* t, const Vector3& endEuler, float duration) {
    return Rotate(t, Quaternion::Euler(endEuler), duration);
}

TweenHandle Tween::LocalRotate(Transform* t, const Quaternion& end, float duration) {
    return Property<Quaternion>(
        t, [](Transform& o) { return o.localRotation(); },
        [](Transform& o, const Quaternion& v) { o.SetLocalRotation(v); }, end, duration);
}

TweenHandle Tween::LocalRotate(Transform* t, const Vector3& endEuler, float duration) {
    return LocalRotate(t, Quaternion::Euler(endEuler), duration);
}

// Built by hand instead of through Property because the end rotation is not known yet; it comes
// from the end provider. Each function captures the guarded reference, and the point and the up
// vector are copied, so the caller's arguments need not live on.
TweenHandle Tween::LookAt(Transform* t, const Vector3& worldPoint, float duration, const Vector3& up) {
    Ref<Transform> ref(t);
    auto tween = std::make_shared<ValueTween<Quaternion>>(
        [ref]() {
            Transform* o = ref.Get();
            return o ? o->rotation() : Quaternion::identity;
        },
        [ref](const Quaternion& v) {
            if (Transform* o = ref.Get()) o->SetRotation(v);
        },
        Quaternion::identity);
    // Where to look depends on where the object stands when the tween starts.
    tween->SetEndProvider([ref, worldPoint, up]() {
        Transform* o = ref.Get();
        if (!o) return Quaternion::identity;
        Vector3 dir = worldPoint - o->position();
        // An object within about a millionth of a unit of the point has no usable direction to it,
        // so it keeps its current rotation.
        return dir.sqrMagnitude() > 1e-12f ? Quaternion::LookRotation(dir, up) : o->rotation();
    });
    tween->duration = Max0(duration);
    tween->SetTarget(t);
    return TweenManager::Instance().Add(std::move(tween));
}

// The JumpTween constructor sets the target itself, so no SetTarget call is needed here. It also
// raises a count below 1 to 1.
TweenHandle Tween::LocalJump(Transform* t, const Vector3& end, float power, int count, float duration) {
    auto tween = std::make_shared<JumpTween>(t, end, power, count);
    tween->duration = Max0(duration);
    return TweenManager::Instance().Add(std::move(tween));
}

// Common end of all the shake shortcuts. The duration must be set before the tween starts, since
// ShakeTween derives the number of direction changes from it.
TweenHandle Tween::Shake(Transform* t, ShakeProperty property, float duration, const ShakeSettings& s) {
    auto tween = std::make_shared<ShakeTween>(t, property, s, NextShakeSeed());
    tween->duration = Max0(duration);
    return TweenManager::Instance().Add(std::move(tween));
}

// One strength is spread over all three axes; pass a vector with zeros to keep an axis still.
TweenHandle Tween::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                                 bool snapping, bool fadeOut) {
    return ShakePosition(t, duration, Vector3(strength, strength, strength), vibrato, randomness, snapping,
                         fadeOut);
}

TweenHandle Tween::ShakePosition(Transform* t, float duration, const Vector3& strength, int vibrato,
                                 float randomness, bool snapping, bool fadeOut) {
    // The settings are filled by position, so this must follow the field order of ShakeSettings.
    // Swapping the two flags there would still compile but exchange their meaning.
    return Shake(t, ShakeProperty::LocalPosition, duration,
                 ShakeSettings{strength, vibrato, randomness, snapping, fadeOut});
}

TweenHandle Tween::ShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness,
                              bool fadeOut) {
    return ShakeScale(t, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}

TweenHandle Tween::ShakeScale(Transform* t, float duration, const Vector3& strength, int vibrato,
                              float randomness, bool fadeOut) {
    // Snapping stays off for scale: rounding to whole numbers would make a size near 1 jump
    // between whole sizes instead of trembling.
    return Shake(t, ShakeProperty::LocalScale, duration,
                 ShakeSettings{strength, vibrato, randomness, false, fadeOut});
}

TweenHandle Tween::AnchorMove(RectTransform* t, const Vector2& end, float duration) {
    return Property<Vector2>(
        t, [](RectTransform& o) { return o.anchoredPosition(); },
        [](RectTransform& o, const Vector2& v) { o.SetAnchoredPosition(v); }, end, duration);
}

// Writes all four channels, alpha included. Run together with Fade on the same graphic, the two
// overwrite each other's alpha, and the later write in a frame wins.
TweenHandle Tween::ColorTo(Graphic* g, const Color& end, float duration) {
    return Property<Color>(
        g, [](Graphic& o) { return o.color; }, [](Graphic& o, const Color& v) { o.color = v; }, end,
        duration);
}

// Touches alpha alone, so the other channels can be changed meanwhile without being overwritten.
TweenHandle Tween::Fade(Graphic* g, float endAlpha, float duration) {
    return Property<float>(
        g, [](Graphic& o) { return o.color.a; }, [](Graphic& o, const float& v) { o.color.a = v; }, endAlpha,
        duration);
}

TweenHandle Tween::Fade(CanvasGroup* g, float endAlpha, float duration) {
    return Property<float>(
        g, [](CanvasGroup& o) { return o.alpha; }, [](CanvasGroup& o, const float& v) { o.alpha = v; },
        endAlpha, duration);
}

TweenHandle Tween::FillAmount(Image* image, float end, float duration) {
    return Property<float>(
        image, [](Image& o) { return o.fillAmount; }, [](Image& o, const float& v) { o.fillAmount = v; }, end,
        duration);
}

// This and the calls below keep no state of their own. TweenCore compares targets by instance ID,
// so the object passed must be the very one the tween was tied to: a tween on a Graphic is not
// matched by passing its Transform.
int Tween::Kill(const Object* target, bool complete) {
    return TweenManager::Instance().Kill(target, complete);
}
int Tween::Complete(const Object* target) {
    return TweenManager::Instance().Complete(target);
}
int Tween::Pause(const Object* target) {
    return TweenManager::Instance().Pause(target);
}
int Tween::Play(const Object* target) {
    return TweenManager::Instance().Play(target);
}
bool Tween::IsTweening(const Object* target) {
    return TweenManager::Instance().IsTweening(target);
}
// Takes no target, unlike the calls above.
void Tween::KillAll(bool complete) {
    TweenManager::Instance().KillAll(complete);
}
int Tween::ActiveCount() {
    return TweenManager::Instance().ActiveCount();
}

}  // namespace Qent
