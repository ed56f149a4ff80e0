#pragma once
// An engine stepping a fixed 0.02 s per frame, for tests of render components.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"

namespace RenderTesting {

inline Qent::EngineOptions FixedStep(float dt = 0.02f) {
    Qent::EngineOptions o;
    o.fixedDt = dt;
    return o;
}

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine(FixedStep()) { Qent::Animator::Install(engine); }
    Qent::Engine engine;
};

}  // namespace RenderTesting
