/*
 * Registers the UI's transform factory and per-frame callbacks with the engine, which from then on
 * drives the canvases, pointer events and GUI pass through those hooks.
 */
#include "platform/ui/UISystem.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GUI.h"
#include "platform/ui/RectTransform.h"

namespace Qent {

void UISystem::Install(Engine& engine) {
    GameObject::SetUIFactory([] { return std::make_shared<RectTransform>(); });
    engine.AddFrameHook(FramePhase::Input, [] { AfterInput(); });
    engine.AddFrameHook(FramePhase::BeforeGUI, [] { GUI::BeginFrame(); });
    engine.AddFrameHook(FramePhase::AfterGUI, [] { GUI::EndFrame(); });
    engine.AddFrameHook(FramePhase::Teardown, [] {
        EventSystem::Reset();
        GUI::Reset();
    });
}

void UISystem::AfterInput() {
    // Canvases are refreshed first so that pointer events meet this frame's layout, not the one
    // from before a screen resize.
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) c->Refresh();
    EventSystem::ProcessEngineInput();
}

}  // namespace Qent
