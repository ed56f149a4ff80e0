#pragma once
// An engine with a fixed step and an AR camera whose session behaviour starts the package.
#include <gtest/gtest.h>

#include "platform/ar/ARSession.h"
#include "platform/ar/ARSessionBehaviour.h"
#include "platform/ar/ARSimulation.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace QentTest {

struct ARFixture {
    Qent::Engine engine{[] {
        Qent::EngineOptions o;
        o.fixedDt = 0.02f;
        o.savePrefsOnExit = false;
        return o;
    }()};
    ARFixture() { Qent::ARSession::Install(engine); }

    Qent::ARSessionBehaviour* MakeARCamera(bool enabled = true) {
        Qent::GameObject* go = Qent::GameObject::Create("ARCamera");
        go->AddComponent<Qent::Camera>();
        auto* b = go->AddComponent<Qent::ARSessionBehaviour>();
        b->SetEnabled(enabled);
        return b;
    }
    // Starts the package and runs its first step.
    Qent::ARSessionBehaviour* StartAR() {
        auto* b = MakeARCamera();
        engine.Step();
        return b;
    }
    // Poses used across the tests: the whole picture in view, half of it, and none of it.
    static void LookAtWholePicture() { Qent::ARSimulation::LookFrom({0, 30, -0.01f}, {0, 0, 0}); }
    static void LookAtHalfPicture() { Qent::ARSimulation::LookFrom({0, 8, -0.01f}, {0, 0, 0}); }
    static void LookAway() { Qent::ARSimulation::LookFrom({0, 10, -10}, {0, 10, -30}); }
    static void LookAtSky() { Qent::ARSimulation::LookFrom({0, 10, -10}, {0, 30, -10.01f}); }
};

}  // namespace QentTest
