#pragma once
// The two-player mode on top of the transport: the two-player screen with its name and port fields, the
// quick match and the private room, the common match start with its corrected three-second countdown, this
// device's state during play, the winner decision and the result banner (PlayerP2PNet.cpp); and the
// receiving half: the handling of every peer message, the other players' figures and the ranking
// (PlayerP2PNetMessages.cpp). Everything runs on the main thread; the receive thread only fills the
// transport's peer inbox, which this component empties once per frame.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "net/AnswerLimiter.h"
#include "net/PeerInbox.h"
#include "net/PeerRecord.h"
#include "net/TwoPlayerLink.h"
#include "platform/core/Math.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "shell/PrefKeys.h"

namespace Qent {
class InputField;
class Text;
}  // namespace Qent

namespace QentGame {

class BriskP2PNet;
class FlowPort;
class PlayerController;

class PlayerP2PNet : public TwoPlayerLink {
public:
    static inline Qent::Ref<PlayerP2PNet> Instance{nullptr};
    // What lives for one run of the game; a new run starts from these values.
    struct RunState {
        // 0 no match; 10 waiting for a rematch answer (down to 8); 5 countdown (down to 2); 2 play begins; 1
        // round.
        float matchState = 0;
    };
    static RunState run;
    // A new run: no match.
    static void ResetRunState() { run = {}; }
    static constexpr const char* UserNameKey = PrefKeys::kP2PUserName;
    static constexpr const char* PortKey = PrefKeys::kP2PPort;

    static constexpr float kCountdownStart = 5.0f;
    static constexpr float kRematchWait = 10.0f;
    static constexpr int kRematchHeardWithin = 30;
    static constexpr float kStartDelay = 3.0f;
    static constexpr float kStateInterval = 0.05f;
    // How long the board takes to turn to the colour of a new match.
    static constexpr float kMatchColourSeconds = 0.5f;
    // A figure never glides longer than this, whatever clocks a peer reports.
    static constexpr float kMaxGlide = 1.0f;
    // Figures stay on the board whatever positions a peer reports.
    static constexpr float kMaxFigureOffset = 1000.0f;
    // The score goes out whenever it changes and again at this interval while the round runs, since a
    // datagram may be lost and nothing else repeats it.
    static constexpr float kScoreResend = 1.0f;
    // A player not heard from for this long is dropped (with its figure): during a round every player sends
    // its state 20 times a second of its own time and its score every second, in a lobby every member
    // greets once a second and the owner answers every greeting, so this much silence is a device that is
    // gone, not one that is slow. A member whose owner falls silent that long leaves the lobby.
    static constexpr float kSilentPeerSeconds = 10.0f;

    // Scene settings: the transport (BriskP2PNet::Instance when unset) and the interface.
    Qent::Ref<BriskP2PNet> net{nullptr};
    Qent::Ref<Qent::GameObject> twoPlayerScreen{nullptr};
    Qent::Ref<Qent::GameObject> waitingPanel{nullptr};
    Qent::Ref<Qent::GameObject> roomView{nullptr};
    Qent::Ref<Qent::GameObject> duelView{nullptr};
    Qent::Ref<Qent::Text> opponentScoreText{nullptr};
    Qent::Ref<Qent::Text> resultText{nullptr};
    Qent::Ref<Qent::Text> rankingText{nullptr};
    Qent::Ref<Qent::InputField> nameField{nullptr};
    Qent::Ref<Qent::InputField> portField{nullptr};
    Qent::Ref<Qent::Text> roomIdText{nullptr};
    Qent::Ref<Qent::Text> roomPlayersText{nullptr};
    Qent::Ref<Qent::InputField> roomIdEntryText{nullptr};
    Qent::Ref<Qent::Text> playerCountText{nullptr};
    // Sizes of the result banner: this device's own result, and the line naming another room player who
    // won (a long name must still fit on one line). 0 keeps the text's size.
    int resultFontSize = 0;
    int winnerNameFontSize = 0;

    // Match state.
    int32_t wonRound = 0;
    int32_t opponentScore = 0;
    Qent::Vector3 spawnPosition;
    float stateTimer = 0;
    int32_t stateSequence = 0;
    int32_t roundsPlayed = 0;
    int32_t roundsWon = 0;
    float startTime = 0;
    float clockSynced = 0;
    int32_t leadMargin = 3;
    std::vector<std::shared_ptr<PeerRecord>> ranking;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // What the flow asks when it shows the result and opens the two-player menu.
    bool InPrivateRoom() const;  // the transport plays a private-room match
    void ConnectService();

    // The player's name and the local port.
    int LoadPort() const;
    void LoadPlayerName();
    void OnNameEdited(const std::string& text);
    void OnPortEdited(const std::string& text);
    static std::string CleanName(std::string_view text);
    void SendPlayerInfo(int target);
    void ApplyPeerInfo(std::string_view info, int index);

    // The flow of a match.
    void StartQuickMatch();
    void StartRoomMatch();
    void EnterRoomAsMember() override;
    void ShowRoomScreen();
    void StartMatchAsOwner();
    void StartMatchAsMember();
    void ResetPeersForRound();
    void SendClockRequest();
    void SendStickId();
    void BeginPlay();
    void ShowRoundResult();
    void EndRoundForResult();
    bool AllOthersOut() const;
    // The score race: this device's score to all (`second` numbers the message), then the judge.
    void SendScore(int32_t score, int32_t second);
    // Ends the round when a lead of more than `leadMargin` decides it.
    void JudgeScores();
    // The two-player button actions: play again, and 98 to 105 (leave, quick match, rooms).
    void ButtonAction(int actionId);
    // The two-player menu is entered: no match is looked for any more.
    void EnterTwoPlayerMenu();

    // The receiving half.
    void EnqueueMessage(std::string text, int sender);
    void DrainInbox();
    void HandleMessage(std::string_view text, int sender);
    void RefreshRanking();
    static int CompareRanking(const PeerRecord& a, const PeerRecord& b);
    // Rounds the player at this address text won in the running match.
    int32_t RoundsWonBy(std::string_view address) const;

    // What the transport asks.
    float MatchState() const override { return run.matchState; }
    float ClockSynced() const override { return clockSynced; }
    std::string CleanedName() const override;
    bool SignedIn() const override;
    int LoadPort(int fallback) const override;
    std::string RoomIdEntryText() const override;
    bool InTwoPlayerFlow() const override;
    void ShowRoomId(const std::string& roomId) override;
    void ShowRoomPlayers(const std::string& names, const std::string& count) override;
    void ResetRoomRounds() override;
    void BeginMatch(const std::string& seed) override;

private:
    BriskP2PNet* Net() const;
    static FlowPort* Flow();
    static PlayerController* Player();
    void Send(std::string message, int target);
    // Starts a fresh round of the level play controller (the flow's start gate is the match's to open).
    void StartLevelRound();
    // Shows the screen for a search or a lobby, with no match running yet.
    void OpenTwoPlayerScreen();
    // The round behind the waiting panel shows nothing of itself.
    void QuietWaitingRound();
    // The round of a match start on `seed`: the countdown, the fresh level and the match's colour.
    void StartMatchRound(const std::string& seed);
    // A player's record at the start of a round: playing, no score, no state yet.
    static void EnterRound(PeerRecord& peer);
    // Every player still present enters the round that starts now.
    void EnterRoundAll();
    void StepStateMessage(float dt);
    void StepMatchState(float dt);
    void StepScore(float dt);
    // Drops the players that fell silent in a round or in this device's open lobby; a member whose room
    // owner fell silent leaves the lobby.
    void DropSilentPeers();
    void LeaveVanishedRoom();
    // Another player is out of the round (it lost, or it was dropped): a duel is won; a room round ends
    // when nobody else is left in it.
    void OtherPlayerOut();
    // True when `sender` may get an answer to its lobby greeting now.
    bool MayAnswer(int sender);
    static int32_t OwnScore();
    void PlayMatchMusic();
    void ScheduleOnce(float seconds, void (PlayerP2PNet::*step)());
    std::string DrawSeed();
    // `fontSize` 0 keeps the banner's size.
    void SetResult(const std::string& text, const Qent::Color& color, int fontSize);
    bool Duel() const;
    // The peer at `index` (null when there is none); callers hold the transport lock.
    std::shared_ptr<PeerRecord> PeerLocked(int index) const;

    // Messages.
    void AnswerClockRequest(std::string_view body, int sender);
    void CorrectCountdown(std::string_view body, int sender);
    void HandleLobbyHello(std::string_view body, int sender);
    void AdoptPeerList(std::string_view body, int sender);
    void CreateFigure(std::string_view body, int sender);
    void MoveFigure(std::string_view body, int sender);
    void HandleResult(bool won, int sender);
    void HandleScore(std::string_view body, int sender);
    void HandleRematch(std::string_view body, int sender);
    void HandleRoomSeed(std::string_view body, int sender);
    Qent::GameObject* FigureOf(int sender) const;

    // Counts the running room round once into roundsPlayed and roundsWon, however it ends.
    void CountRoomRound();
    // This device won the round that ends now: its line in the ranking counts one more.
    void CreditOwnWin();

    std::vector<PeerInboxEntry> pending_;  // drained last frame, handled this frame
    // Rounds each player (by address text) won in this match, the figures of the ranking. They live as long
    // as the match: a rematch and a reopened room keep them, a new search or another room starts afresh.
    std::map<std::string, int32_t, std::less<>> roundWins_;
    bool roundCounted_ = false;
    // Score messages sent by this component (never reset, so a late message of an earlier round is known
    // as late too), the score last sent and the time to the next repeat.
    int32_t scoreSequence_ = 0;
    int32_t lastSentScore_ = -1;
    float scoreTimer_ = 0;
    std::mt19937_64 seeds_{std::random_device{}()};
    AnswerLimiter answers_;
};

inline PlayerP2PNet::RunState PlayerP2PNet::run;

}  // namespace QentGame
