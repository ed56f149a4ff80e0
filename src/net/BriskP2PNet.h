#pragma once
// The network side of the two-player mode: one UDP socket toward the room service and the peers, the
// receive thread, the peer lists, the service conversation (quick match, private rooms) and every send.
//
// Threads: everything runs on the main thread except the receive thread, which touches only the service
// reply queue, the peer lists, the info table and the records, under `transportLock`, and then the peer
// inbox under the inbox's own lock (never both at once). Code elsewhere that reads or writes `peers`,
// `peerEndPoints`, `peerInfo` or a record takes `transportLock` too, or calls the members below, which take
// it themselves. The fields the receive thread reads without the lock are atomics.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "net/DatagramReceiver.h"
#include "net/PeerInbox.h"
#include "net/PeerRecord.h"
#include "net/TwoPlayerLink.h"
#include "net/UdpSocket.h"
#include "net/protocol/PeerAddress.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace QentGame {

class BriskP2PNet : public Qent::Component {
public:
    static inline Qent::Ref<BriskP2PNet> Instance{nullptr};
    // Whole seconds since 1970 (UTC), refreshed every frame; stamped into `lastHeard`.
    static inline std::atomic<int32_t> frameStamp{0};
    static void ResetRunState() { frameStamp.store(0); }

    static constexpr int kDefaultPort = 12128;
    static constexpr int kDefaultServicePort = 40000;
    static constexpr const char* kDefaultServiceHost = "127.0.0.1";
    // Targets of Send besides a peer index.
    static constexpr int kToAll = -1;
    static constexpr int kToAddress = -2;
    // Caps that keep outside input from growing memory without end.
    static constexpr size_t kMaxPeers = 64;
    static constexpr size_t kMaxServiceReplies = 64;
    static constexpr size_t kMaxPeerInfo = 256;
    static constexpr size_t kMaxPendingSends = 1024;

    // Scene settings. The host, port and salt give way to qent.conf / flags ("serviceHost" or "service_host",
    // "servicePort" or "service_port", "message_salt") when those are set.
    std::string serviceHost;
    int servicePort = kDefaultServicePort;
    std::string bindAddress = "0.0.0.0";  // dotted; "0.0.0.0" is every local address
    bool oneOnOne = true;
    Qent::Ref<TwoPlayerLink> twoPlayer{nullptr};
    // Native message box (message, title) and the one-button message; they log when not set.
    std::function<void(const std::string& message, const std::string& title)> showNativePopup;
    std::function<void(const std::string& message)> showMessage;
    // Shares a text (the room id invitation).
    std::function<void(const std::string& text)> shareText;

    // State (main thread unless atomic).
    int32_t localPort = kDefaultPort;
    // A port for this run only ("localPort" in qent.conf or --port), 0 for none; it wins over the stored
    // port until the player edits the port field. The stored port stays untouched.
    int32_t portOverride = 0;
    std::string checkSalt;  // takes effect for received datagrams at the next connection
    bool directToPeers = false;
    int32_t hostIndex = 0;
    int32_t selfIndex = 0;
    std::string matchSeed;
    std::atomic<int32_t> matchMode{0};  // 0 quick match, 1 private room
    int32_t serviceState = 0;           // 1 reachable, 0 not (or not tried), -1 refused
    std::atomic<int32_t> roomPhase{0};  // 0 none, 1 own room open, 2 member, 10 own room closed for its start
    std::string lastRoomId;
    std::string roomHostAddress;
    std::atomic<bool> isRoomOwner{false};
    std::string roomIdText;  // id of the own room
    std::string serviceAddress;
    std::string localAddress;
    bool connected = false;
    bool matchmaking = false;
    float searchTimer = 0;
    float searchState = 0;  // 0 idle, 1 searching, 2 acknowledged, 3 queued
    int32_t searchRetries = 0;
    int32_t listChanges = 0;

    // Guarded by transportLock.
    mutable std::mutex transportLock;
    std::vector<std::string> serviceInbox;
    std::vector<PeerAddress> peerEndPoints;
    std::vector<std::shared_ptr<PeerRecord>> peers;
    std::map<std::string, std::string, std::less<>> peerInfo;
    std::optional<PeerAddress> serviceEndPoint;

    // Peer messages that passed their check, for the two-player logic (its own lock).
    PeerInbox peerInbox;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    ~BriskP2PNet() override;

    // Connection.
    Qent::Routine ConnectService();
    // Runs ConnectService on this component (so it ends with it).
    void StartConnect();
    // After the player stored a new port: reconnects with it, also when an attempt is under way (that
    // attempt then runs once more with the new port).
    void ReconnectOnNewPort();
    bool connecting() const { return connecting_; }
    bool OpenSocket();
    void Disconnect();
    bool receiving() const { return receiver_.running(); }
    uint16_t boundPort() const { return socket_.localPort(); }

    // Sending. Send goes out in the next frame; SendNow at once.
    void Send(std::string message, int target, std::string address = {});
    void SendNow(std::string_view message, int target, std::string_view address = {});
    void SendToService(std::string_view request);
    std::string CheckCode(std::string_view text) const;

    // Peer lists (each takes the transport lock).
    int IndexOfPeer(const PeerAddress& endPoint) const;
    void AddPeer(std::string_view addressText);
    void AddPeers(std::string_view listText);
    void ClearPeers();
    void DropPeer(int index);
    // A popup for the player (the native one when set, else a log line).
    void Popup(const std::string& message, const std::string& title);
    std::string LookupPeerInfo(std::string_view addressText) const;
    void SetPeerInfo(std::string_view addressText, std::string_view info);
    void StorePeerInfo(int index, std::string_view info);
    // Stores a received info text for entry `index` and sets its name and signed-in flag.
    void ApplyPeerInfo(std::string_view info, int index);
    void RefreshPeerName(int index);
    void RefreshPeerListText();
    size_t PeerCount() const;
    // Copies of the records, for display and tests.
    std::vector<PeerRecord> CopyPeers() const;

    // Discovery and rooms.
    void SetSearchState(float state);
    void ReportServiceDown();
    void SearchMatch();
    void CreateRoom();
    void JoinRoomById();
    void JoinRoom();
    void ReopenRoom();
    void ShareRoomId();
    void SendPeerList(int index);
    void StartMatch();
    void AnnounceSelf();
    void SendMatchSetup();

private:
    struct PendingSend {
        std::string message;
        int target;
        std::string address;
        int dueFrame;
    };

    // The receive thread's work for one datagram.
    void HandleDatagram(std::string_view bytes, const PeerAddress& from);
    bool JoinersWelcome() const;
    // Callers hold transportLock.
    int IndexOfPeerLocked(const PeerAddress& endPoint) const;
    int AddPeerLocked(std::string_view addressText);
    void ClearPeersLocked();
    void SetPeerInfoLocked(std::string_view addressText, std::string_view info);
    bool ApplyPeerInfoLocked(std::string_view info, int index);
    // `ownName` is null on the receive thread, where the entry is never this device's own.
    void RefreshPeerNameLocked(int index, const std::string* ownName, bool ownSignedIn);

    // False (with the "Service is 404!" dialog) while the service is not known to be reachable.
    bool ServiceReachable();
    // True when a reply with this code answers a request this device has outstanding; others are dropped.
    bool Expected(std::string_view code) const;
    bool Searching() const;
    void ForgetPeerInfo();
    void FlushSends();
    void LobbyGreeting();
    void SearchStep();
    void HandleReplies();
    // Hands on the checked datagrams of senders that the replies just handled made peers.
    void PlaceUnplaced();
    // False when the rest of this frame's replies must be dropped.
    bool HandleReply(std::string_view code, std::string_view body);
    void HandleMatchFound(std::string_view code, std::string_view body);
    void HandleRoomCreated(std::string_view body);
    void ScheduleOnce(float seconds, void (BriskP2PNet::*step)());

    // The two-player logic, or its defaults.
    TwoPlayerLink* Link() const { return twoPlayer.Get(); }
    int TwoPlayerMode() const;
    float MatchState() const;
    std::string OwnName() const;
    bool OwnSignedIn() const;
    void Message(const std::string& message);

    UdpSocket socket_;
    DatagramReceiver receiver_;
    std::string receiveSalt_;  // copy for the receive thread, fixed while it runs
    // Mirrors of the two-player state for the receive thread, refreshed every frame.
    std::atomic<bool> twoPlayerOpen_{false};
    std::vector<PendingSend> pendingSends_;
    std::mt19937 nonces_{std::random_device{}()};
    // Checked datagrams from senders not (yet) in the lists while service replies wait or are being handled,
    // and whether the main thread is handling replies it took. Guarded by transportLock.
    struct UnplacedDatagram {
        std::string message;
        PeerAddress from;
    };
    static constexpr size_t kMaxUnplaced = 32;
    std::vector<UnplacedDatagram> unplaced_;
    bool handlingReplies_ = false;
    bool connecting_ = false;
    bool reconnectWanted_ = false;
    // Requests sent and not yet answered: "100" (room), "110" (join).
    bool awaitingRoom_ = false;
    bool awaitingJoin_ = false;
    // Sends refused at the cap since the last line about them, and when the next line may be written.
    static constexpr float kRefusalLogInterval = 5.0f;
    size_t refusedSends_ = 0;
    float nextRefusalLog_ = 0;
};

}  // namespace QentGame
