#pragma once
// The round on the board: it starts it, builds each ball with the pipe path that leads to it, turns
// touches into pours, fills the ball, judges and scores it, and ends the round with a win or a
// loss. Every object of a round lives under playRoot and every position it keeps is local to it.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/PathSegment.h"
#include "gameplay/PourFlow.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"

namespace Qent {
class AudioSource;
class Button;
class Camera;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace Qent

namespace QentGame {

class BlockManager;
class BriskPrefabFont;
class PlayerGameManager;

// What a press on the board does now (PlayerController::pourState).
enum PourState : int {
    kPourNoBall = -1,   // no ball takes a pour: it is being built or judged, or no round runs
    kPourReady = 0,     // a press starts the next pour
    kPourPressing = 1,  // a pour is held
    kPourSpent = 2,     // all three pours are used: presses do nothing
};

// When JudgeFill looks at the ball: its streams have settled, or none is left to flow.
enum class FillCheck : int {
    kSettled = 0,  // a miss lets the round go on
    kFinal = 1,    // a miss ends the round
};

class PlayerController : public Qent::Component {
public:
    static inline Qent::Ref<PlayerController> Instance{nullptr};

    // The chosen world and level and what the run knows of them.
    struct RunState {
        int world = 0;
        int level = 0;
        int levelMax = 0;
        int levelAttempts = 0;
        int worldMax = 0;
        int scoreTarget = 0;
        int hintUsed = 0;
    };
    static RunState run;
    // A new run: no world or level chosen yet. Scene loads within a run keep these.
    static void ResetRunState() { run = {}; }
    // Tweens the play background to colour `index` of the palette; -1 a random other one, -2 the
    // current one.
    static void ApplyBackgroundColor(int index, float seconds);

    // Round state.
    int twoPlayerMode = 0;
    PourState pourState = kPourNoBall;
    int pourIndex = 0;
    PourTable pours{};
    float fillAmount = 0.0f;
    float capacity = 0.0f;
    float fillPercent = 0.0f;
    float targetPercent = 0.0f;
    float ballWidth = 0.0f;
    float ballHeight = 0.0f;
    Qent::Vector3 ballScale;
    Qent::Ref<Qent::GameObject> ball{nullptr};
    Qent::Ref<BlockManager> ballBody{nullptr};
    bool roundWon = false;  // the round was won on this device
    std::string roundSeed;
    std::string levelSeed;
    std::string shownLevelLabel;
    float continueAllowance = 0.0f;
    float continuesUsed = 0.0f;
    int continueLimit = 1;
    float continueStep = 10000.0f;
    bool helpActive = false;
    int helpStep = 0;
    int chosenStick = 0;
    int stickId = 0;
    int roundStick = -2;
    std::string unlockedSticks;
    std::vector<std::string> unlockedStickList;
    std::vector<int> stickCycle;
    int stickCycleIndex = -1;
    std::string levelFilePath;
    Qent::Vector3 placementPoint;
    float boardScale = 1.0f;
    bool arFlag = false;

    // Path and ball.
    std::vector<PathSegment> pathSegments;
    std::vector<Qent::Ref<Qent::GameObject>> markers;
    std::vector<Qent::Vector3> markerPositions;
    std::vector<Qent::Ref<Qent::GameObject>> streamPieces;
    Qent::Vector3 pathStart;

    // Scene settings.
    Qent::Vector3 pathEnd;
    Qent::Vector3 markerAreaMin;
    Qent::Vector3 markerAreaMax;
    Qent::Vector3 ballPosition;
    Qent::Vector3 liftPosition;
    Qent::Vector3 shelfOrigin;
    Qent::Vector3 shelfParams{0.4f, 3.0f, 0.0f};
    float streamSpeed = 10.0f;
    float fillPerLength = 1.0f;
    int ballMeshCount = 0;
    std::string seedSuffix;

    Qent::Ref<Qent::GameObject> playRoot{nullptr};
    Qent::Ref<Qent::Transform> stick{nullptr};
    Qent::Ref<Qent::Transform> stickTip{nullptr};
    // Under the stick, turned and stretched so that a model of the stick scene fills the stick.
    Qent::Ref<Qent::Transform> stickModelHolder{nullptr};
    Qent::TemplatePtr ballTemplate;
    Qent::TemplatePtr markerTemplate;
    Qent::TemplatePtr streamTemplate;
    std::array<Qent::Ref<Qent::GameObject>, 3> pourIndicators{};
    Qent::Ref<Qent::ParticleSystem> pourEffect{nullptr};
    Qent::Ref<Qent::AudioSource> pourSound{nullptr};
    Qent::TemplatePtr scoreEffect;
    Qent::TemplatePtr overflowEffect;
    Qent::TemplatePtr winEffect;
    Qent::TemplatePtr breakEffect;
    Qent::Ref<BriskPrefabFont> countFont{nullptr};
    Qent::Ref<BriskPrefabFont> percentFont{nullptr};
    Qent::Ref<Qent::Text> levelLabel{nullptr};
    Qent::Ref<Qent::Text> scoreText{nullptr};
    Qent::Ref<Qent::Text> missionLevelText{nullptr};
    Qent::Ref<Qent::Text> missionText{nullptr};
    Qent::Ref<Qent::Text> helpText{nullptr};
    Qent::Ref<Qent::Text> hintCountText{nullptr};
    Qent::Ref<Qent::Text> hintPriceText{nullptr};
    Qent::Ref<Qent::GameObject> missionOverlay{nullptr};
    Qent::Ref<Qent::RectTransform> missionCard{nullptr};
    Qent::Ref<Qent::Button> hintButton{nullptr};
    Qent::Ref<Qent::GameObject> hintPanel{nullptr};
    Qent::Ref<Qent::Image> hintCoinImage{nullptr};
    Qent::Ref<Qent::Image> hintAdvertImage{nullptr};
    Qent::Ref<Qent::GameObject> helpHideObject{nullptr};
    Qent::Ref<Qent::Camera> playCamera{nullptr};
    Qent::Ref<Qent::GameObject> background{nullptr};
    Qent::Ref<PlayerGameManager> gameManager{nullptr};

    // Engine hooks.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Round.
    void StartRound();
    void ContinueRound();
    // A round given up (for the ready screen, the two-player menus, or behind the waiting panel): nothing
    // of it stays on the board.
    void ClearRound();
    void DismissMissionCard();
    // The lost round's overlay gives way to the result (a tap on it, or its wait running out).
    void OpenResultFromOverlay();
    // How long the overlay over a lost round waits for a tap before the result opens by itself.
    static constexpr float kLostOverlaySeconds = 5.0f;
    void JudgeFill(FillCheck check);
    void OnScoreChanged(int score);
    void ShatterBody(BlockManager* body);
    void MarkWinner(int winner, Qent::GameObject* target);
    void LoadLevelRecord();
    void ShowBallCount();
    void ShowFillPercent();
    // The ball count and the fill percentage over the board.
    void ShowCountFonts(bool show);

    // Ball building.
    Qent::Routine BuildBallRoutine();
    // Starts a build, ending any build still running so two never overlap.
    void StartBuildBall();
    void NextBall();
    Qent::GameObject* CreateBall();
    void ResetPours();
    bool buildRunning() const;

    // Round end.
    Qent::Routine EndRoundRoutine();
    void StartEndRound();
    bool CanPayContinue();
    void ClearLevelFile();

    // Sticks, hints and help.
    int NextStickId();
    // The board's stick takes the model the stick scene shows for `id`.
    void ShowStickModel(int id);
    void AddHints(int n);
    // The first levels of the first world give their hint away, with no hint in stock.
    static bool HintIsFree();
    void RefreshHintButton();
    void ResetHintButtonLook();
    void StartHelp(int step);
    void ShowHelpStep(int step);

    // The layout numbers of this round: a two-player round plays by the rules of world 0, level 1 on
    // every device, so the same match seed builds the same balls everywhere.
    int RulesWorld() const { return twoPlayerMode > 0 ? 0 : run.world; }
    int RulesLevel() const { return twoPlayerMode > 0 ? 1 : run.level; }

    // Total stream length that entered the current ball.
    float pouredLength() const { return pouredLength_; }

private:
    int languageListener_ = 0;
    int scoreListener_ = 0;
    // The ball number: the score of the running round (0 without a score manager).
    static int CurrentScore();
    // One pour/flow step of the frame.
    void StepPours(float dt);
    void ApplyPieceSpans();
    void ApplyFill(float inflow, float dt);
    void ApplyOutcome(const FlowResult& flow, float dt);
    void StopPourFeedback();
    // All three pour lights on: no pour of the coming ball is used yet.
    void ShowPourLights();
    void PlayRoundSound(int which);
    void WriteWinProgress();
    void WriteLossScore();
    bool AnyBallCanContinue();
    Qent::Vector3 BoardToWorld(const Qent::Vector3& local) const;
    Qent::Vector3 WorldToBoard(const Qent::Vector3& worldPoint) const;
    void DestroyRoundObjects();
    void LayOutMarkers();
    void BuildPath();

    Qent::RoutineHandle buildRoutine_{};
    Qent::RoutineHandle endRoutine_{};
    int roundSerial_ = 0;
    std::optional<Qent::Quaternion> stickRest_;
    static constexpr int kNoStickModel = -10000;
    int shownStickModel_ = kNoStickModel;
    float spinRate_ = 15.0f;
    float pouredLength_ = 0.0f;
    std::vector<PathSpan> spans_;
    std::vector<PieceSpan> pieceSpans_;
};

inline PlayerController::RunState PlayerController::run;

}  // namespace QentGame
