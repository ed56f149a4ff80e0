#pragma once
// The board-scale slider's hold on board taps: while its panel is open, taps on the board do not
// start pours. The level play reads boardInput only.
#include "platform/engine/Component.h"

namespace QentGame {

class PlayerGameManager : public Qent::Component {
public:
    int boardInput = 1;  // pours start on a tap only while this is above 0
    bool holdBoardInput = true;

    // 0 toggles; any other value is taken as is.
    void SetBoardInput(int value) { boardInput = value != 0 ? value : -boardInput; }
};

}  // namespace QentGame
