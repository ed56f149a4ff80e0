#pragma once
// Names for the numbers of the in-game flow: the states MainController::ChangeState enters and the
// panels it shows. The values are fixed: buttons carry them in their panelState and the main scene
// builds its panels in this order, so a name never changes its number.

namespace QentGame {

// Unscoped with an int base: ChangeState takes the number a button carries, and a name reads as that
// number wherever an int is expected.
enum FlowState : int {
    kStateInRound = -1,           // a round is played: no main state is shown
    kStateReady = 0,              // before a round starts
    kStateResult = 1,             // the result panel
    kStateContinueOffer = 2,      // the five-second continue offer
    kStateCommonOnly3 = 3,        // runs the common steps only
    kStateCommonOnly4 = 4,        // runs the common steps only
    kStateOptions = 5,            // overlay over the remembered state
    kStateLanguages = 6,          // the language list, over the remembered state
    kStateCommonOnly7 = 7,        // runs the common steps only, not remembered
    kStateTwoPlayerMenu = 8,      // quick match or private room
    kStateTwoPlayerRoom = 9,      // typing or creating a room id
    kStateTwoPlayerWaiting = 10,  // the room lobby
};

// Where the round stands (FlowPort::playPhase).
enum RoundPhase : int {
    kRoundOver = -1,    // the round ended (or was left); a new one waits for the start gate
    kRoundIdle = 0,     // no round yet in this scene
    kRoundPlaying = 1,  // a round is played
};

// A button's panelState that closes the open popup instead of entering a state.
inline constexpr int kPanelStateClosePopup = 100;

// Index of each panel in MainController::panels.
namespace Panel {
inline constexpr int kCommon = 0;  // shown by every state but the ready one; never hidden by HidePanels
inline constexpr int kReady = 1;
inline constexpr int kPlay = 2;  // during a round, with the result and with the continue offer
inline constexpr int kContinueOffer = 3;
inline constexpr int kResult = 4;
inline constexpr int kOptions = 5;
inline constexpr int kLanguages = 6;
inline constexpr int kHelp = 7;  // the first-round help text, shown by level play
inline constexpr int kTwoPlayerMenu = 8;
inline constexpr int kTwoPlayerRoom = 9;
inline constexpr int kTwoPlayerWaiting = 10;
inline constexpr int kTwoPlayerPlay = 11;  // shown by level play in two-player rounds
}  // namespace Panel

// ShowBasePanels modes.
inline constexpr int kBasePanelsReady = 0;
inline constexpr int kBasePanelsResult = 1;

}  // namespace QentGame
