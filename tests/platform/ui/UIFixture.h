/*
 * Gives each UI test its own engine and canvas, since the test framework builds a new fixture
 * object for every test. Elements hang below the canvas root, and input goes straight to the event
 * system as one pointer frame per call, without running the engine.
 */
#pragma once
// An engine with one overlay canvas on the headless screen, and helpers to build elements and press the
// pointer.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIPlatform.h"
#include "platform/ui/UISystem.h"

namespace QentTest {

class UITest : public ::testing::Test {
public:
    // Declared before the canvas pointer and built first, so the engine exists when the
    // constructor body installs the UI on it. Preferences are not saved on exit, which keeps a
    // test run from writing them.
    Qent::Engine engine{[] {
        Qent::EngineOptions o;
        o.fixedDt = 0.1f;
        o.savePrefsOnExit = false;
        return o;
    }()};
    Qent::Canvas* canvas = nullptr;

    UITest() {
        Qent::UISystem::Install(engine);
        canvas = MakeCanvas("Canvas");
    }

    Qent::Canvas* MakeCanvas(const char* name, int order = 0) {
        auto* c = Qent::GameObject::CreateUI(name)->AddComponent<Qent::Canvas>();
        c->sortingOrder = order;
        // No engine frame runs here, so the canvas is refreshed by hand once its order is set.
        c->Refresh();
        return c;
    }
    static Qent::RectTransform* RT(Qent::GameObject* go) {
        // The cast is unchecked: the object must have been made with CreateUI, or the result is
        // not a RectTransform.
        return static_cast<Qent::RectTransform*>(go->transform());
    }
    Qent::RectTransform* Root(Qent::Canvas* c = nullptr) { return (c ? c : canvas)->rectTransform(); }

    // A centred element with an image, `size` canvas units at `pos` from its parent's centre.
    Qent::Image* Box(const char* name, Qent::Vector2 pos, Qent::Vector2 size,
                     Qent::Transform* parent = nullptr) {
        Qent::GameObject* go = Qent::GameObject::CreateUI(name, parent ? parent : Root());
        RT(go)->SetSizeDelta(size);
        RT(go)->SetAnchoredPosition(pos);
        return go->AddComponent<Qent::Image>();
    }

    // Screen pixel of a canvas point given from the canvas centre.
    Qent::Vector2 Screen(Qent::Vector2 canvasPoint) const {
        // On a 2048 x 1536 screen the factor is 2, so (100, -50) becomes (1224, 668).
        float s = canvas->scaleFactor();
        return Qent::Vector2(Qent::UIPlatform::screenWidth() * 0.5f + canvasPoint.x * s,
                             Qent::UIPlatform::screenHeight() * 0.5f + canvasPoint.y * s);
    }

    static void Press(Qent::Vector2 at) {
        Qent::PointerFrame f;
        f.position = at;
        // The first frame of a press is both down and held; Drag sends held alone, and Release
        // sends only up.
        f.down = f.held = true;
        Qent::EventSystem::Process(f);
    }
    static void Drag(Qent::Vector2 at) {
        Qent::PointerFrame f;
        f.position = at;
        f.held = true;
        Qent::EventSystem::Process(f);
    }
    static void Release(Qent::Vector2 at) {
        Qent::PointerFrame f;
        f.position = at;
        f.up = true;
        Qent::EventSystem::Process(f);
    }
    static void Tap(Qent::Vector2 at) {
        // Two separate frames at the same point, so the press is handled before the release
        // arrives.
        Press(at);
        Release(at);
    }
    static void Type(std::string s) {
        // Only the text is filled in; position and buttons keep the frame's defaults.
        Qent::PointerFrame f;
        f.typed = std::move(s);
        Qent::EventSystem::Process(f);
    }
};

}  // namespace QentTest
