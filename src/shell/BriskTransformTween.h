#pragma once
// Straight-line motion of the object's own transform towards target values, on five channels that
// run independently: world position, world angles, local scale, local position, local angles.
// Each frame a channel covers (frame time / time left) of what is left, so it lands exactly on the
// target when its time runs out.
#include <array>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace QentGame {

class BriskTransformTween : public Qent::Component {
public:
    enum Channel {
        kWorldPosition = 0,
        kWorldAngles = 1,
        kLocalScale = 2,
        kLocalPosition = 3,
        kLocalAngles = 4
    };
    static constexpr int kChannelCount = 5;

    Qent::Ref<Qent::Transform> target{nullptr};  // set when the scene starts
    // An angle target at least this far (degrees) from the current angle is moved by 360 towards it.
    float angleWrapLimit = 250.0f;
    std::array<float, kChannelCount> remaining{};
    std::array<Qent::Vector3, kChannelCount> targets{};
    std::array<bool, kChannelCount> active{};

    void Start() override;
    void Update() override;

    void MoveTo(const Qent::Vector3& value, float seconds) { TweenTo(kWorldPosition, value, seconds); }
    void RotateTo(const Qent::Vector3& value, float seconds) { TweenTo(kWorldAngles, value, seconds); }
    void ScaleTo(const Qent::Vector3& value, float seconds) { TweenTo(kLocalScale, value, seconds); }
    void LocalMoveTo(const Qent::Vector3& value, float seconds) { TweenTo(kLocalPosition, value, seconds); }
    void LocalRotateTo(const Qent::Vector3& value, float seconds) { TweenTo(kLocalAngles, value, seconds); }
    // Time adds up: a second call on a running channel gets what was left plus its own seconds.
    void TweenTo(int channel, const Qent::Vector3& value, float seconds);
    // Every running channel lands on its target on the next frame.
    void CompleteAll();

    // Runs the channels by an explicit frame time (Update passes the engine's).
    void Step(float frameTime);

private:
    Qent::Vector3 Read(int channel) const;
    void Write(int channel, const Qent::Vector3& value);
};

}  // namespace QentGame
