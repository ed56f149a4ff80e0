#pragma once
// What the rooms below the flow (gameplay, net, ar) may see of it. The in-game flow controller sits
// on top of them and implements this port; they reach it only through here, so an arrow never runs
// from a room back up to the flow. A round reads and writes the gate (playPhase, startEnabled,
// state) and asks for panels and states by the numbers of FlowNames.h; the flow decides what the
// player sees.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "shell/FlowNames.h"

namespace QentGame {

class FlowPort : public Qent::Component {
public:
    // The live flow controller of the main scene; empty in the other scenes.
    static inline Qent::Ref<FlowPort> Instance{nullptr};
    struct RunState {
        // Reward points waiting to be paid as coins (10 points a coin) at the next state change.
        float pendingReward = 0.0f;
    };
    static RunState run;

    // The round gate.
    RoundPhase playPhase = kRoundIdle;
    int startEnabled = 1;        // 1 when a new round may start
    FlowState state = kStateReady;  // last main state entered (the overlays are not remembered)

    // Scene settings the round's end reads: when the continue offer is made.
    bool continueNeedsSecondStick = true;
    int continueAfterWorld = -1;

    virtual void ChangeState(int s) = 0;
    virtual void ShowPanel(int index) = 0;
    virtual void HidePanel(int index) = 0;
    // Hides panels 1 to the last; panel 0 keeps its state.
    virtual void HidePanels() = 0;
    // Closes an overlay back to the panels of the flow's state (or of the running round).
    virtual void ClosePopup() = 0;
};

// When a button's click sounds.
enum ClickSound : int {
    kClickOtherAfter = -1,  // the other click, after the action
    kClickSilent = 0,
    kClickFirst = 1,  // the click, before the action
    kClickAfter = 2,  // the click, after the action
};

// The settings a scene gives a button, which the selection scenes fill in for the cells they build;
// the button dispatcher of the flow derives from it and does the click.
class FlowButton : public Qent::Component {
public:
    int panelState = -1;  // in "MainScene", 0 or more: the in-game state to enter
    int actionId = 0;
    int actionArg = 0;
    ClickSound soundMode = kClickFirst;
    int targetScene = 0;
};

inline FlowPort::RunState FlowPort::run;

}  // namespace QentGame
