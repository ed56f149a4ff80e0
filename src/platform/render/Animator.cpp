/*
 * Plays named states of a controller by letting each state's motion fill a pose and writing that
 * pose to the bones below this transform. The Update frame hook runs EvaluateAll, which calls
 * Evaluate on the listed animators; that advances time through Sample, blends during a fade and
 * ends in Apply. Play and CrossFade only change what is playing, so the bones move at the next
 * Evaluate. Rest poses recorded in rest_ during sampling decide which bones Apply touches.
 */
#include "platform/render/Animator.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Qent {

void Animator::Install(Engine& engine) {
    engine.AddFrameHook(FramePhase::Update, [] { EvaluateAll(Time::deltaTime()); });
}

void Animator::OnEnable() {
    listed_.Join(this);
}

void Animator::OnDisable() {
    listed_.Leave();
}

void Animator::EvaluateAll(float dt) {
    LiveList<Animator>::Of().ForEach([dt](Animator& a) {
        if (a.isActiveAndEnabled()) a.Evaluate(dt);
    });
}

const AnimatorState* Animator::Find(std::string_view state) const {
    return runtimeAnimatorController ? runtimeAnimatorController->FindState(state) : nullptr;
}

bool Animator::HasState(std::string_view state) const {
    return Find(state) != nullptr;
}

// Turns the normalized time into seconds: 0.5 in a state of length 2 starts at 1. An unknown state
// leaves current_ as it was.
bool Animator::Enter(std::string_view state, float normalizedTime) {
    const AnimatorState* s = Find(state);
    if (!s) {
        LogWarning("Animator: no state named \"" + std::string(state) + "\" on " + name);
        return false;
    }
    current_ = Playing{s->name, normalizedTime * s->length};
    return true;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    if (Enter(state, normalizedTime)) fading_ = false;
}

void Animator::CrossFade(std::string_view state, float duration, float normalizedTime) {
    // With no duration or nothing to fade from, this is a plain Play. It also keeps fadeDuration_
    // above zero for the division in transitionWeight.
    if (duration <= 0.0f || current_.state.empty()) {
        Play(state, normalizedTime);
        return;
    }
    // Saved before Enter overwrites it. If Enter fails, a fade already running goes on untouched;
    // if a fade is interrupted, the new one starts from its target state alone.
    Playing from = current_;
    if (!Enter(state, normalizedTime)) return;
    previous_ = from;
    fading_ = true;
    fadeDuration_ = duration;
    fadeElapsed_ = 0.0f;
}

// Not wrapped for looping states: 5 seconds into a state of length 2 gives 2.5. Zero when no state
// is found or its length is zero.
float Animator::currentNormalizedTime() const {
    const AnimatorState* s = Find(current_.state);
    return s && s->length > 0 ? current_.time / s->length : 0.0f;
}

// Share of the new state: 0.1 seconds into a fade of 0.4 gives 0.25. Without a fade it is 1.
float Animator::transitionWeight() const {
    return fading_ ? std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
}

float Animator::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

int Animator::GetInteger(std::string_view name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

Transform* Animator::Bone(const std::string& path) const {
    auto* root = transform();
    return path.empty() || !root ? root : root->Find(path);
}

// Records the bone's local pose the first time its path is asked for, and returns that record from
// then on. This has to happen before Apply first writes to the bone, or an animated pose would
// become the rest pose. A path without a bone gets a default pose, which is stored as well.
BonePose Animator::RestOf(const std::string& path) {
    auto it = rest_.find(path);
    if (it != rest_.end()) return it->second;
    BonePose pose;
    if (auto* t = Bone(path)) pose = {t->localPosition(), t->localRotation(), t->localScale()};
    rest_.emplace(path, pose);
    return pose;
}

// Advances the given playback and returns its pose without touching bones. An unknown state yields
// a pose with no motion run.
AnimatorPose Animator::Sample(Playing& playing, float dt) {
    AnimatorPose pose([this](const std::string& path) { return RestOf(path); });
    const AnimatorState* s = Find(playing.state);
    if (!s) return pose;
    // Both speeds multiply: dt 0.1 with speed 2 and a state speed of 0.5 gives a step of 0.1.
    const float step = dt * speed * s->speed;
    playing.time += step;
    // A state that doesn't loop holds its last moment; looping time keeps growing, so the motion
    // receives a normalized value above 1.
    if (!s->loop) playing.time = std::min(playing.time, s->length);
    if (s->motion) {
        const float normalized = s->length > 0 ? playing.time / s->length : 0.0f;
        s->motion(pose, MotionContext{*this, playing.time, normalized, step});
    }
    return pose;
}

void Animator::Apply(const AnimatorPose& pose) {
    // Every part some state has moved is posed each frame; a state that leaves a part alone shows it at
    // rest, so switching to it never strands the part where the last state left it.
    for (const auto& [path, rest] : rest_) {
        auto it = pose.bones().find(path);
        const BonePose& bone = it != pose.bones().end() ? it->second : rest;
        if (auto* t = Bone(path)) {
            t->SetLocalPosition(bone.localPosition);
            t->SetLocalRotation(bone.localRotation);
            t->SetLocalScale(bone.localScale);
        }
    }
    if (!applyRootMotion) return;
    auto* t = transform();
    // Root motion is a change per frame, added to the current transform after the bones are set,
    // whereas bone poses replace the old values.
    const Vector3& d = pose.rootDeltaPosition;
    if (d.x != 0.0f || d.y != 0.0f || d.z != 0.0f) t->Translate(d, Space::Self);
    const Quaternion& r = pose.rootDeltaRotation;
    if (r.x != 0.0f || r.y != 0.0f || r.z != 0.0f) t->SetLocalRotation(t->localRotation() * r);
}

void Animator::Evaluate(float dt) {
    if (!runtimeAnimatorController) return;
    if (runtimeAnimatorController != lastController_) {
        lastController_ = runtimeAnimatorController;
        // After a controller change, playback continues if the new one has a state of the same
        // name; otherwise it is reset and the default state starts below.
        if (!Find(current_.state)) {
            current_ = {};
            fading_ = false;
        }
    }
    if (current_.state.empty()) {
        const AnimatorState* s = runtimeAnimatorController->defaultState();
        if (!s) return;
        current_ = Playing{s->name, 0.0f};
    }
    AnimatorPose pose = Sample(current_, dt);
    if (fading_) {
        // Counts plain dt, so the animator's speed changes the motions but not how long the fade
        // lasts.
        fadeElapsed_ += dt;
        // The outgoing state keeps playing during the fade instead of freezing at the moment
        // CrossFade was called.
        AnimatorPose old = Sample(previous_, dt);
        const float w = transitionWeight();
        // Frame steps summed in floats fall a hair short of the duration; that last sliver is not a frame.
        if (w >= 0.9999f) {
            fading_ = false;
        } else {
            pose = AnimatorPose::Blend(old, pose, w);
        }
    }
    Apply(pose);
}

}  // namespace Qent
