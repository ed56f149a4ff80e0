#pragma once
// The board-scale slider of the AR view: one button opens and closes a panel whose slider sets the
// scaled AR camera's scale within a range around the current placement mode's board scale. While the
// panel is open, taps on the board are held back (the level play reads boardInput only).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Qent {
class Slider;
}

namespace QentGame {

class ARScaledCamera;
class XARController;

class PlayerGameManager : public Qent::Component {
public:
    // Scene settings.
    Qent::Ref<XARController> arController{nullptr};
    Qent::Ref<Qent::GameObject> sliderPanel{nullptr};
    Qent::Ref<Qent::Slider> slider{nullptr};
    std::vector<Qent::Ref<Qent::GameObject>> modeObjects;  // entries may be empty
    bool holdBoardInput = true;

    // Run-time state.
    int sliderMode = 0;  // 0: the slider edits the board scale; other modes only move the slider
    float sliderMin = 0.0f;
    float sliderMax = 1.0f;
    float sliderValue = 0.0f;
    Qent::Ref<ARScaledCamera> scaledCamera{nullptr};
    int boardInput = 1;  // pours start on a tap only while this is above 0

    void Start() override;

    // The scale button.
    void SliderARScaledClick();
    // The slider's value-changed handler; position runs from 0 to 1.
    void SliderUpdater(float position);
    void OpenSlider(int mode, float value, float min, float max);
    float CloseSlider();

    // 0 toggles; any other value is taken as is.
    void SetBoardInput(int value) { boardInput = value != 0 ? value : -boardInput; }
};

}  // namespace QentGame
