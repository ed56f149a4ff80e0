#pragma once
// Wires the UI into the engine: RectTransform as the transform of GameObject::CreateUI, and the frame
// hooks (canvas layout and pointer events after input; the immediate-mode GUI pass; reset at teardown).
namespace Qent {

class Engine;

class UISystem {
public:
    // Once per engine, before its first scene: CreateUI makes RectTransforms from then on.
    static void Install(Engine& engine);
    // Once per frame after input: sizes the canvases to the screen, lays them out, routes the pointer.
    static void AfterInput();
};

}  // namespace Qent
