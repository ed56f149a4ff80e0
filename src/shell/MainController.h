#pragma once
// The main scene's in-game flow: the phase variables the round reads and writes, the panel list,
// and ChangeState, the one entry point for what the player sees around the board. This is the
// part the round needs; the result, continue-offer and language screens build on it.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace QentGame {

class MainController : public Qent::Component {
public:
    static inline Qent::Ref<MainController> Instance{nullptr};
    // Reward points waiting to be paid as coins (10 points a coin) at the next state change.
    static inline float pendingReward = 0.0f;

    int playPhase = 0;     // 1 while a round is played, -1 once it ended
    int startEnabled = 1;  // 1 when a new round may start
    int state = 0;         // last main state entered (overlays 5, 6, 7 are not remembered)
    std::vector<Qent::Ref<Qent::GameObject>> panels;
    bool continueNeedsSecondStick = true;
    int continueAfterWorld = -1;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ChangeState(int s);
    void ShowPanel(int index);
    void HidePanel(int index);
    // Hides panels 1 to the last; panel 0 keeps its state.
    void HidePanels();
    void ShowBasePanels(int mode);
    void EnableStart() { startEnabled = 1; }
    // Pays whole coins out of pendingReward; returns how many.
    static int PayPendingReward();
    static void ApplyBackgroundColor(int index, float seconds);
};

}  // namespace QentGame
