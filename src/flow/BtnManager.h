#pragma once
// Every interactive button carries one: a few numbers set in the scene say what a click does (load
// a scene, enter an in-game state, or perform an action with an argument) and when the click
// sounds. The meaning of an action number depends on the scene the button is in; the action
// numbers are the contract between the scenes and the code.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/tween/TweenHandle.h"
#include "shell/ButtonActions.h"
#include "shell/FlowPort.h"

namespace Qent {
class Button;
}

namespace QentGame {

class BtnManager : public FlowButton {
public:
    // Scene numbers of targetScene: 1 "MainScene", 2 "StickScene", 3 "LevelScene", 4 "StoreScene",
    // 5 "IntroScene".
    static const char* SceneForNumber(int number);

    Qent::Ref<Qent::Button> button{nullptr};
    Qent::TweenHandle pulse;

    void Awake() override;
    void Start() override;

    void OnClick();
    void DoAction();
    void RefreshSoundIcon();
    // Closes an overlay back to the panels of the flow's state (or of the running round).
    static void ClosePopup();
    void StopPulse();
    Qent::Routine ShareRoutine();

    // Web addresses of the intro's links; deployment settings with these defaults.
    static constexpr const char* kDefaultMakerUrl = "https://qentgame.example/";
    static constexpr const char* kDefaultMusicCreditsUrl = "https://qentgame.example/music";

private:
    // False when the action ends the click (no sound afterwards).
    bool MainSceneAction();
    void IntroSceneAction();
    // The selection and store scenes' actions (BtnManagerScenes.cpp); false when the click ends here.
    void StickSceneAction();
    void StoreSceneAction();
    bool LevelSceneAction();
    void VideoForCoins();
    // False when the click ends here, without a sound.
    bool HintAction();
    void StopContinueOffer();
    void PlayClick(bool alternative);
    bool registered_ = false;
};

}  // namespace QentGame
