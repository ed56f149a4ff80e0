#include "content/MatchBot.h"

#include <charconv>
#include <cstdio>

#include "gameplay/PlayerController.h"
#include "net/BriskP2PNet.h"
#include "net/PlayerP2PNet.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "shell/ButtonActions.h"
#include "shell/FlowNames.h"
#include "flow/MainController.h"
#include "shell/ScoreManager.h"

namespace QentGame {

namespace {

constexpr int kIntroFrames = 30;
// Game seconds the bot gives each step before it reports the match as failed.
constexpr float kConnectTimeout = 15.0f;
constexpr float kLobbyTimeout = 90.0f;
// The room's owner starts once the room has been full this long, so that every member has the latest list.
constexpr float kGatheredFor = 1.5f;
// The result shows this long before the bot asks for the next round.
constexpr float kResultPause = 2.0f;
// Game seconds a player out of the round waits to hear who won it.
constexpr float kDecisionWait = 60.0f;
// A fill well over the brim: the overfill ends the round at once.
constexpr float kOverfill = 130.0f;
// Frames a pop-up answered "later" gets to go away.
constexpr int kPopupFrames = 30;

// The bot's report lines go to standard output whatever the log shows: they are what the bot is run for.
void Report(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace

std::optional<AutoplayMatch> AutoplayMatch::Parse(std::string_view text) {
    AutoplayMatch m;
    if (text == "quick") {
        m.kind = Kind::kQuick;
        return m;
    }
    constexpr std::string_view kCreate = "create:";
    constexpr std::string_view kJoin = "join:";
    if (text.substr(0, kCreate.size()) == kCreate) {
        const std::string_view n = text.substr(kCreate.size());
        int players = 0;
        const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), players);
        if (ec != std::errc() || end != n.data() + n.size() || players < 2 || players > kMaxPlayers)
            return std::nullopt;
        m.kind = Kind::kCreate;
        m.players = players;
        return m;
    }
    if (text.substr(0, kJoin.size()) == kJoin && text.size() > kJoin.size()) {
        m.kind = Kind::kJoin;
        m.roomId = std::string(text.substr(kJoin.size()));
        return m;
    }
    return std::nullopt;
}

float MatchBot::Now() const {
    return Qent::Time::unscaledTime();
}

void MatchBot::Update() {
    if (step_ == Step::kDone) return;
    if (Qent::SceneManager::GetActiveSceneName() != "MainScene") {
        if (++introFrames_ >= kIntroFrames) {
            Qent::SceneManager::LoadScene("MainScene");
            introFrames_ = 0;
        }
        return;
    }
    if (!MainController::Instance || !PlayerController::Instance || !PlayerP2PNet::Instance ||
        !BriskP2PNet::Instance)
        return;
    // A pop-up (the rating request after a few plays) would take every press meant for the board.
    const int frame = Qent::Time::frameCount();
    if (frame < popupIdleUntil_) return;
    if (!hand_.Holding() && BotFinger::AnswerPopupLater()) {
        popupIdleUntil_ = frame + kPopupFrames;
        return;
    }
    switch (step_) {
        case Step::kIntro:
            step_ = Step::kConnect;
            stepSince_ = Now();
            Connect();
            break;
        case Step::kConnect:
            Connect();
            break;
        case Step::kEnter:
            Enter();
            break;
        case Step::kLobby:
            Lobby();
            break;
        case Step::kPlaying:
            Play();
            break;
        case Step::kResult:
            Result();
            break;
        case Step::kDone:
            break;
    }
}

void MatchBot::Connect() {
    MainController& flow = *MainController::Instance.Get();
    BriskP2PNet& net = *BriskP2PNet::Instance.Get();
    if (Now() == stepSince_) {
        // The two-player menu connects to the room service; the first time it shows its rules instead.
        flow.ChangeState(kStateTwoPlayerMenu);
        if (flow.helpDialog && flow.helpDialog->activeSelf()) {
            flow.helpDialog->SetActive(false);
            flow.ChangeState(kStateTwoPlayerMenu);
        }
        return;
    }
    if (net.connected && net.serviceState == 1) {
        step_ = Step::kEnter;
        stepSince_ = Now();
    } else if (Now() - stepSince_ > kConnectTimeout) {
        Fail("the room service does not answer");
    }
}

void MatchBot::Enter() {
    PlayerP2PNet& two = *PlayerP2PNet::Instance.Get();
    switch (match.kind) {
        case AutoplayMatch::Kind::kQuick:
            two.ButtonAction(MainAction::kQuickMatch);
            break;
        case AutoplayMatch::Kind::kCreate:
            two.ButtonAction(MainAction::kPrivateRoom);
            two.ButtonAction(MainAction::kCreateRoom);
            break;
        case AutoplayMatch::Kind::kJoin:
            two.ButtonAction(MainAction::kPrivateRoom);
            if (Qent::InputField* field = two.roomIdEntryText.Get()) field->SetText(match.roomId);
            two.ButtonAction(MainAction::kJoinRoom);
            break;
        case AutoplayMatch::Kind::kNone:
            break;
    }
    step_ = Step::kLobby;
    stepSince_ = Now();
}

void MatchBot::Lobby() {
    PlayerP2PNet& two = *PlayerP2PNet::Instance.Get();
    BriskP2PNet& net = *BriskP2PNet::Instance.Get();
    if (match.kind == AutoplayMatch::Kind::kCreate && !roomLogged_ && !net.roomIdText.empty()) {
        roomLogged_ = true;
        Report("autoplay: room " + net.roomIdText);
    }
    if (PlayerP2PNet::run.matchState > 0) {
        step_ = Step::kPlaying;
        stepSince_ = Now();
        return;
    }
    const bool openRoom = net.isRoomOwner.load() && net.roomPhase.load() == 1;
    if (match.kind == AutoplayMatch::Kind::kCreate && openRoom &&
        net.PeerCount() >= static_cast<size_t>(match.players)) {
        if (gatheredSince_ < 0) {
            gatheredSince_ = Now();
        } else if (Now() - gatheredSince_ >= kGatheredFor) {
            gatheredSince_ = -1;
            two.ButtonAction(MainAction::kStartRoomMatch);
        }
    } else {
        gatheredSince_ = -1;
    }
    if (Now() - stepSince_ > kLobbyTimeout) Fail("no match started");
}

void MatchBot::Play() {
    PlayerController& play = *PlayerController::Instance.Get();
    MainController& flow = *MainController::Instance.Get();
    PlayerP2PNet& two = *PlayerP2PNet::Instance.Get();
    BriskP2PNet& net = *BriskP2PNet::Instance.Get();
    if (!roundRunning_ && PlayerP2PNet::run.matchState == 1) {
        roundRunning_ = true;
        roundSeed_ = play.levelSeed;
        // This device's place among the players of the round decides which ball it gives away.
        int players = 0;
        int place = 0;
        const auto peers = net.CopyPeers();
        for (size_t i = 0; i < peers.size(); ++i) {
            if (peers[i].IsGone()) continue;
            if (static_cast<int>(i) == net.selfIndex) place = players;
            ++players;
        }
        const int winner = players > 0 ? roundsPlayed % players : 0;
        failBall_ = players > 0 ? (place - winner + players) % players : 0;
        watched_.clear();
        for (size_t i = 0; i < peers.size(); ++i) {
            if (!peers[i].IsGone() && static_cast<int>(i) != net.selfIndex)
                watched_.push_back(static_cast<int>(i));
        }
        moved_.assign(watched_.size(), false);
        standingsReported_ = false;
    }
    WatchFigures();
    if (roundRunning_ && PlayerP2PNet::run.matchState == 0) {
        // The round is over, here or by another player's result: the hand lets go, the result is noted.
        hand_.Release();
        roundRunning_ = false;
        const bool won = two.wonRound == 1;
        ++roundsPlayed;
        roundsWon += won ? 1 : 0;
        Report("autoplay: round " + std::to_string(roundsPlayed) + " seed " + roundSeed_ + " " +
               (won ? "won" : "lost"));
        step_ = Step::kResult;
        stepSince_ = Now();
        return;
    }
    if (hand_.Step(play, -1.0f)) return;
    if (play.missionOverlay && play.missionOverlay->activeInHierarchy()) {
        play.DismissMissionCard();
        return;
    }
    if (PlayerP2PNet::run.matchState != 1 || flow.playPhase != kRoundPlaying) return;
    const ScoreManager* score = ScoreManager::Instance.Get();
    const int ball = (score ? score->Score() : 0) + 1;
    hand_.Step(play, ball == failBall_ ? kOverfill : PourHand::ScoringFill(play, 0.5f));
}

void MatchBot::WatchFigures() {
    const PlayerP2PNet& two = *PlayerP2PNet::Instance.Get();
    const auto peers = BriskP2PNet::Instance->CopyPeers();
    for (size_t k = 0; k < watched_.size(); ++k) {
        const auto i = static_cast<size_t>(watched_[k]);
        const Qent::GameObject* figure = i < peers.size() ? peers[i].avatar.Get() : nullptr;
        if (figure && !(figure->transform()->localPosition() == two.spawnPosition)) moved_[k] = true;
    }
}

void MatchBot::ReportStandings(bool pauseOver) {
    if (standingsReported_) return;
    const PlayerP2PNet& two = *PlayerP2PNet::Instance.Get();
    bool decided = two.wonRound == 1;
    for (const PeerRecord& p : BriskP2PNet::Instance->CopyPeers()) decided = decided || p.status == 2;
    if (!decided && !pauseOver) return;
    standingsReported_ = true;
    int moved = 0;
    for (const bool m : moved_) moved += m ? 1 : 0;
    Report("autoplay: round " + std::to_string(roundsPlayed) + " figures moved " + std::to_string(moved) +
           " of " + std::to_string(moved_.size()));
    std::string lines = two.rankingText ? Qent::RichText::StripTags(two.rankingText->text) : std::string();
    while (!lines.empty() && lines.back() == '\n') lines.pop_back();
    for (size_t at = lines.find('\n'); at != std::string::npos; at = lines.find('\n', at))
        lines.replace(at, 1, " | ");
    Report("autoplay: round " + std::to_string(roundsPlayed) + " ranking " + lines);
}

void MatchBot::Result() {
    PlayerController& play = *PlayerController::Instance.Get();
    PlayerP2PNet& two = *PlayerP2PNet::Instance.Get();
    if (play.missionOverlay && play.missionOverlay->activeInHierarchy()) play.DismissMissionCard();
    WatchFigures();
    // A player out early waits for the round's winner: its standings and its next round come after.
    const float waited = Now() - stepSince_;
    ReportStandings(waited >= kDecisionWait);
    if (waited < kResultPause || !standingsReported_) return;
    if (roundsPlayed >= match.rounds) {
        // A member leaves the room properly, so the others need not wait for it to fall silent.
        if (match.kind == AutoplayMatch::Kind::kJoin) two.ButtonAction(MainAction::kLeaveMatch);
        played_ = true;
        Finish("autoplay: match over seed " + roundSeed_ + " rounds " + std::to_string(roundsPlayed) + " won " +
               std::to_string(roundsWon));
        return;
    }
    two.ButtonAction(MainAction::kPlayAgain);
    step_ = Step::kLobby;
    stepSince_ = Now();
}

void MatchBot::Fail(const std::string& why) {
    Finish("autoplay: match failed: " + why);
}

bool MatchBot::ConcludeRun() {
    if (step_ != Step::kDone) {
        Report("autoplay: match failed: the run ended after " + std::to_string(roundsPlayed) + " of " +
               std::to_string(match.rounds) + " rounds");
        step_ = Step::kDone;
    }
    return played_;
}

void MatchBot::Finish(const std::string& line) {
    Report(line);
    step_ = Step::kDone;
    // One more second of frames lets the last messages leave before the program ends.
    Invoke(
        [] {
            if (Qent::Engine* engine = Qent::Engine::Current()) engine->Quit();
        },
        1.0f);
}

Qent::Ref<MatchBot> InstallMatchBot(const AutoplayMatch& match) {
    Qent::GameObject* go = Qent::GameObject::Create("MatchBot");
    Qent::DontDestroyOnLoad(go);
    MatchBot* bot = go->AddComponent<MatchBot>();
    bot->match = match;
    return Qent::Ref<MatchBot>(bot);
}

}  // namespace QentGame
