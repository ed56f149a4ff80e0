/*
 * Switches the panels around the board and keeps the phase variables in step with them.
 * ChangeState hides panels 1 and up, pays the waiting reward, shows the new state's panels and
 * only then records the state. One live instance is registered, and a second copy destroys its own
 * object on waking.
 */
#include "shell/MainController.h"

#include "platform/engine/Transform.h"
#include "shell/GlobalHelper.h"

namespace QentGame {

void MainController::Awake() {
    MainController* live = Instance.Get();
    if (live && live != this && !Qent::IsDestroyed(live)) {
        Qent::DestroyImmediate(gameObject());
        return;
    }
    Instance = Qent::Ref<MainController>(this);
}

void MainController::Start() {
    for (auto& panel : panels) {
        if (panel) panel->transform()->SetLocalScale(Qent::Vector3(1, 1, 1));
    }
    ChangeState(0);
}

void MainController::Update() {
    if (!Instance) Instance = Qent::Ref<MainController>(this);
}

void MainController::OnDestroy() {
    // Only the registered copy clears the reference, so a duplicate's removal leaves the live one
    // in place.
    if (Instance.Get() == this) Instance = Qent::Ref<MainController>(nullptr);
}

void MainController::ShowPanel(int index) {
    // An index outside the list or an empty entry is ignored, so callers may name panels a scene
    // does not have.
    if (index >= 0 && index < static_cast<int>(panels.size()) && panels[index]) panels[index]->SetActive(true);
}

void MainController::HidePanel(int index) {
    if (index >= 0 && index < static_cast<int>(panels.size()) && panels[index]) panels[index]->SetActive(false);
}

void MainController::HidePanels() {
    for (int i = 1; i < static_cast<int>(panels.size()); ++i) HidePanel(i);
}

void MainController::ShowBasePanels(int mode) {
    if (mode == 0) {
        HidePanel(0);
        ShowPanel(1);
    } else if (mode == 1) {
        ShowPanel(0);
        ShowPanel(4);
        ShowPanel(2);
    }
}

int MainController::PayPendingReward() {
    if (pendingReward < 10.0f) {
        GlobalHelper::AddSavedCoins(0);
        return 0;
    }
    // With 37 points waiting, 3 coins are paid and 7 points stay for later.
    const int n = static_cast<int>(pendingReward / 10.0f);
    pendingReward -= 10.0f * static_cast<float>(n);
    GlobalHelper::AddSavedCoins(n);
    return n;
}

void MainController::ChangeState(int s) {
    HidePanels();
    PayPendingReward();
    if (s == 0) {
        HidePanel(0);
        startEnabled = 1;
        ShowBasePanels(0);
    } else {
        ShowPanel(0);
        if (s == 1) {
            ShowBasePanels(1);
            // The state still holds the previous value here, so entering state 1 again from itself
            // counts no new play.
            if (state != 1) GlobalHelper::CountPlay();
            if (startEnabled < 1) Invoke([this] { EnableStart(); }, 0.25f);
        } else if (s == 2) {
            ShowPanel(2);
            ShowPanel(3);
        }
    }
    if (s != 5 && s != 6 && s != 7 && s != state) state = s;
}

void MainController::ApplyBackgroundColor(int /*index*/, float /*seconds*/) {}

}  // namespace QentGame
