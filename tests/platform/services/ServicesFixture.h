#pragma once
// An engine with a fixed step, a fresh data folder and every service stand-in reset; helpers to tap UI
// elements through the engine's input, as a player would.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/runtime/PlatformRuntime.h"
#include "platform/services/Adverts.h"
#include "platform/services/Clipboard.h"
#include "platform/services/GameServices.h"
#include "platform/services/NativePopup.h"
#include "platform/services/Services.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace QentTest {

inline void ResetServices() {
    Qent::Services::ResetForTests();
}

inline Qent::EngineOptions TestOptions() {
    Qent::EngineOptions o;
    o.fixedDt = 0.1f;
    o.savePrefsOnExit = false;
    return o;
}

class ServicesTest : public ::testing::Test {
public:
    std::string dataDir;
    std::unique_ptr<Qent::Engine> engine;

    ServicesTest() {
        char tmpl[] = "/tmp/qent-services-XXXXXX";
        dataDir = mkdtemp(tmpl);
        Qent::Application::ResetForTests();
        Qent::Application::SetDataDirOverride(dataDir);
        ResetServices();
        engine = std::make_unique<Qent::Engine>(TestOptions());
        Qent::PlatformRuntime::Install(*engine);
    }
    ~ServicesTest() override {
        engine.reset();
        ResetServices();
        Qent::Application::ResetForTests();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    void Frames(int n) { engine->RunFrames(n); }

    // The object of that name anywhere below the service canvas (active ones only).
    static Qent::GameObject* Find(const char* name) { return Qent::GameObject::Find(name); }

    static Qent::Vector2 CentreOf(Qent::GameObject* go) {
        Qent::Vector2 c[4];
        go->GetComponent<Qent::Graphic>()->ScreenCorners(c);
        return Qent::Vector2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
    }
    // A press and a release at a screen point, each on its own frame.
    void TapAt(Qent::Vector2 p) {
        Qent::InputFeed::PointerDown(p.x, p.y);
        Frames(1);
        Qent::InputFeed::PointerUp(p.x, p.y);
        Frames(1);
    }
    void Tap(Qent::GameObject* go) {
        ASSERT_NE(go, nullptr);
        TapAt(CentreOf(go));
    }
};

}  // namespace QentTest
