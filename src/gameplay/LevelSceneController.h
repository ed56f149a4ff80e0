#pragma once
// The level selection scene: the world list and the level list of the chosen world, one shown at a
// time. Fills the list cells with world and level buttons (marking each with the action and value
// the button dispatcher acts on), switches between the lists, keeps the coin counter and opens the
// not-enough-coins dialog.
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "shell/BriskPanelMaker.h"
#include "shell/ButtonActions.h"
#include "shell/FlowPort.h"

namespace Qent {
class Image;
class Text;
}  // namespace Qent

namespace QentGame {

class LevelSceneController : public Qent::Component {
public:
    static inline Qent::Ref<LevelSceneController> Instance{nullptr};

    // Shared with the button dispatcher; kept when the scene is left, reloaded by the next build.
    struct RunState {
        // Shared with the button dispatcher; kept when the scene is left, reloaded by the next build.
        int world = 0;
        int worldMax = 0;
        int level = 0;
        int levelMax = 0;
        int levelAttempts = 0;
        // The chosen world's reached level as its record holds it (levelMax is that, lowered to the last
        // level for the list); choosing a level writes this one back.
        int storedLevelMax = 0;
    };
    static RunState run;
    // A new run: nothing chosen yet (visits of the scene within a run keep these).
    static void ResetRunState() { run = {}; }

    static constexpr int kChooseWorldAction = LevelAction::kOpenWorld;
    static constexpr int kBuyWorldAction = LevelAction::kBuyWorld;
    static constexpr int kChooseLevelAction = LevelAction::kPlayLevel;

    // Scene settings.
    std::vector<Qent::Ref<BriskPanelMaker>> panels;         // 0 worlds, 1 levels
    std::vector<Qent::Ref<Qent::GameObject>> panelHeaders;  // move with their lists
    Qent::TemplatePtr worldButtonTemplate;
    Qent::TemplatePtr levelButtonTemplate;
    std::vector<Qent::Color> buttonColors;  // the world list uses six of them
    Qent::Color currentWorldColor = Qent::Color::yellow;
    Qent::Color currentLevelColor = Qent::Color::yellow;
    Qent::Ref<Qent::Text> titleText{nullptr};
    // The level list's play button (action 51): it plays the world the list shows.
    Qent::Ref<FlowButton> playWorldButton{nullptr};
    Qent::Ref<Qent::Text> coinText{nullptr};
    Qent::Ref<Qent::Image> background{nullptr};
    Qent::Ref<Qent::GameObject> dialog{nullptr};
    std::vector<Qent::Ref<Qent::GameObject>> dialogPages;  // page 0 holds "VideoBtn"

    int helpShown = 0;  // "HelpLevelUsed" when created: 0 on the first visit
    int slidesRunning = 0;
    int listMode = 0;  // 0 worlds, 1 levels

    void Awake() override;
    void Start() override;

    // Adds to the saved balance (negative spends) and shows it; 0 only refreshes the counter.
    void AddCoins(int amount);
    void BuildList(int mode);
    void FillWorldCell(int cellIndex, const BriskPanelMaker::CellObjects& cellObjects);
    void FillLevelCell(int cellIndex, const BriskPanelMaker::CellObjects& cellObjects);
    void SwitchList(int mode);
    void OnSlideDone();
    void OpenDialog(int page);
    void CloseDialog();
    static int WorldPrice(int world);

    BriskPanelMaker* Panel(int index) const;

private:
    void Slide(Qent::GameObject* go, bool show);
};

inline LevelSceneController::RunState LevelSceneController::run;

}  // namespace QentGame
