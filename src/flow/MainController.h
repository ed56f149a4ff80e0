#pragma once
// The main scene's in-game flow: the phase variables the round reads and writes, the panel list,
// and ChangeState, the one entry point for what the player sees around the board: the ready panel,
// the result, the continue offer with its countdown, the overlays, the language list and the
// two-player screens. The next state change after a won level pays its reward out as coins.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "shell/FlowNames.h"
#include "shell/FlowPort.h"

namespace Qent {
class Image;
class Text;
}  // namespace Qent

namespace QentGame {

class BriskPanelMaker;

class MainController : public FlowPort {
public:
    static inline Qent::Ref<MainController> Instance{nullptr};

    static constexpr int kPanelCount = 12;
    static constexpr float kContinueSeconds = 5.0f;
    static constexpr const char* kWatchAdPicture = "Qent/Images/Btn/Btn_WatchAd0";
    static constexpr const char* kCoinContinuePicture = "Qent/Images/Btn/Btn_CoinContinue";

    // Scene settings.
    std::vector<Qent::Ref<Qent::GameObject>> panels;
    Qent::Ref<Qent::GameObject> helpDialog{nullptr};
    std::vector<Qent::Ref<Qent::GameObject>> helpPages;
    Qent::Ref<Qent::GameObject> endlessResultGroup{nullptr};
    // Where the score group stands (anchored position) after a round of one player and of two.
    Qent::Vector2 scoresAt;
    Qent::Vector2 twoPlayerScoresAt;
    Qent::Ref<Qent::GameObject> levelResultGroup{nullptr};
    Qent::Ref<Qent::Text> coinText{nullptr};
    Qent::Ref<Qent::Text> bestText{nullptr};
    Qent::Ref<Qent::Text> scoreText{nullptr};
    Qent::Ref<Qent::Text> recordText{nullptr};
    Qent::Ref<Qent::Text> resultTitle{nullptr};
    Qent::Ref<Qent::Text> levelResultText{nullptr};
    Qent::TemplatePtr coinPopupTemplate;
    Qent::Ref<Qent::Image> adTimer{nullptr};
    Qent::Ref<Qent::Image> coinTimer{nullptr};
    Qent::Color buttonOnColor = Qent::Color::white;
    Qent::Color buttonOffColor = Qent::Color::gray;
    Qent::Ref<Qent::Image> priceImage{nullptr};
    Qent::Color priceOnColor = Qent::Color::white;
    Qent::Color priceOffColor = Qent::Color::gray;
    Qent::Color disabledColor = Qent::Color::gray;
    std::vector<Qent::Color> hintButtonColors;  // 0: the advert button, 1: the coin button
    Qent::Ref<Qent::GameObject> resultBanner{nullptr};
    Qent::Ref<Qent::GameObject> levelsButton{nullptr};
    Qent::Ref<Qent::GameObject> resultExtra{nullptr};  // only its start position is kept
    Qent::Ref<Qent::GameObject> retryButton{nullptr};  // of the options
    Qent::Color winColor = Qent::Color::green;
    Qent::Color loseColor = Qent::Color::red;
    Qent::TemplatePtr languageItemTemplate;
    Qent::Ref<BriskPanelMaker> languagePanel{nullptr};
    float languageItemHeight = 160.0f;
    Qent::Color selectedLanguageColor = Qent::Color::yellow;
    // Scenery of the home screen: shown only with the ready panel, so that it never passes over the
    // round's counters, the result or any other panel.
    std::vector<Qent::Ref<Qent::GameObject>> homeScenery;

    // Local positions of resultBanner, levelsButton and resultExtra when the scene started.
    std::array<Qent::Vector3, 3> startPositions{};

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // A new run: no reward waiting.
    static void ResetRunState();

    void ChangeState(int s) override;
    void ShowPanel(int index) override;
    void HidePanel(int index) override;
    void HidePanels() override;
    void ClosePopup() override;
    // 0: the ready panel alone; 1: the overlay, the result and the play panel; else nothing.
    void ShowBasePanels(int mode);
    bool PanelShown(int index) const;

    // Adds to the saved balance (negative spends) and shows it; 0 only refreshes the counter.
    void AddCoins(int amount);
    // Pays whole coins out of pendingReward; returns how many (the popup is ChangeState's).
    int PayPendingReward();

    // The texts are not used (callers pass the page's title and buttons).
    void ShowHelpPage(int page, const std::string& = {}, const std::string& = {}, const std::string& = {});
    void HideHelp();
    // 0 asks for the bounce hint on levelsButton.
    int LevelsHintValue() const;

    void ContinueTimeout();
    Qent::Routine ContinueTimeoutRoutine(Qent::Image* image);
    // Cancels the offer's five-second countdown (the offer's buttons and its timeout call it).
    void StopContinueCountdown();
    bool ContinueCountdownRunning() const { return IsRoutineRunning(continueCountdown_); }
    void EnableStart() { startEnabled = 1; }
    void FillLanguagePage(int cell, const std::array<Qent::Ref<Qent::GameObject>, 2>& objects);
    // Where the current language stands in the language list (-1 when it is not there).
    int CurrentLanguageIndex() const;

private:
    void ShowResult();
    void ShowContinueOffer();
    void ShowLanguageList();
    void ShowTwoPlayerMenu();
    void PopIn(int panel);
    // The options offer Retry unless a round of a match runs.
    void ShowRetry();
    void ShowCoinPopup(int coins);
    void ResetResultObject(const Qent::Ref<Qent::GameObject>& object, const Qent::Vector3& start);
    static bool PrivateRoomMatch();

    Qent::RoutineHandle continueCountdown_;
    int languageStartIndex_ = 0;
    int languageCount_ = 0;
    float languageCellHeight_ = 0.0f;
};

}  // namespace QentGame
