// Round end of PlayerController: effects of a win, an overfill or an underfill, the saved
// progress, and the continue offer or the result.
#include "gameplay/BlockManager.h"
#include "gameplay/PlayServices.h"
#include "gameplay/PlayerController.h"
#include "net/PlayerP2PNet.h"
#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"
#include "platform/core/SaveWriter.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "shell/BriskGlobalConfig.h"
#include "shell/BriskPrefabFont.h"
#include "shell/GlobalGameHelper.h"
#include "shell/GlobalHelper.h"
#include "shell/FlowPort.h"
#include "shell/PrefKeys.h"
#include "shell/ScoreManager.h"
#include "shell/SoundManager.h"

namespace QentGame {

using Qent::Vector3;

namespace {

const BriskGlobalConfig& Config() {
    static const BriskGlobalConfig defaults;
    const BriskGlobalConfig* live = BriskGlobalConfig::Instance.Get();
    return live ? *live : defaults;
}

}  // namespace

void PlayerController::StartEndRound() {
    if (endRoutine_) StopRoutine(endRoutine_);
    endRoutine_ = {};
    endRoutine_ = StartRoutine(EndRoundRoutine());
}

void PlayerController::ClearLevelFile() {
    if (levelFilePath.empty()) return;
    // Replaced, never written through: a link or a FIFO under this name is not followed. A failure
    // is retried by the save writer and shown to the player if it stays.
    auto [folder, name] = Qent::SafeFile::SplitPath(levelFilePath);
    Qent::SaveWriter::Shared().Submit(Qent::SaveJob{{Qent::SaveFile{folder, name, ""}}, {}});
}

Qent::Routine PlayerController::EndRoundRoutine() {
    FlowPort* flow = FlowPort::Instance.Get();
    if (!flow || flow->playPhase != kRoundPlaying) {
        co_await Qent::NextFrame{};
        co_await Qent::NextFrame{};
        co_return;
    }
    if (buildRoutine_) StopRoutine(buildRoutine_);
    buildRoutine_ = {};
    if (helpActive) {
        helpActive = false;
        flow->HidePanel(Panel::kHelp);
    }
    ClearLevelFile();
    if (hintButton) hintButton->gameObject()->SetActive(false);
    if (PlayServices::PlayTimes() > Config().bannerMinPlaysLevelEnd) PlayServices::ShowBanner();
    flow->startEnabled = 0;
    flow->playPhase = kRoundOver;
    StopPourFeedback();

    const bool twoPlayerRound = twoPlayerMode > 0;
    PlayerP2PNet* two = twoPlayerRound ? PlayerP2PNet::Instance.Get() : nullptr;
    if (two && roundWon) two->wonRound = 1;  // this device scored its fifth ball first
    const bool won = roundWon || (two && two->wonRound == 1);

    SoundManager* sound = SoundManager::Instance.Get();
    if (won) {
        MarkWinner(1, ball.Get());
        if (sound) sound->PlaySound(sound->winSound, true, true, 1.0f);
        if (winEffect && playRoot) {
            Qent::GameObject* effect = Qent::Instantiate(winEffect, playRoot->transform(), false);
            if (ball) effect->transform()->SetLocalPosition(ball->transform()->localPosition());
            effect->transform()->SetLocalScale(Vector3(3, 3, 3) * ballScale.x);
        }
    } else if (fillPercent >= 100.0f) {
        if (sound) sound->PlaySound(sound->overfillSound, true, true, 1.0f);
        if (overflowEffect && playRoot) {
            Qent::GameObject* effect = Qent::Instantiate(overflowEffect, playRoot->transform(), false);
            if (ball) effect->transform()->SetLocalPosition(ball->transform()->localPosition());
            Qent::Destroy(effect, 10.0f);
        }
        if (ball) ball->SetActive(false);
    } else {
        if (sound) sound->PlaySound(sound->loseSound, true, true, 1.0f);
        if (ball) Qent::Tween::ShakePosition(ball->transform(), 0.5f, 1.0f, 10, 90.0f, false, true);
        if (BriskPrefabFont* font = percentFont.Get()) {
            Qent::Tween::Complete(font->transform());
            Qent::Tween::ShakeScale(font->transform(), 0.5f, 1.0f, 10, 90.0f, true).SetDelay(0.5f);
        }
    }

    // Every round pays its coins or counts its best score; a two-player round leaves the world
    // records alone (its level is the match's, not the player's next level).
    if (roundWon) {
        if (twoPlayerRound) {
            FlowPort::run.pendingReward += 10.0f;
        } else {
            WriteWinProgress();
        }
    } else {
        WriteLossScore();
    }

    if (!won && static_cast<float>(PlayServices::PlayTimes()) > 5.0f && continuesUsed < continueAllowance &&
        (PlayServices::IsRewardedVideoReady() || CanPayContinue()) && !twoPlayerRound) {
        if (sound && sound->soundState == SoundManager::kSoundAllOn && sound->musicMode == 2)
            sound->PauseMusic();
        co_await Qent::Seconds{1.0f};
        if (FlowPort* live = FlowPort::Instance.Get()) live->ChangeState(kStateContinueOffer);
        co_await Qent::NextFrame{};
        endRoutine_ = {};
        co_return;
    }
    if (sound && sound->soundState == SoundManager::kSoundAllOn && sound->musicMode == 2) sound->StopMusic();
    if (twoPlayerRound) {
        if (PlayerP2PNet* live = PlayerP2PNet::Instance.Get()) live->ShowRoundResult();
    }
    co_await Qent::Seconds{1.0f};
    FlowPort* live = FlowPort::Instance.Get();
    const bool waitForTap = !won && fillPercent < 100.0f && missionOverlay;
    if (waitForTap) {
        missionOverlay->SetActive(true);
    } else if (live) {
        live->ChangeState(kStateResult);
    }
    if (twoPlayerRound && live) live->ShowPanel(Panel::kTwoPlayerPlay);
    co_await Qent::NextFrame{};
    if (waitForTap) {
        // The overlay asks for a tap; a player who does not know that still reaches the result.
        co_await Qent::Seconds{kLostOverlaySeconds};
        FlowPort* flow = FlowPort::Instance.Get();
        if (missionOverlay && missionOverlay->activeSelf() && flow && flow->playPhase != kRoundPlaying && flow->state == kStateInRound) {
            OpenResultFromOverlay();
            if (twoPlayerRound) flow->ShowPanel(Panel::kTwoPlayerPlay);
        }
    }
    endRoutine_ = {};
}

void PlayerController::WriteWinProgress() {
    // The shell owns the rule for a won level: the next level (wrapping after the cap), the reached
    // level, "TotalLevel" and the remote copy.
    const bool newLevel = GlobalGameHelper::SaveLevelWon(run.world, run.level);
    if (newLevel) {
        run.levelMax = run.level + 1;
        PlayServices::ReportScore(2, Qent::PlayerPrefs::GetInt(PrefKeys::kTotalLevel, 0));
    }
    FlowPort::run.pendingReward += newLevel ? 20.0f : 10.0f;
    if (run.level > 0) PlayServices::ReportScore(1, run.level);
}

void PlayerController::WriteLossScore() {
    ScoreManager* score = ScoreManager::Instance.Get();
    if (!score) return;
    const int points = score->Score() + RulesLevel() * 5 - 5;
    if (score->ResultBest() < points) {
        PlayServices::ReportScore(0, points);
        score->SetSessionBest(points);
        score->SetResultBest(points);
    }
}

bool PlayerController::CanPayContinue() {
    if (GlobalHelper::GetCoins() < Config().continueCoins) return false;
    const FlowPort* flow = FlowPort::Instance.Get();
    const bool needsSecondStick = flow ? flow->continueNeedsSecondStick : true;
    const int afterWorld = flow ? flow->continueAfterWorld : -1;
    if (needsSecondStick && unlockedStickList.size() <= 3) return false;
    return afterWorld < 0 || afterWorld < run.worldMax;
}

}  // namespace QentGame
