#pragma once
// A bare engine with a fixed step, for the AR components that need no scene around them.
#include <gtest/gtest.h>

#include "platform/ar/ARSession.h"
#include "platform/ar/ARSessionBehaviour.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/PlatformRuntime.h"

namespace QentGame::Testing {

class ARUnitTest : public ::testing::Test {
protected:
    Qent::Engine engine{[] {
        Qent::EngineOptions o;
        o.fixedDt = 0.02f;
        o.savePrefsOnExit = false;
        return o;
    }()};
    ARUnitTest() { Qent::PlatformRuntime::Install(engine); }

    // An AR camera whose session starts at the next step.
    Qent::GameObject* StartAR() {
        Qent::GameObject* go = Qent::GameObject::Create("ARCamera");
        go->AddComponent<Qent::Camera>();
        go->AddComponent<Qent::ARSessionBehaviour>();
        engine.Step();
        return go;
    }
    void Frames(int n) { engine.RunFrames(n); }
};

}  // namespace QentGame::Testing
