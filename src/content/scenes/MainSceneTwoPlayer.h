#pragma once
// The main scene's two-player parts: the transport and the two-player component, the two-player screen
// (search and lobby views), the name, port and room-id fields of the room panel, the room's texts on the
// waiting panel and the ranking and result banner of the round panel.
namespace QentGame {

class MainController;
class PlayerController;

// Call after the panels are built.
void BuildMainSceneTwoPlayer(MainController& flow, PlayerController& play);

}  // namespace QentGame
