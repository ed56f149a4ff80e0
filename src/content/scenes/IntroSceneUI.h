#pragma once
// The intro screen's interface: the title, the play button, the buttons of the other scenes
// (hidden until those scenes are in the game), the links and the about button.
namespace QentGame {

void BuildIntroSceneUI();

}  // namespace QentGame
