// Lifecycle, round start, judging, scoring, continues and the board texts of PlayerController.
// The pour step, the ball building, the round end and the stick/hint services live in the
// PlayerController*.cpp files beside this one.
#include "shell/ClaimInstance.h"
#include "gameplay/PlayerController.h"

#include "gameplay/BallLayout.h"
#include "gameplay/BlockManager.h"
#include "gameplay/LevelRules.h"
#include "gameplay/PlayServices.h"
#include "net/PlayerP2PNet.h"
#include "platform/core/Format.h"
#include "platform/core/Math.h"
#include "platform/engine/Camera.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/BriskGlobalConfig.h"
#include "shell/BriskPrefabFont.h"
#include "shell/FlowPort.h"
#include "shell/GlobalGameHelper.h"
#include "shell/GlobalHelper.h"
#include "shell/I18N.h"
#include "shell/PrefKeys.h"
#include "shell/ScoreManager.h"
#include "shell/SoundManager.h"
#include "shell/TweenChain.h"

namespace QentGame {

using Qent::Vector3;

namespace {

// An unset text field is skipped, so a scene may leave out labels it does not use.
void SetText(const Qent::Ref<Qent::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // words is not replaced again. The searched text must not be empty, because an empty one
    // matches everywhere and the loop would not end.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

}  // namespace

int PlayerController::CurrentScore() {
    ScoreManager* score = ScoreManager::Instance.Get();
    return score ? score->Score() : 0;
}

void PlayerController::Awake() {
    ClaimInstance(Instance, this);
}

void PlayerController::OnDestroy() {
    // The listeners belong to this object and go in any case. Instance is cleared only if it still
    // points here, so a duplicate being destroyed does not take away the one in use.
    I18N::RemoveLanguageListener(languageListener_);
    ScoreManager::ScoreChanged.Remove(scoreListener_);
    if (Instance.Get() != this) return;
    Instance = Qent::Ref<PlayerController>(nullptr);
}

void PlayerController::Start() {
    // -2 keeps the background colour index already stored for the run, and zero seconds applies it
    // without a fade.
    ApplyBackgroundColor(-2, 0.0f);
    if (hintPanel) {
        hintPanel->transform()->SetLocalScale(Vector3(1, 1, 1));
        hintPanel->SetActive(false);
    }
    // Comes before the file path, which is built from the run.world loaded here.
    LoadLevelRecord();
    levelFilePath = PlayServices::DataFolder() + "/LevelWorld_" + std::to_string(run.world) + ".txt";
    unlockedSticks = Qent::PlayerPrefs::GetString(PrefKeys::kStickUnlocked, GlobalGameHelper::kDefaultSticks);
    const auto sticks = GlobalHelper::SplitCommas(unlockedSticks);
    unlockedStickList.assign(sticks.begin(), sticks.end());
    // Before the first round the board shows the chosen stick (the random one while that is chosen).
    ShowStickModel(Qent::PlayerPrefs::GetInt(PrefKeys::kStickId, 0));
    // The listeners capture a Ref and look it up at each call, so a call that arrives after this
    // object is gone does nothing.
    Qent::Ref<PlayerController> self(this);
    // The first round's help line is set in code, so a language chosen during the round re-sets it.
    languageListener_ = I18N::AddLanguageListener([self](GameLanguage) {
        PlayerController* p = self.Get();
        if (p && p->helpActive && p->helpStep == 0) p->ShowHelpStep(0);
    });
    scoreListener_ = ScoreManager::ScoreChanged.Add([self](int32_t score) {
        if (PlayerController* pc = self.Get()) pc->OnScoreChanged(score);
    });
    if (playRoot) placementPoint = playRoot->transform()->position();
    // The resting rotation is taken before any round can turn the stick; ClearRound puts it back.
    if (stick) stickRest_ = stick->localRotation();
    run.worldMax = GlobalGameHelper::SavedWorldMax();
    const BriskGlobalConfig* config = BriskGlobalConfig::Instance.Get();
    SetText(hintPriceText, "C-" + std::to_string(config ? config->hintPrice : BriskGlobalConfig().hintPrice));
}

void PlayerController::LoadLevelRecord() {
    run.world = GlobalGameHelper::SavedWorld();
    const WorldRecord record = GlobalHelper::GetWorldRecord(run.world);
    // A record with no valid current level starts at level 1. The reached level is taken over
    // unchanged, and the seed comes last because it is derived from the world and level set above.
    run.level = record.currentLevel < 1 ? 1 : record.currentLevel;
    run.levelMax = record.reachedLevel;
    run.levelAttempts = record.attempts;
    levelSeed = BallLayout::LevelSeed(run.world, run.level, GlobalGameHelper::run.packId);
}

void PlayerController::StartRound() {
    FlowPort* flow = FlowPort::Instance.Get();
    // A start needs the flow, no round in play and startEnabled above 0. The flag is set to 0
    // further down, so a repeated call is refused until something raises it again.
    if (!flow || flow->playPhase == kRoundPlaying || flow->startEnabled <= 0) return;
    // A round that is still being built or ended from before must not reach into this one.
    if (buildRoutine_) StopRoutine(buildRoutine_);
    if (endRoutine_) StopRoutine(endRoutine_);
    buildRoutine_ = {};
    endRoutine_ = {};
    // Callbacks of the last round remember its serial and compare it before acting, so raising it
    // makes them do nothing.
    ++roundSerial_;
    StopPourFeedback();

    // A match keeps the world, level and seed it already has; only a single-player round reloads
    // them from the saved record.
    if (twoPlayerMode == 0) LoadLevelRecord();
    flow->HidePanels();
    flow->ShowPanel(Panel::kCommon);
    flow->ShowPanel(Panel::kPlay);
    flow->startEnabled = 0;
    flow->state = kStateInRound;
    roundWon = false;

    // Within a running match the stick stays the same from round to round, provided one was stored
    // before. In other cases a new id is asked for.
    const bool keepStick = twoPlayerMode > 0 && PlayerP2PNet::run.matchState != 0 && roundStick >= -1;
    if (!keepStick) stickId = NextStickId();
    roundStick = stickId;
    ShowStickModel(stickId);

    // The score is reset before ShowBallCount further down, which reads it for the counter.
    if (ScoreManager* score = ScoreManager::Instance.Get()) score->Reset();
    DestroyRoundObjects();

    std::string label;
    if (run.world == -1 || twoPlayerMode > 0) {
        // A match has no level number: its card and its label name the mode instead.
        label = " ";
        if (twoPlayerMode > 0 && I18N::Instance()) label = I18N::TranslateOrKey("^two_players");
        SetText(scoreText, "0");
        if (twoPlayerMode == 0) levelSeed = Qent::Format("{0:F10}", Qent::Random::Range(0.0f, 9.0f));
        // A target of 0 makes OnScoreChanged show the bare score and never win by target, and it
        // keeps the round out of the attempt count below.
        run.scoreTarget = 0;
        // Every device of a match must judge by the same target: the one of world 0, level 1.
        if (twoPlayerMode > 0) targetPercent = LevelRules::TargetPercent(RulesLevel());
    } else {
        label = Qent::Format("{0:D2}-{1:D2}", run.world, run.level);
        // The fifth ball wins in JudgeFill long before 1000 is reached. What matters is that the
        // value is above 0, which selects the ball counter and the counting of attempts.
        run.scoreTarget = 1000;
        SetText(scoreText, "");
        targetPercent = LevelRules::TargetPercent(run.level);
    }
    SetText(levelLabel, label);

    pourState = kPourNoBall;
    // Built from levelSeed without changing it, so the suffix does not pile up over repeated
    // rounds.
    roundSeed = levelSeed + seedSuffix;
    // The fill and the used pours of the last ball stay out of the new round.
    if (percentFont) percentFont->SetText("", false);
    ShowCountFonts(true);
    ShowPourLights();
    if (pourEffect) pourEffect->Stop();
    ShowBallCount();
    if (hintButton) hintButton->gameObject()->SetActive(true);
    RefreshHintButton();

    // The mission card appears only when the label differs from the last one shown. Playing level
    // "01-05" again therefore builds the ball at once, while a new level waits for the tap that
    // reaches DismissMissionCard.
    if (shownLevelLabel != label) {
        if (missionOverlay) missionOverlay->SetActive(true);
        if (missionCard) {
            missionCard->gameObject()->SetActive(true);
            // A slide-out still running from DismissMissionCard would carry the card away again,
            // so it is stopped before the card is put back in place.
            Qent::Tween::Kill(missionCard.Get());
            missionCard->SetAnchoredPosition(Qent::Vector2(0, 0));
        }
        SetText(missionLevelText, label);
        if (missionText) {
            std::string info =
                I18N::TranslateOrKey("^mission_info");
            // The translated text holds "99%" as a sample figure. Level 1 turns it into "90.00%"
            // and level 100 into "99.90%".
            ReplaceAll(info, "99%", Qent::Format("{0:00.00}%", targetPercent));
            missionText->text = info;
        }
    } else {
        StartBuildBall();
    }
    shownLevelLabel = label;

    if (playCamera) Qent::Tween::Kill(playCamera->transform());
    GlobalGameHelper::run.inputCooldown = 5;
    flow->playPhase = kRoundPlaying;

    continueAllowance = 0.0f;
    continuesUsed = 0.0f;
    continueLimit = 1;
    continueStep = 10000.0f;

    // Attempts count only on the furthest level reached, so replaying an older level leaves the
    // record alone. The addition saturates, so the count cannot wrap around.
    if (run.scoreTarget > 0 && run.level == run.levelMax) {
        run.levelAttempts = Qent::SaturatingAdd(run.levelAttempts, 1);
        GlobalHelper::SetWorldRecord(run.world, run.level, run.levelMax, run.levelAttempts, true);
    }
    const BriskGlobalConfig defaults;
    const BriskGlobalConfig* config =
        BriskGlobalConfig::Instance ? BriskGlobalConfig::Instance.Get() : &defaults;
    // The banner stays hidden until the play count is above bannerMinPlays, and also as long as no
    // play has been counted in this run.
    if (PlayServices::PlayTimes() <= config->bannerMinPlays || !PlayServices::PlayCountedThisRun()) {
        PlayServices::HideBanner();
    } else {
        PlayServices::ShowBanner();
    }
    flow->playPhase = kRoundPlaying;
    if (twoPlayerMode > 0) flow->ShowPanel(Panel::kTwoPlayerPlay);
}

// Takes the board down without starting anything: routines are stopped first, so none of them goes
// on working with objects destroyed below.
void PlayerController::ClearRound() {
    if (buildRoutine_) StopRoutine(buildRoutine_);
    if (endRoutine_) StopRoutine(endRoutine_);
    buildRoutine_ = {};
    endRoutine_ = {};
    ++roundSerial_;  // a scored ball's lift calls back into no round
    StopPourFeedback();
    pourState = kPourNoBall;
    DestroyRoundObjects();
    ShowCountFonts(false);
    ShowPourLights();
    if (stick) {
        // The tween has to stop before the rotation is restored, or it would turn the stick away
        // again.
        Qent::Tween::Kill(stick.Get());
        if (stickRest_) stick->SetLocalRotation(*stickRest_);
    }
    if (missionCard) {
        Qent::Tween::Kill(missionCard.Get());
        missionCard->gameObject()->SetActive(false);
    }
    if (missionOverlay) missionOverlay->SetActive(false);
    if (hintPanel) hintPanel->SetActive(false);
}

void PlayerController::DestroyRoundObjects() {
    if (playRoot) {
        Qent::Transform* root = playRoot->transform();
        // Runs from the last child down, so the remaining indexes stay valid even if a child
        // leaves the list at once. Everything under playRoot goes, including score effects that
        // are still playing.
        for (int i = root->childCount() - 1; i >= 0; --i) Qent::Destroy(root->GetChild(i)->gameObject());
    }
    // These lists and references point at the objects just destroyed, so they are emptied together
    // with them.
    markers.clear();
    streamPieces.clear();
    pathSegments.clear();
    spans_.clear();
    ball = Qent::Ref<Qent::GameObject>(nullptr);
    ballBody = Qent::Ref<BlockManager>(nullptr);
}

void PlayerController::DismissMissionCard() {
    if (SoundManager* sound = SoundManager::Instance.Get())
        sound->PlaySound(sound->clickSound, false, true, 1.0f);
    FlowPort* flow = FlowPort::Instance.Get();
    // The same tap serves two cases: outside a running round it opens the result, inside one it
    // dismisses the card.
    if (!flow || flow->playPhase != kRoundPlaying) {
        OpenResultFromOverlay();
        return;
    }
    // A match can start its round again behind a card that is still up (the round of the waiting screen,
    // then the match's own) and build the ball at once: the card then goes on a tap all the same, or it
    // would cover the board for the whole round. Only a round without its ball builds one.
    const bool buildBall = pourState == kPourNoBall && !buildRunning();
    if (!buildBall && !(missionOverlay && missionOverlay->activeSelf())) return;
    // The card slides off the board on its own; the overlay under it gives the board back at once.
    if (missionCard) {
        // The callback holds its own Ref to the card, which may be gone by the time the slide
        // ends.
        Qent::Ref<Qent::GameObject> card(missionCard->gameObject());
        Qent::Tween::AnchorMove(missionCard.Get(), Qent::Vector2(GlobalGameHelper::referenceWidth, 0), 0.5f)
            .OnComplete([card] {
                if (card) card->SetActive(false);
            });
    }
    if (missionOverlay) missionOverlay->SetActive(false);
    if (buildBall) StartBuildBall();
}

void PlayerController::OpenResultFromOverlay() {
    if (FlowPort* flow = FlowPort::Instance.Get()) flow->ChangeState(kStateResult);
    if (missionOverlay) missionOverlay->SetActive(false);
}

// A scoring fill either wins the round or sends the ball to the shelf and brings the next one. A
// fill that does not score ends the round only when the check is final; any other check leaves the
// ball in play.
void PlayerController::JudgeFill(FillCheck check) {
    if (LevelRules::Scores(fillPercent, targetPercent)) {
        ScoreManager* score = ScoreManager::Instance.Get();
        if (score) score->AddScore(1);
        // Reads the score back after adding to it, so the ball just judged is included. Without a
        // score manager the score is 0 and the round cannot be won here.
        if (CurrentScore() >= LevelRules::kBallsToWin) {
            roundWon = true;
            pourState = kPourNoBall;
            StartEndRound();
            return;
        }
        if (SoundManager* sound = SoundManager::Instance.Get())
            sound->PlaySound(sound->scoreSound, false, true, 1.0f);
        if (scoreEffect && playRoot) {
            Qent::GameObject* effect = Qent::Instantiate(scoreEffect, playRoot->transform(), false);
            if (ball) effect->transform()->SetLocalPosition(ball->transform()->localPosition());
            effect->transform()->SetLocalScale(Vector3(2, 2, 2) * ballScale.x);
            Qent::Destroy(effect, 5.0f);
        }
        if (ball && ballBody) {
            Qent::Transform* t = ball->transform();
            // Copied now because ballBody may already belong to the next ball when the chain runs.
            const int serial = ballBody->serial;
            const int round = roundSerial_;
            Qent::Ref<PlayerController> self(this);
            TweenChain chain;
            chain.Then(Qent::Tween::Scale(t, ballScale * shelfParams.x, 0.25f));
            chain.Then(Qent::Tween::LocalMove(t, liftPosition, 0.25f));
            // Sits between the lift and the shelf move, so the next ball is asked for after about
            // half a second, while the scored one is still on its way. The round check drops the
            // call if another round has begun.
            chain.AddCallback([self, round] {
                PlayerController* pc = self.Get();
                if (pc && pc->roundSerial_ == round) pc->NextBall();
            });
            // Each serial lies one step further along negative x: with a step of 1.5, serial 2
            // rests 3 units from shelfOrigin.
            chain.Then(
                Qent::Tween::LocalMove(t,
                                       Vector3(shelfOrigin.x - shelfParams.y * static_cast<float>(serial),
                                               shelfOrigin.y, shelfOrigin.z),
                                       0.25f));
        }
        if (ballBody) {
            // The percentage is stored with the ball itself, as fillPercent describes the ball
            // being poured.
            ballBody->state = -1;
            ballBody->finalFill = fillPercent;
        }
        pourState = kPourNoBall;
        return;
    }
    if (check == FillCheck::kFinal) StartEndRound();
}

void PlayerController::OnScoreChanged(int score) {
    // A second point earns one continue; a round that ends with a score of 0 or 1 leaves the
    // allowance at its starting 0.
    if (score > 1) continueAllowance = 1.0f;
    if (run.scoreTarget <= 0) {
        SetText(scoreText, std::to_string(score));
    } else {
        ShowBallCount();
        if (continueAllowance >= 1.0f) {
            // With a step of 10000 a score of 3 floors to -1, which the check below ignores. A
            // score of 10005 gives 1 and lifts the allowance to 2, which continueLimit then cuts
            // back to 1.
            const int k = static_cast<int>(std::floor((static_cast<float>(score) - 5.0f) / continueStep));
            if (k > 0) continueAllowance += static_cast<float>(k);
            if (continueAllowance > static_cast<float>(continueLimit))
                continueAllowance = static_cast<float>(continueLimit);
        }
    }
    if (run.scoreTarget > 0 && score >= run.scoreTarget) {
        roundWon = true;
        StartEndRound();
    }
}

void PlayerController::ContinueRound() {
    FlowPort* flow = FlowPort::Instance.Get();
    if (!flow || flow->playPhase == kRoundPlaying) return;
    // An end sequence still running would otherwise close the round that is being resumed.
    if (endRoutine_) StopRoutine(endRoutine_);
    endRoutine_ = {};
    // The score, the seed and the balls on the shelf are kept, unlike in StartRound; only the
    // current ball is replaced.
    continuesUsed += 1.0f;
    flow->HidePanels();
    flow->ShowPanel(Panel::kCommon);
    flow->ShowPanel(Panel::kPlay);
    flow->startEnabled = 0;
    flow->playPhase = kRoundPlaying;
    flow->state = kStateInRound;
    GlobalGameHelper::run.inputCooldown = 5;
    pourState = kPourNoBall;
    if (ball) Qent::Destroy(ball.Get());
    ball = Qent::Ref<Qent::GameObject>(nullptr);
    ballBody = Qent::Ref<BlockManager>(nullptr);
    if (hintButton) hintButton->gameObject()->SetActive(true);
    StartBuildBall();
    PlayServices::HideBanner();
    SoundManager* sound = SoundManager::Instance.Get();
    if (sound && sound->soundState == SoundManager::kSoundAllOn && sound->musicMode > 0 &&
        flow->playPhase == kRoundPlaying) {
        sound->ResumeMusic();
    }
}

void PlayerController::ShowBallCount() {
    // The 5 is written out in the text, so it has to be changed together with
    // LevelRules::kBallsToWin.
    if (countFont) countFont->SetText(Qent::Format("{0}/5", CurrentScore()), false);
}

void PlayerController::ShowFillPercent() {
    if (percentFont) percentFont->SetText(Qent::Format("{0:00.00}%", fillPercent), false);
}

void PlayerController::ShowCountFonts(bool show) {
    if (countFont) countFont->gameObject()->SetActive(show);
    if (percentFont) percentFont->gameObject()->SetActive(show);
}

void PlayerController::ShatterBody(BlockManager* body) {
    if (!body || Qent::IsDestroyed(body->gameObject())) return;
    Qent::Transform* t = body->transform();
    if (breakEffect) {
        // Created under the body's parent, not under the body, so it outlives the body destroyed
        // below and is removed after 5 seconds.
        Qent::GameObject* effect = Qent::Instantiate(breakEffect, t->parent(), false);
        effect->transform()->SetLocalPosition(t->localPosition());
        Qent::Destroy(effect, 5.0f);
    }
    Qent::Destroy(body->gameObject());
}

void PlayerController::MarkWinner(int /*winner*/, Qent::GameObject* target) {
    // Kept for the two-player flow's calls; the marking itself is shown by the flow.
    (void)Qent::IsDestroyed(target);
}

Vector3 PlayerController::BoardToWorld(const Vector3& local) const {
    // Without a playRoot both conversions return the point unchanged, so they remain each other's
    // inverse.
    return playRoot ? playRoot->transform()->TransformPoint(local) : local;
}

Vector3 PlayerController::WorldToBoard(const Vector3& worldPoint) const {
    return playRoot ? playRoot->transform()->InverseTransformPoint(worldPoint) : worldPoint;
}

void PlayerController::ApplyBackgroundColor(int index, float seconds) {
    using namespace Qent;
    const GlobalGameHelper* helper = GlobalGameHelper::Instance.Get();
    if (!helper || helper->backgroundColors.empty()) return;
    const int last = static_cast<int>(helper->backgroundColors.size()) - 1;
    int chosen = index;
    if (index == -2) {
        chosen = GlobalGameHelper::run.backgroundColorIndex;
    }
    // Any other index outside the list, such as -1, asks for a random colour. A stored index that
    // does not fit the list ends up here too.
    if (chosen < 0 || chosen > last)
        chosen = GlobalHelper::RandomRangeExcept(GlobalGameHelper::run.backgroundColorIndex, last, 0);
    // Stored before the background is looked up, so the choice is kept even when there is nothing
    // to colour yet.
    GlobalGameHelper::run.backgroundColorIndex = chosen;
    const Color target = helper->backgroundColors[static_cast<size_t>(chosen)];

    const PlayerController* play = Instance.Get();
    GameObject* background = play ? play->background.Get() : nullptr;
    if (!background) return;
    // The play background is an image, or the camera's clear colour when the board stands in
    // front of nothing else.
    if (auto* image = background->GetComponent<Image>()) {
        Tween::Kill(image);
        Tween::ColorTo(image, target, seconds);
    } else if (auto* camera = background->GetComponent<Camera>()) {
        // A colour still on its way (the last result's) gives way to the new one.
        Tween::Kill(camera);
        // The tween reads and writes through a Ref, so a camera destroyed during the fade is left
        // alone. Naming the camera as the tween's target is what lets the Kill above find it next
        // time.
        Ref<Camera> cam(camera);
        Tween::To<Color>([cam] { return cam ? cam->backgroundColor : Color::black; },
                         [cam](const Color& c) {
                             if (Camera* live = cam.Get()) live->backgroundColor = c;
                         },
                         target, seconds)
            .SetTarget(camera);
    }
}

}  // namespace QentGame
