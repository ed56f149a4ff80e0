#pragma once
// A fresh engine stepping exactly 0.1 s a frame, so tween timing can be checked frame by frame.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/PlatformRuntime.h"
#include "platform/tween/Tween.h"

namespace QentTest {

class TweenTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.1f;
    Qent::Engine engine{[] {
        Qent::EngineOptions o;
        o.fixedDt = kDt;
        o.savePrefsOnExit = false;
        return o;
    }()};
    TweenTest() { Qent::PlatformRuntime::Install(engine); }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    Qent::Transform* MakeObject(const char* name = "obj") {
        return Qent::GameObject::Create(name)->transform();
    }
};

}  // namespace QentTest
