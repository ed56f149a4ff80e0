/*
 * Carries a two-player match from the buttons to the result banner, while the transport returned
 * by Net() moves the messages and holds the peer records. run.matchState is the clock behind it: a
 * match start sets it to 5, Update counts it down to 2, BeginPlay turns it into 1 and
 * ShowRoundResult puts it back to 0. During play Update sends ball states and scores, and
 * JudgeScores or a dropped player settles wonRound before EndRoundForResult ends the round. The
 * peer records are shared with the transport, so they are read and changed here under
 * transportLock, which is released before calls to methods that take it themselves.
 */
#include "net/PlayerP2PNet.h"

#include <algorithm>

#include "gameplay/PlayerController.h"
#include "net/BriskP2PNet.h"
#include "net/protocol/MatchSeed.h"
#include "net/protocol/NameText.h"
#include "net/protocol/PeerMessage.h"
#include "net/protocol/PlayerState.h"
#include "net/protocol/WireText.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/Timers.h"
#include "platform/engine/Transform.h"
#include "platform/services/GameServices.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "shell/ButtonActions.h"
#include "shell/GlobalGameHelper.h"
#include "shell/GlobalHelper.h"
#include "shell/I18N.h"
#include "shell/FlowPort.h"
#include "shell/ScoreManager.h"
#include "shell/SoundManager.h"

using namespace Qent;

namespace QentGame {

namespace {

// A scene reference that is unset or gone is passed over here and in SetText, so callers need no
// check of their own.
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.Get()) go->SetActive(shown);
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->text = value;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Life cycle and wiring

void PlayerP2PNet::Awake() {
    Instance = Ref<PlayerP2PNet>(this);
    run.matchState = 0;
    if (BriskP2PNet* n = Net()) {
        n->twoPlayer = Ref<TwoPlayerLink>(this);
        // Each callback is set only while it is still empty, so one installed earlier stays in
        // place. The lambdas capture nothing and therefore stay usable after this component is
        // destroyed.
        if (!n->showNativePopup) {
            n->showNativePopup = [](const std::string& m, const std::string& t) {
                GlobalHelper::ShowNativePopup(m, t);
            };
        }
        if (!n->showMessage) n->showMessage = [](const std::string& m) { GlobalHelper::ShowMessage(m); };
        if (!n->shareText) {
            n->shareText = [](const std::string& text) { GlobalHelper::ShareViaIntent(text, {}, {}); };
        }
    }
}

void PlayerP2PNet::Start() {
    if (BriskP2PNet* n = Net()) n->twoPlayer = Ref<TwoPlayerLink>(this);
    SetShown(twoPlayerScreen, false);
    // The field handlers keep a Ref and resolve it at each call, so an edit that ends after this
    // component is gone does nothing.
    Ref<PlayerP2PNet> self(this);
    if (InputField* port = portField.Get()) {
        port->onEndEdit.Add([self](const std::string& text) {
            if (PlayerP2PNet* p = self.Get()) p->OnPortEdited(text);
        });
        // The port in use: a port given for this run only shows instead of the stored one.
        const BriskP2PNet* n = Net();
        port->SetText(std::to_string(n && n->portOverride > 0 ? n->portOverride : LoadPort()));
    }
    LoadPlayerName();
    if (InputField* name = nameField.Get()) {
        name->onEndEdit.Add([self](const std::string& text) {
            if (PlayerP2PNet* p = self.Get()) p->OnNameEdited(text);
        });
    }
    spawnPosition = Vector3::zero;
}

void PlayerP2PNet::OnDestroy() {
    // Only the registered component clears the shared state. When a newer one has already taken
    // Instance in Awake, destroying the older one must not cancel the newer one's match.
    if (Instance.Get() == this) {
        Instance = Ref<PlayerP2PNet>(nullptr);
        run.matchState = 0;
    }
}

bool PlayerP2PNet::InPrivateRoom() const {
    const BriskP2PNet* n = Net();
    return n && n->matchMode.load() == 1;
}

void PlayerP2PNet::ConnectService() {
    if (BriskP2PNet* n = Net()) n->StartConnect();
}

// A transport set in the scene goes before the global instance. The result may be null, so callers
// check it before use.
BriskP2PNet* PlayerP2PNet::Net() const {
    if (BriskP2PNet* n = net.Get()) return n;
    return BriskP2PNet::Instance.Get();
}

FlowPort* PlayerP2PNet::Flow() {
    return FlowPort::Instance.Get();
}

PlayerController* PlayerP2PNet::Player() {
    return PlayerController::Instance.Get();
}

void PlayerP2PNet::Send(std::string message, int target) {
    if (BriskP2PNet* n = Net()) n->Send(std::move(message), target);
}

// Calls a member function once after the delay. The Ref is resolved when the timer fires, so a
// step still due after the component's destruction is skipped.
void PlayerP2PNet::ScheduleOnce(float seconds, void (PlayerP2PNet::*step)()) {
    Timers::ScheduleFixed(seconds, [self = Ref<PlayerP2PNet>(this), step] {
        if (PlayerP2PNet* p = self.Get()) (p->*step)();
    });
}

std::string PlayerP2PNet::DrawSeed() {
    return MatchSeed::Draw(seeds_);
}


// matchMode 0 is a quick match and 1 a private room, so a room never counts as a duel, even while
// oneOnOne is set.
bool PlayerP2PNet::Duel() const {
    const BriskP2PNet* n = Net();
    return n && n->matchMode.load() == 0 && n->oneOnOne;
}

// ---------------------------------------------------------------------------------------------------------
// Name and port

int PlayerP2PNet::LoadPort() const {
    // The transport's localPort is the fallback for a port that was never stored; the constant
    // serves only while there is no transport.
    const BriskP2PNet* n = Net();
    return DefaultLoadPort(n ? n->localPort : BriskP2PNet::kDefaultPort);
}

int PlayerP2PNet::LoadPort(int fallback) const {
    return DefaultLoadPort(fallback);
}

void PlayerP2PNet::LoadPlayerName() {
    InputField* field = nameField.Get();
    if (!field) return;
    field->SetText(SignedIn() ? GameServices::localUserName() : PlayerPrefs::GetString(UserNameKey, ""));
}

// The name of a signed-in player comes from the game service, so the edit is put back and nothing
// is stored. A name typed earlier without sign-in stays untouched in the preferences.
void PlayerP2PNet::OnNameEdited(const std::string& text) {
    if (SignedIn()) {
        if (InputField* field = nameField.Get()) field->SetText(GameServices::localUserName());
        return;
    }
    PlayerPrefs::SetString(UserNameKey, text);
    PlayerPrefs::Save();
}

// Stores an accepted port and reconnects on it. The length is checked before the range, so "80" is
// refused although it lies between 1 and 65535, while "8080" passes both checks.
void PlayerP2PNet::OnPortEdited(const std::string& text) {
    // A port is a whole number the socket can bind; anything else keeps the stored one.
    const auto port = WireText::CharCount(text) >= 3 ? WireText::ParseWhole(text, 1, 65535) : std::nullopt;
    BriskP2PNet* n = Net();
    if (!port) {
        const int current = n ? n->localPort : LoadPort();
        const std::string message = "Port Must Unique and != 0, like: " + std::to_string(current);
        if (n && n->showMessage) {
            n->showMessage(message);
        } else {
            GlobalHelper::ShowMessage(message);
        }
        return;
    }
    // Saved before the reconnect, so that a reconnect that reads the stored port finds the new
    // one.
    PlayerPrefs::SetInt(PortKey, static_cast<int>(*port));
    PlayerPrefs::Save();
    if (n) n->ReconnectOnNewPort();
}

std::string PlayerP2PNet::CleanName(std::string_view text) {
    return NameText::CleanName(text);
}

// The name field decides whenever it exists, even when it is empty. The service name or the stored
// one is used only where the scene has no such field.
std::string PlayerP2PNet::CleanedName() const {
    const InputField* field = nameField.Get();
    if (field) return CleanName(field->text());
    return CleanName(SignedIn() ? GameServices::localUserName() : PlayerPrefs::GetString(UserNameKey, ""));
}

bool PlayerP2PNet::SignedIn() const {
    return GameServices::IsAuthenticated();
}

void PlayerP2PNet::SendPlayerInfo(int target) {
    Send(PeerMessage::Info(SignedIn(), CleanedName()), target);
}

void PlayerP2PNet::ApplyPeerInfo(std::string_view info, int index) {
    if (BriskP2PNet* n = Net()) n->ApplyPeerInfo(info, index);
}

std::string PlayerP2PNet::RoomIdEntryText() const {
    const InputField* field = roomIdEntryText.Get();
    return field ? field->text() : std::string();
}

bool PlayerP2PNet::InTwoPlayerFlow() const {
    const PlayerController* player = Player();
    const FlowPort* flow = Flow();
    if (!player || player->twoPlayerMode <= 0 || !flow) return false;
    // A search, a lobby and a match round all run as a round (state -1); the two-player menus and the
    // result of a match round have states of their own. "Menu" or "Back" leave for the ready screen.
    const int s = flow->state;
    return s < 0 || s == kStateResult || s == kStateTwoPlayerMenu || s == kStateTwoPlayerRoom ||
           s == kStateTwoPlayerWaiting;
}

void PlayerP2PNet::ShowRoomId(const std::string& roomId) {
    SetText(roomIdText, roomId);
}

void PlayerP2PNet::ShowRoomPlayers(const std::string& names, const std::string& count) {
    SetText(roomPlayersText, names);
    SetText(playerCountText, count);
}

// The two counters and the wins by address are cleared together, so that the totals and the
// ranking start from the same point. roundCounted_ is left alone because BeginPlay clears it for
// the next round.
void PlayerP2PNet::ResetRoomRounds() {
    roundsPlayed = 0;
    roundsWon = 0;
    roundWins_.clear();
}

// ---------------------------------------------------------------------------------------------------------
// Entering a match

void PlayerP2PNet::StartLevelRound() {
    PlayerController* player = Player();
    FlowPort* flow = Flow();
    if (!player || !flow) return;
    // A mode already above 1 is kept; only a player not yet in the two-player mode is raised to 1.
    player->twoPlayerMode = std::max(player->twoPlayerMode, 1);
    // The round behind the waiting panel closed the start gate; a match start opens it again, or the
    // match would never get its seeded round.
    flow->startEnabled = 1;
    player->StartRound();
}

// Sets matchState to 0, which also cancels a running countdown. It therefore has to run before a
// caller sets a state of its own: StartMatchAsOwner calls ShowRoomScreen first and StartMatchRound
// after it.
void PlayerP2PNet::OpenTwoPlayerScreen() {
    SetShown(waitingPanel, true);
    SetShown(twoPlayerScreen, true);
    run.matchState = 0;
    if (PlayerController* player = Player()) player->twoPlayerMode = 1;
    if (Text* result = resultText.Get()) result->gameObject()->SetActive(false);
}

void PlayerP2PNet::QuietWaitingRound() {
    PlayerController* player = Player();
    if (!player) return;
    // The round behind the waiting panel is nobody's to play: its mission card would cover the search,
    // its ball, counters, help and hint button would show with it. A card it put up is the match's
    // round's to show.
    const GameObject* overlay = player->missionOverlay.Get();
    // Whether a card is up is read before ClearRound, which could take the card down and so hide
    // that it had been shown.
    const GameObject* card = player->missionCard ? player->missionCard->gameObject() : nullptr;
    const bool cardUp = (overlay && overlay->activeSelf()) || (card && card->activeSelf());
    player->ClearRound();
    if (cardUp) player->shownLevelLabel.clear();
    if (FlowPort* flow = Flow()) flow->HidePanel(Panel::kHelp);
    if (player->hintButton) player->hintButton->gameObject()->SetActive(false);
}

void PlayerP2PNet::StartMatchRound(const std::string& seed) {
    PlayerController* player = Player();
    // The seed has to be in place before StartLevelRound below starts the round that uses it.
    if (player) player->levelSeed = seed;
    run.matchState = kCountdownStart;
    // Marks the previous round as over before the new one is set up; BeginPlay sets the phase to
    // playing when the countdown has run out.
    if (FlowPort* flow = Flow()) flow->playPhase = kRoundOver;
    StartLevelRound();
    // Every device of the match plays on the colour of its seed; the last result's colour stays behind.
    const GlobalGameHelper* helper = GlobalGameHelper::Instance.Get();
    // The check for an empty list also keeps the remainder below from dividing by zero. With 5
    // colours a hash of 17 picks index 2, and equal seeds pick equal indexes as long as the lists
    // have the same length.
    if (player && helper && !helper->backgroundColors.empty()) {
        const size_t count = helper->backgroundColors.size();
        PlayerController::ApplyBackgroundColor(static_cast<int>(GlobalHelper::HashText(seed) % count),
                                               kMatchColourSeconds);
    }
}

// Opens the search screen, then either offers the last partner a rematch (matchState 10) or
// searches at once (matchState still 0). When the offer goes unanswered, StepMatchState clears the
// peers and calls this again, so that the second pass searches instead of asking the old partner
// once more.
void PlayerP2PNet::StartQuickMatch() {
    BriskP2PNet* n = Net();
    if (!n) return;
    if (n->serviceState < 0) {
        n->ReportServiceDown();
        return;
    }
    // Not connected yet: one attempt is made here, and the match goes on only if the state is
    // above 0 straight after it. Otherwise the call ends before any match state or screen has
    // changed.
    if (n->serviceState == 0) {
        n->StartConnect();
        if (n->serviceState <= 0) return;
    }
    startTime = 0;
    clockSynced = 0;
    // Messages of the last match can wait in two places, the transport's inbox and the entries
    // already taken over from it. Both are emptied so that none is handled as part of the new
    // match.
    n->peerInbox.Clear();
    pending_.clear();
    n->matchmaking = true;
    n->matchMode = 0;
    OpenTwoPlayerScreen();
    if (n->oneOnOne) {
        SetShown(roomView, false);
        SetShown(duelView, true);
    } else {
        SetText(rankingText, "loading...");
    }
    opponentScore = 0;
    SetText(opponentScoreText, "0");
    wonRound = 0;
    if (FlowPort* flow = Flow()) flow->playPhase = kRoundOver;
    // The round has to be started first, since QuietWaitingRound then clears away what the start
    // put on the board.
    StartLevelRound();
    QuietWaitingRound();

    if (n->oneOnOne) {
        bool recentPartner = false;
        {
            // The lock covers only this look at the peers and is released before the offer or the
            // search goes to the transport.
            std::lock_guard lock(n->transportLock);
            if (n->peers.size() > 1) {
                // A duel has two entries, so the other one is 1 for device 0 and 0 otherwise. With
                // frameStamp at 100 and the window of 30, a partner last heard at 71 gets an offer
                // and one last heard at 70 does not.
                const auto& other = n->peers[n->selfIndex == 0 ? 1 : 0];
                recentPartner = other->lastHeard > BriskP2PNet::frameStamp.load() - kRematchHeardWithin;
            }
        }
        if (recentPartner) {
            run.matchState = kRematchWait;
            Send(PeerMessage::RematchOffer(), BriskP2PNet::kToAll);
        }
    }
    if (run.matchState == 0) {
        roundWins_.clear();  // a search finds a new match, which counts its own rounds
        n->SearchMatch();
    }
}

void PlayerP2PNet::ShowRoomScreen() {
    BriskP2PNet* n = Net();
    if (n) {
        n->matchmaking = false;
        n->matchMode = 1;
    }
    OpenTwoPlayerScreen();
    SetShown(roomView, true);
    SetShown(duelView, false);
    RefreshRanking();
    wonRound = 0;
}

// Puts a member into the lobby, where it waits behind the panel until StartMatchAsMember runs. The
// round started here is emptied again at once and is not the one that will be played.
void PlayerP2PNet::EnterRoomAsMember() {
    startTime = 0;
    clockSynced = 0;
    ShowRoomScreen();
    if (FlowPort* flow = Flow()) flow->playPhase = kRoundOver;
    StartLevelRound();
    QuietWaitingRound();
}

void PlayerP2PNet::StartRoomMatch() {
    BriskP2PNet* n = Net();
    if (!n || n->PeerCount() < 2) return;
    n->roomPhase = 10;
    StartMatchAsOwner();
}

// Does nothing while a rematch wait, a countdown or a round is on, or on a device that does not
// own the room. The peer list goes out ahead of the seed, so the members can know who plays before
// the match begins.
void PlayerP2PNet::StartMatchAsOwner() {
    BriskP2PNet* n = Net();
    if (!n || run.matchState > 0 || !n->isRoomOwner.load()) return;
    n->SendPeerList(BriskP2PNet::kToAll);
    ShowRoomScreen();
    n->roomPhase = 0;
    const std::string seed = DrawSeed();
    // The same seed goes out three times because a datagram may be lost. A repeat cannot restart a
    // member's countdown through StartMatchAsMember, which returns while matchState is above 0.
    for (const float at : {0.3f, 0.8f, 1.3f}) {
        Timers::ScheduleFixed(at, [self = Ref<PlayerP2PNet>(this), seed] {
            if (PlayerP2PNet* p = self.Get()) p->Send(PeerMessage::RoomSeed(seed), BriskP2PNet::kToAll);
        });
    }
    ScheduleOnce(1.5f, &PlayerP2PNet::SendStickId);
    // The delay of 3 s equals the time matchState takes from 5 down to 2, so startTime is the
    // moment at which play is due to begin.
    startTime = Time::realtimeSinceStartup() + kStartDelay;
    StartMatchRound(seed);
    ResetPeersForRound();
}

// The member's side of a room start. The seed is read from the player's levelSeed, so it must have
// been stored there before this call.
void PlayerP2PNet::StartMatchAsMember() {
    BriskP2PNet* n = Net();
    if (!n || run.matchState > 0) return;
    n->roomPhase = 0;
    // Zero lets SendClockRequest through. Three requests are planned in case one is lost, and
    // those still due are dropped once clockSynced has been set.
    clockSynced = 0;
    Send(PeerMessage::Hello(), BriskP2PNet::kToAll);
    for (const float at : {0.2f, 0.8f, 1.4f}) ScheduleOnce(at, &PlayerP2PNet::SendClockRequest);
    ScheduleOnce(1.6f, &PlayerP2PNet::SendStickId);
    const PlayerController* player = Player();
    StartMatchRound(player ? player->levelSeed : std::string());
    ResetPeersForRound();
}

void PlayerP2PNet::BeginMatch(const std::string& seed) {
    // The quick-match start of the transport: the seed came from the service or the rematch answer. A
    // rematch keeps the partner's record, whose state count ran up in the last round while the partner's
    // own count starts again at 1: without the reset every state of the new round would read as late.
    SetShown(waitingPanel, false);
    startTime = Time::realtimeSinceStartup() + kStartDelay;
    StartMatchRound(seed);
    EnterRoundAll();
    RefreshRanking();
}

// A status above 0 means still in the round for AllOthersOut and JudgeScores; -1 marks a player
// who is out.
void PlayerP2PNet::EnterRound(PeerRecord& peer) {
    peer.status = 1;
    peer.roundScore = 0;
    peer.lastSequence = 0;
    peer.lastStep = -1;
}

void PlayerP2PNet::EnterRoundAll() {
    BriskP2PNet* n = Net();
    if (!n) return;
    std::lock_guard lock(n->transportLock);
    for (const auto& p : n->peers) {
        if (!p->IsGone()) EnterRound(*p);  // a player who left stays out of the new round
    }
}

void PlayerP2PNet::ResetPeersForRound() {
    EnterRoundAll();
    SetShown(waitingPanel, false);
    RefreshRanking();
    // A ball is built only when there is none and no build is running, so a repeated call does not
    // start a second build.
    if (PlayerController* player = Player()) {
        if (!player->buildRunning() && !player->ball) player->StartBuildBall();
    }
}

void PlayerP2PNet::SendClockRequest() {
    if (clockSynced != 0) return;
    // Sends this device's own clock reading to entry 0, which on a member is the room owner.
    Send(PeerMessage::ClockRequest(Time::realtimeSinceStartup()), 0);
}

void PlayerP2PNet::SendStickId() {
    const PlayerController* player = Player();
    Send(PeerMessage::Stick(player ? player->stickId : 0), BriskP2PNet::kToAll);
}

// ---------------------------------------------------------------------------------------------------------
// Every frame

void PlayerP2PNet::Update() {
    const float dt = Time::deltaTime();
    // The two send steps run before the countdown step, so the frame that enters play sends
    // nothing yet; the first state and score follow in the next frame at the earliest. BeginPlay
    // comes after StepMatchState to catch the value 2 in the same frame.
    StepStateMessage(dt);
    StepScore(dt);
    StepMatchState(dt);
    if (run.matchState == 2) BeginPlay();
    DrainInbox();
    DropSilentPeers();
}

// The three situations exclude each other: a round has matchState 1, while both lobbies have 0 and
// differ in who owns the room. roomPhase 1 is the owner's open lobby and 2 a member's wait in one.
void PlayerP2PNet::DropSilentPeers() {
    BriskP2PNet* n = Net();
    if (!n) return;
    const bool round = run.matchState == 1;
    const bool lobby =
        run.matchState == 0 && n->matchMode.load() == 1 && n->isRoomOwner.load() && n->roomPhase.load() == 1;
    // A member waiting in a lobby watches the owner alone: the owner answers each of its greetings (once a
    // second), while the other members speak to it only when asked for their names.
    const bool memberLobby =
        run.matchState == 0 && n->matchMode.load() == 1 && !n->isRoomOwner.load() && n->roomPhase.load() == 2;
    if (!round && !lobby && !memberLobby) return;
    // Without direct sends every message goes to the host, so only the host hears the others.
    const bool hearsOthers = n->directToPeers || n->selfIndex == n->hostIndex;
    if (round && !hearsOthers) return;
    // This is the same clock that BeginPlay stamps into lastMessageAt, so the two can be compared,
    // and it does not follow the game's time scale.
    const float now = Time::unscaledTime();
    // Only the indexes are gathered under the lock; the players are dropped after it has been
    // released.
    std::vector<int> silent;
    {
        std::lock_guard lock(n->transportLock);
        for (size_t i = 0; i < n->peers.size(); ++i) {
            PeerRecord& peer = *n->peers[i];
            // In a round only those still playing are expected to speak.
            const bool finished = peer.status < 0 || peer.status == 2;
            // Entry 0 of a member is the owner, whatever its own index says before the owner's list came.
            if (memberLobby ? i != 0 : static_cast<int>(i) == n->selfIndex) continue;
            if (peer.IsGone() || (round && finished)) continue;
            // With the limit of 10 s, a player last heard at 20.0 is still kept at 30.0 and is
            // dropped in the first frame after that.
            if (peer.lastMessageAt < 0) {
                peer.lastMessageAt = now;  // never heard yet: its time runs from now
            } else if (now - peer.lastMessageAt > kSilentPeerSeconds) {
                silent.push_back(static_cast<int>(i));
            }
        }
    }
    if (memberLobby && !silent.empty()) {
        LeaveVanishedRoom();
        return;
    }
    // From the back, so that a lobby entry taken out does not shift the ones still to go.
    for (auto it = silent.rbegin(); it != silent.rend(); ++it) {
        Log("A player silent for " + std::to_string(static_cast<int>(kSilentPeerSeconds)) + " s is dropped");
        n->DropPeer(*it);
    }
    // Called once, however many players fell silent, and only after all of them were dropped, so
    // the check for remaining players sees the final list.
    if (round && !silent.empty()) OtherPlayerOut();
}

void PlayerP2PNet::LeaveVanishedRoom() {
    Log("The room owner silent for " + std::to_string(static_cast<int>(kSilentPeerSeconds)) +
        " s is gone; its room is left");
    // As the player's own leave button does it, then the word a member gets for a room that is not there.
    ButtonAction(MainAction::kLeaveMatch);
    if (BriskP2PNet* n = Net()) n->Popup(I18N::TranslateOrKey("^room_404"), "Error");
}

void PlayerP2PNet::OtherPlayerOut() {
    if (Duel()) {
        wonRound = 1;
        EndRoundForResult();
        return;
    }
    // Refreshed before the check below, so the ranking is up to date even when the round goes on
    // with the players who are left.
    RefreshRanking();
    if (!AllOthersOut()) return;
    bool stillIn = false;
    if (BriskP2PNet* n = Net()) {
        std::lock_guard lock(n->transportLock);
        const auto own = PeerLocked(n->selfIndex);
        stillIn = own && own->status > 0;
    }
    if (stillIn) wonRound = 1;
    EndRoundForResult();
}

void PlayerP2PNet::StepStateMessage(float dt) {
    // When the timer has run out but the phase or the ball does not allow a state yet, the timer
    // stays at or below zero, and the state goes out in the first frame that allows it.
    if (stateTimer > 0) {
        stateTimer -= dt;
        return;
    }
    const FlowPort* flow = Flow();
    const PlayerController* player = Player();
    if (run.matchState != 1 || !flow || flow->playPhase != kRoundPlaying || !player || !player->ball) return;
    const Transform* ball = player->ball->transform();
    PlayerState state;
    state.x = ball->localPosition().x;
    state.yaw = ball->localEulerAngles().y;
    state.z = ball->localPosition().z;
    state.sequence = ++stateSequence;
    state.clock = Time::realtimeSinceStartup();
    Send(PeerMessage::State(state), BriskP2PNet::kToAll);
    // Added rather than assigned, so an overshoot shortens the next wait: a timer that ran to
    // -0.01 is set to 0.04.
    stateTimer += kStateInterval;
}

int32_t PlayerP2PNet::OwnScore() {
    const ScoreManager* score = ScoreManager::Instance.Get();
    return score ? score->Score() : 0;
}

// A changed score goes out in the same frame, an unchanged one only when scoreTimer_ has run down.
// BeginPlay sets lastSentScore_ to -1 so that a starting score of 0 already counts as a change.
void PlayerP2PNet::StepScore(float dt) {
    const FlowPort* flow = Flow();
    if (run.matchState != 1 || !flow || flow->playPhase != kRoundPlaying) return;
    const int32_t score = OwnScore();
    if (score == lastSentScore_ && scoreTimer_ > 0) {
        scoreTimer_ -= dt;
        return;
    }
    SendScore(score, ++scoreSequence_);
}

void PlayerP2PNet::SendScore(int32_t score, int32_t second) {
    lastSentScore_ = score;
    scoreTimer_ = kScoreResend;
    Send(PeerMessage::Score(score, second), BriskP2PNet::kToAll);
    // The own record gets the score as well, so the ranking works with the figure the others were
    // sent. The lock ends with this block because JudgeScores takes it again.
    if (BriskP2PNet* n = Net()) {
        std::lock_guard lock(n->transportLock);
        if (auto own = PeerLocked(n->selfIndex)) own->roundScore = score;
    }
    JudgeScores();
}

void PlayerP2PNet::JudgeScores() {
    BriskP2PNet* n = Net();
    if (!n || run.matchState != 1) return;
    const int32_t own = OwnScore();
    if (Duel()) {
        // With the margin of 3, an own score of 2 loses against 6 but not against 5: a lead of
        // exactly 3 decides nothing, in either direction.
        if (own + leadMargin < opponentScore) {
            wonRound = 0;
            EndRoundForResult();
        } else if (opponentScore < own - leadMargin) {
            wonRound = 1;
            EndRoundForResult();
        }
        return;
    }
    // The first entry of the ranking is taken as the leader below, so the ranking has to be
    // brought up to date with the new score first.
    RefreshRanking();
    int32_t leader = 0;
    bool othersIn = false;
    bool marked = false;
    {
        std::lock_guard lock(n->transportLock);
        if (!ranking.empty()) leader = ranking.front()->roundScore;
        if (own + leadMargin >= leader) {
            for (size_t i = 0; i < n->peers.size(); ++i) {
                PeerRecord& peer = *n->peers[i];
                if (static_cast<int>(i) == n->selfIndex || peer.status <= 0) continue;
                // With an own score of 10 and the margin of 3, a peer at 5 stays in and one at 4
                // is marked out. This device would give itself up sooner, at 6 against a leader
                // with 10.
                if (peer.roundScore < own - leadMargin - 2) {
                    peer.status = -1;
                    marked = true;
                } else {
                    othersIn = true;
                }
            }
        }
    }
    // In this case the loop above was skipped and othersIn is still false, so the loss has to be
    // settled here, before that flag could be read as a win.
    if (own + leadMargin < leader) {
        wonRound = 0;
        EndRoundForResult();
        return;
    }
    if (marked) RefreshRanking();
    if (!othersIn) {
        wonRound = 1;
        EndRoundForResult();
    }
}

// The rematch wait falls from 10 to 8 and so lasts about 2 s; the countdown falls from 5 to 2 in 3
// s. The values 0, 1 and 2 are left as they are.
void PlayerP2PNet::StepMatchState(float dt) {
    if (run.matchState > 8) {
        run.matchState -= dt;
        if (run.matchState <= 8) {
            // Nobody answered the rematch offer: search anew.
            run.matchState = 0;
            if (BriskP2PNet* n = Net()) n->ClearPeers();
            StartQuickMatch();
        }
    } else if (run.matchState > 2) {
        // Held at exactly 2 because Update compares with 2 to enter play; a value that slipped to
        // 1.99 would never start the round.
        run.matchState = std::max(2.0f, run.matchState - dt);
    }
}

void PlayerP2PNet::BeginPlay() {
    if (FlowPort* flow = Flow()) {
        flow->playPhase = kRoundPlaying;
        flow->ShowPanel(Panel::kTwoPlayerPlay);
    }
    run.matchState = 1;
    wonRound = 0;
    // Lets CountRoomRound count again, once, for the round that begins now.
    roundCounted_ = false;
    SetShown(waitingPanel, false);
    SetShown(twoPlayerScreen, false);
    if (Text* result = resultText.Get()) result->gameObject()->SetActive(false);
    BriskP2PNet* n = Net();
    if (n) n->matchmaking = false;
    // Timers at zero let the first state and the first score go out at the first chance, and that
    // state then carries number 1.
    stateTimer = 0;
    stateSequence = 0;
    lastSentScore_ = -1;
    scoreTimer_ = 0;
    if (n) {
        // Every player's silence is counted from the start of play.
        std::lock_guard lock(n->transportLock);
        for (const auto& p : n->peers) p->lastMessageAt = Time::unscaledTime();
    }
    if (n && n->matchMode.load() == 0 && !n->oneOnOne) {
        {
            std::lock_guard lock(n->transportLock);
            for (const auto& p : n->peers) EnterRound(*p);
        }
        n->RefreshPeerName(n->selfIndex);
        RefreshRanking();
    }
    PlayMatchMusic();
}

void PlayerP2PNet::PlayMatchMusic() {
    SoundManager* sound = SoundManager::Instance.Get();
    if (!sound || sound->soundState != SoundManager::kSoundAllOn || sound->musicMode <= 0) return;
    // Mode 1 lets menu music that is already playing run on, while a higher mode starts the game
    // track anew at each match.
    if (sound->musicMode == 1) {
        if (sound->IsMusicPlaying()) return;
        sound->StopMusic();
        sound->PlayMusic(sound->menuMusic, true);
    } else {
        sound->StopMusic();
        sound->PlayMusic(sound->gameMusic, true);
    }
}

// ---------------------------------------------------------------------------------------------------------
// The end of a round

void PlayerP2PNet::SetResult(const std::string& text, const Color& color, int fontSize) {
    if (Text* result = resultText.Get()) {
        result->text = text;
        result->color = color;
        if (fontSize > 0) result->fontSize = fontSize;
    }
}

void PlayerP2PNet::ShowRoundResult() {
    if (run.matchState <= 0) return;
    // Has to come before SendScore: with matchState at 0 the JudgeScores call inside it returns at
    // once, so the last score can neither change wonRound nor end the round a second time. It also
    // makes a second call of this method return above.
    run.matchState = 0;
    // The final score (the ball that ended the round) still reaches the others' rankings.
    if (OwnScore() != lastSentScore_) SendScore(OwnScore(), ++scoreSequence_);
    Text* result = resultText.Get();
    if (result) {
        result->gameObject()->SetActive(true);
        // A scale tween left from an earlier banner would go on changing the size, so it is
        // stopped and the banner put back to full size first.
        Tween::Kill(result->transform());
        result->transform()->SetLocalScale(Vector3::one);
    }
    if (wonRound == 1) {
        // The win here, or the status -1 in the other branch, is recorded before RefreshRanking
        // below, so the list shown with the result already includes it.
        CreditOwnWin();
        SetResult(ToUpperInvariant(I18N::TranslateOrKey("^winner")), Color::yellow, resultFontSize);
        if (SoundManager* sound = SoundManager::Instance.Get())
            sound->PlaySound(sound->winSound, true, true, 1.0f);
        if (result) {
            result->transform()->SetLocalScale(Vector3::zero);
            Tween::Scale(result->transform(), 1.0f, 0.5f).SetEase(Ease::OutBounce);
        }
    } else {
        if (BriskP2PNet* n = Net()) {
            std::lock_guard lock(n->transportLock);
            if (auto own = PeerLocked(n->selfIndex)) own->status = -1;
        }
        SetResult(ToUpperInvariant(I18N::TranslateOrKey("^failed")), Color::red, resultFontSize);
    }
    RefreshRanking();
    // A room round this device ended itself (five balls or a failure) counts on the result panel too.
    if (!Duel()) CountRoomRound();
    if (FlowPort* flow = Flow()) flow->ShowPanel(Panel::kTwoPlayerPlay);
    Send(wonRound == 1 ? PeerMessage::Won() : PeerMessage::Lost(), BriskP2PNet::kToAll);
}

// Hands the end of the round to the player controller, but only from a round in play: a lobby
// phase or a running search makes the call do nothing.
void PlayerP2PNet::EndRoundForResult() {
    const FlowPort* flow = Flow();
    const BriskP2PNet* n = Net();
    if (!flow || flow->playPhase != kRoundPlaying || !n || n->roomPhase.load() != 0 || n->matchmaking) return;
    if (n->matchMode.load() == 1 || !n->oneOnOne) {
        // A result of 0 turns into a win when nobody else is left in the round. This has to be
        // settled before CountRoomRound reads wonRound.
        if (wonRound == 0 && AllOthersOut()) wonRound = 1;
        CountRoomRound();
    }
    if (PlayerController* player = Player()) player->StartEndRound();
}

void PlayerP2PNet::CreditOwnWin() {
    BriskP2PNet* n = Net();
    if (!n) return;
    std::lock_guard lock(n->transportLock);
    // Keyed by address and not by index, since an entry's index can shift when another one is
    // taken out of a lobby.
    if (auto own = PeerLocked(n->selfIndex)) ++roundWins_[own->address];
}

void PlayerP2PNet::CountRoomRound() {
    // EndRoundForResult and ShowRoundResult can both get here for the same round, and the flag
    // lets only the first of them count. A win takes 3 played and 1 won to 4 and 2.
    if (roundCounted_) return;
    roundCounted_ = true;
    ++roundsPlayed;
    if (wonRound == 1) ++roundsWon;
}

// Also true without a transport and for an empty peer list. It takes transportLock itself, so
// callers must not hold it.
bool PlayerP2PNet::AllOthersOut() const {
    const BriskP2PNet* n = Net();
    if (!n) return true;
    std::lock_guard lock(n->transportLock);
    for (size_t i = 0; i < n->peers.size(); ++i) {
        if (static_cast<int>(i) != n->selfIndex && n->peers[i]->status > 0) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Buttons

void PlayerP2PNet::EnterTwoPlayerMenu() {
    // State 0 also cancels a countdown or a rematch wait that is still running.
    run.matchState = 0;
    if (BriskP2PNet* n = Net()) n->matchmaking = false;
}

void PlayerP2PNet::ButtonAction(int actionId) {
    BriskP2PNet* n = Net();
    FlowPort* flow = Flow();
    PlayerController* player = Player();
    switch (actionId) {
        case MainAction::kPlayAgain:  // play again
            if (!n) break;
            // A quick match goes through StartQuickMatch, which may offer the same partner a
            // rematch. In a room the owner opens it again and a member joins again.
            if (n->matchMode.load() == 0) {
                StartQuickMatch();
            } else if (n->isRoomOwner.load()) {
                n->ReopenRoom();
            } else {
                n->JoinRoom();
            }
            break;
        case MainAction::kLeaveTwoPlayerChoice:  // leave the two-player choice
            if (n) n->matchMode = 0;
            SetShown(twoPlayerScreen, false);
            if (flow) flow->ChangeState(kStateTwoPlayerMenu);
            break;
        case MainAction::kLeaveMatch: {  // leave the match
            run.matchState = 0;
            if (flow) flow->playPhase = kRoundOver;
            SetShown(twoPlayerScreen, false);
            if (!n) {
                if (flow) flow->ChangeState(kStateTwoPlayerMenu);
                break;
            }
            n->matchmaking = false;
            if (n->matchMode.load() != 1) {
                if (flow) flow->ChangeState(kStateTwoPlayerMenu);
            } else if (n->PeerCount() > 0 && n->isRoomOwner.load()) {
                if (flow) flow->ChangeState(kStateTwoPlayerWaiting);
            } else {
                if (n->PeerCount() > 0) n->Send(PeerMessage::Leave(), BriskP2PNet::kToAll);
                // Before the owner's list comes, a member's own index still reads 0, the owner's entry,
                // so the send to all passes the owner by: tell it on its own.
                if (n->selfIndex == 0 && !n->isRoomOwner.load() && n->PeerCount() > 0)
                    n->Send(PeerMessage::Leave(), 0);
                n->matchMode = 0;
                if (flow) flow->ChangeState(kStateTwoPlayerMenu);
            }
            break;
        }
        case MainAction::kQuickMatch:  // quick match
            if (player) player->twoPlayerMode = 1;
            StartQuickMatch();
            break;
        case MainAction::kPrivateRoom:  // private room
            if (player) player->twoPlayerMode = 1;
            roundWins_.clear();  // a room chosen from the menu is a match of its own
            // The last room id is filled in again, and RoomIdEntryText later reads it from this
            // field unless the player types another.
            if (n && !n->lastRoomId.empty()) {
                if (InputField* entry = roomIdEntryText.Get()) entry->SetText(n->lastRoomId);
            }
            if (flow) flow->ChangeState(kStateTwoPlayerRoom);
            break;
        case MainAction::kCreateRoom:  // create a room
            if (flow) flow->ChangeState(kStateTwoPlayerWaiting);
            if (n) n->CreateRoom();
            break;
        case MainAction::kJoinRoom:
            if (n) n->JoinRoomById();
            break;
        case MainAction::kInvite:
            if (n) n->ShareRoomId();
            break;
        case MainAction::kStartRoomMatch:
            StartRoomMatch();
            break;
        default:
            break;
    }
}

}  // namespace QentGame
