#include "platform/ui/UISystem.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GUI.h"
#include "platform/ui/RectTransform.h"

namespace Qent {

void UISystem::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    GameObject::SetUIFactory([] { return std::make_shared<RectTransform>(); });
    Engine::AddCreatedListener([](Engine& e) { Attach(e); });
    if (Engine* e = Engine::Current()) Attach(*e);
}

void UISystem::Attach(Engine& engine) {
    engine.AddFrameHook(FramePhase::Input, [] { AfterInput(); });
    engine.AddFrameHook(FramePhase::BeforeGUI, [] { GUI::BeginFrame(); });
    engine.AddFrameHook(FramePhase::AfterGUI, [] { GUI::EndFrame(); });
    engine.AddFrameHook(FramePhase::Teardown, [] {
        EventSystem::Reset();
        GUI::Reset();
    });
}

void UISystem::AfterInput() {
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) c->Refresh();
    EventSystem::ProcessEngineInput();
}

namespace {
// Registers the factory and hooks before main, so CreateUI makes RectTransforms from the first scene on.
const bool kInstalled = (UISystem::Install(), true);
}  // namespace

}  // namespace Qent
