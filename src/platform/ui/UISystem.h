#pragma once
// Wires the UI into the engine: RectTransform as the transform of GameObject::CreateUI, and on every
// engine the frame hooks (canvas layout and pointer events after input; the immediate-mode GUI pass).
namespace Qent {

class Engine;

class UISystem {
public:
    // Safe to call any number of times; it also runs by itself when the UI library is linked in.
    static void Install();
    // Once per frame after input: sizes the canvases to the screen, lays them out, routes the pointer.
    static void AfterInput();

private:
    static void Attach(Engine& engine);
};

}  // namespace Qent
