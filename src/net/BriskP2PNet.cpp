/*
 * Runs two-player networking over one UDP socket: it reaches a room service, finds a match or
 * opens a room, and exchanges messages with the peers. ConnectService opens the socket and starts
 * the receive thread, where HandleDatagram sorts arrivals into service replies, peer messages and
 * datagrams held for later. Update, once per frame, sends what is queued, drives the lobby and
 * search timers and acts on the replies. The peer lists, the info table and the service endpoint
 * are shared by both threads under transportLock; methods ending in Locked expect the caller to
 * hold it.
 */
#include "net/BriskP2PNet.h"

#include <algorithm>

#include "gameplay/PlayerController.h"
#include "net/HostLookup.h"
#include "net/protocol/Datagram.h"
#include "net/protocol/MessageSalt.h"
#include "net/protocol/NameText.h"
#include "net/protocol/PeerDatagram.h"
#include "net/protocol/PeerList.h"
#include "net/protocol/PeerMessage.h"
#include "net/protocol/PlayerInfo.h"
#include "net/protocol/RoomId.h"
#include "net/protocol/ServiceReply.h"
#include "net/protocol/ServiceRequest.h"
#include "net/protocol/WireText.h"
#include "platform/core/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Timers.h"
#include "shell/GlobalGameHelper.h"
#include "shell/GlobalHelper.h"
#include "shell/I18N.h"
#include "shell/FlowPort.h"
#include "shell/QentConfig.h"

using namespace Qent;

namespace QentGame {

// ---------------------------------------------------------------------------------------------------------
// Life cycle

void BriskP2PNet::Awake() {
    Instance = Ref<BriskP2PNet>(this);
    const QentConfig& config = QentConfig::Current();
    portOverride = config.GetInt("localPort", 0);
    // An out-of-range setting counts as no override: 70000 becomes 0, and ConnectService then
    // loads the port by other means.
    if (portOverride < 0 || portOverride > 65535) portOverride = 0;
    checkSalt = config.Get(MessageSalt::kConfKey, MessageSalt::Default());
    if (checkSalt.empty()) checkSalt = MessageSalt::Default();
}

void BriskP2PNet::OnDestroy() {
    Disconnect();
}

void BriskP2PNet::OnApplicationQuit() {
    Disconnect();
}

BriskP2PNet::~BriskP2PNet() {
    // The receive thread calls into this object; it must be gone before the members are.
    receiver_.Stop();
}

// ---------------------------------------------------------------------------------------------------------
// Connection

void BriskP2PNet::StartConnect() {
    StartRoutine(ConnectService());
}

// Clearing connected is what lets ConnectService get past its first test. If an attempt is already
// running, reconnectWanted_ sends its loop round once more with the new port, and the routine
// started here merely waits for it.
void BriskP2PNet::ReconnectOnNewPort() {
    portOverride = 0;  // the player's choice now
    connected = false;
    if (connecting_) reconnectWanted_ = true;
    StartConnect();
}

// Each round drops the old connection, picks a port, resolves the service host, finds the local
// address and opens the socket. A failed round is not retried by itself; the loop repeats only
// when reconnectWanted_ was set while the round was suspended.
Routine BriskP2PNet::ConnectService() {
    if (connected) co_return;
    if (connecting_) {
        // Two starts at once (the screen opening and a quick match) must not bind twice: the later one
        // waits for the attempt under way.
        co_await Until{[this] { return !connecting_; }};
        co_return;
    }
    // Set before the first suspension below, so a second start in the same frame already sees an
    // attempt under way.
    connecting_ = true;
    // Clears the flag however the attempt ends, also when the routine is stopped half-way.
    struct AttemptEnd {
        // A Ref and not a plain pointer, because the routine's frame can be torn down after the
        // component is gone.
        Ref<BriskP2PNet> net;
        ~AttemptEnd() {
            if (BriskP2PNet* n = net.Get()) n->connecting_ = false;
        }
    } attemptEnd{Ref<BriskP2PNet>(this)};
    co_await NextFrame{};
    ClearPeers();
    // A port edited while the attempt runs is not lost: the attempt runs once more with it.
    reconnectWanted_ = false;
    while (!connected || reconnectWanted_) {
        reconnectWanted_ = false;
        Disconnect();
        // An override wins, then the port loaded through the link, then the default loader when
        // there is no link. With an override of 5000 neither loader is asked.
        localPort = portOverride > 0 ? portOverride
                    : Link()            ? Link()->LoadPort(localPort)
                                        : TwoPlayerLink::DefaultLoadPort(localPort);
        const QentConfig& config = QentConfig::Current();
        const std::string host = config.Get({"serviceHost", "service_host"},
                                            serviceHost.empty() ? kDefaultServiceHost : serviceHost);
        const int port = config.GetInt({"servicePort", "service_port"}, servicePort);
        const auto parsedPort = port > 0 && port <= 65535 ? std::optional<int>(port) : std::nullopt;
        if (!parsedPort) LogWarning("The room service port is out of range: " + std::to_string(port));
        HostLookup lookup(host);
        co_await Until{[&lookup] { return lookup.done(); }};
        // A failed lookup leaves serviceAddress as it was, so an address set earlier is still
        // tried below.
        if (const auto ip = lookup.address()) {
            serviceAddress = PeerAddress{*ip, 0}.Dotted();
        } else {
            Log("Could not get IP for server URL " + host);
        }
        std::optional<PeerAddress> service;
        if (const auto ip = PeerAddress::ParseIpv4(serviceAddress); ip && parsedPort)
            service = PeerAddress{*ip, static_cast<uint16_t>(*parsedPort)};
        // Emptied first so a round that finds no route does not reuse the address of an earlier
        // one. An empty value leads to ReportServiceDown below; a found one travels in the
        // requests SendToService builds.
        localAddress.clear();
        if (service) {
            if (const auto mine = UdpSocket::LocalAddressToward(*service))
                localAddress = PeerAddress{*mine, 0}.Dotted();
        }
        if (localPort <= 0 || localPort > 65535 || localAddress.empty() || !service) {
            ReportServiceDown();
        } else if (OpenSocket()) {
            serviceState = 1;
            connected = true;
            // The receive thread is already running here, hence the lock. Until the endpoint is
            // set, SendToService sends nothing and HandleDatagram has no service address to
            // compare with.
            std::lock_guard lock(transportLock);
            serviceEndPoint = service;
        }
        if (!reconnectWanted_) break;
    }
    co_await NextFrame{};
}

// The old receiver stops before its socket closes, and the new one starts only on an open socket.
// If the thread cannot start, the socket is closed again, so a false result leaves nothing half
// open.
bool BriskP2PNet::OpenSocket() {
    receiver_.Stop();
    socket_.Close();
    std::string error;
    const auto bindIp = PeerAddress::ParseIpv4(bindAddress);
    const bool portOk = localPort > 0 && localPort <= 65535;
    if (!bindIp || !portOk || !socket_.Open(*bindIp, static_cast<uint16_t>(localPort), &error)) {
        LogWarning("Could not open the game socket on port " + std::to_string(localPort) + ": " +
                   (error.empty() ? std::string("bad address or port") : error));
        Popup("Can't build service.Please try to reset your port: " + std::to_string(localPort), "ERROR");
        return false;
    }
    // The receive thread checks datagrams against this copy, made before it starts, so it does not
    // read checkSalt while the frame code may use it. A changed checkSalt affects incoming
    // datagrams only after the next opening.
    receiveSalt_ = checkSalt;
    if (!receiver_.Start(
            socket_.fd(),
            [this](std::string_view bytes, const PeerAddress& from) { HandleDatagram(bytes, from); },
            &error)) {
        LogWarning("Could not start the receive thread: " + error);
        socket_.Close();
        Popup("Can't build service.Please try to reset your port: " + std::to_string(localPort), "ERROR");
        return false;
    }
    return true;
}

void BriskP2PNet::Disconnect() {
    connected = false;
    // Read before the close, so a repeated Disconnect, for instance on quit and then on destroy,
    // logs only once.
    const bool wasOpen = socket_.isOpen();
    receiver_.Stop();  // joins the thread before the socket goes
    socket_.Close();
    {
        // Taken only after the join above. HandleDatagram needs this lock, so joining the receive
        // thread while holding it could wait forever.
        std::lock_guard lock(transportLock);
        serviceEndPoint.reset();
    }
    if (wasOpen) Log("Disconnected from the room service");
}

// ---------------------------------------------------------------------------------------------------------
// Sending

std::string BriskP2PNet::CheckCode(std::string_view text) const {
    return PeerDatagram::CheckCode(checkSalt, text);
}

// Only queues the message; FlushSends sends it in a later frame. Something queued in frame 100 is
// due from frame 101. When the queue is full the new message is lost and the older ones stay. The
// address matters only with the target kToAddress.
void BriskP2PNet::Send(std::string message, int target, std::string address) {
    if (pendingSends_.size() >= kMaxPendingSends) {
        // A flood of sends must not become a flood of log lines: one line at most every few seconds.
        ++refusedSends_;
        const float now = Time::unscaledTime();
        if (now >= nextRefusalLog_) {
            LogWarning("Too many messages waiting to be sent; " + std::to_string(refusedSends_) +
                       " dropped");
            refusedSends_ = 0;
            nextRefusalLog_ = now + kRefusalLogInterval;
        }
        return;
    }
    pendingSends_.push_back({std::move(message), target, std::move(address), Time::frameCount() + 1});
}

void BriskP2PNet::FlushSends() {
    if (pendingSends_.empty()) return;
    const int frame = Time::frameCount();
    std::vector<PendingSend> due;
    // A stable partition keeps the order of queueing on both sides. With due frames 101, 102 and
    // 101 at frame 101, the first and third message leave in that order and the second stays.
    auto later = std::stable_partition(pendingSends_.begin(), pendingSends_.end(),
                                       [frame](const PendingSend& s) { return s.dueFrame <= frame; });
    due.assign(std::make_move_iterator(pendingSends_.begin()), std::make_move_iterator(later));
    pendingSends_.erase(pendingSends_.begin(), later);
    for (const PendingSend& s : due) SendNow(s.message, s.target, s.address);
}

// Picks the receivers by target: one written address, all peers, or one peer index. An unusable
// address or an index outside the list sends nothing and reports nothing, and so does a closed
// socket.
void BriskP2PNet::SendNow(std::string_view message, int target, std::string_view address) {
    if (!socket_.isOpen()) return;
    const std::string bytes = PeerDatagram::Wrap(checkSalt, message);
    if (target == kToAddress) {
        if (address.find(',') == std::string_view::npos) return;
        if (const auto to = PeerAddress::Parse(address)) socket_.SendTo(*to, bytes);
        return;
    }
    std::vector<PeerAddress> to;
    {
        std::lock_guard lock(transportLock);
        const int count = static_cast<int>(peerEndPoints.size());
        // Until directToPeers is set, a message goes to the host's entry whatever its target index
        // says, and kToAll is no exception.
        if (!directToPeers) {
            if (hostIndex >= 0 && hostIndex < count) to.push_back(peerEndPoints[hostIndex]);
        } else if (target == kToAll) {
            for (int i = 0; i < count; ++i) {
                // One index serves both lists, which relies on them having the same length and
                // order. Peers marked gone are left out of a broadcast, yet a message to their own
                // index is still sent.
                if (i != selfIndex && !peers[i]->IsGone()) to.push_back(peerEndPoints[i]);
            }
        } else if (target >= 0 && target < count) {
            to.push_back(peerEndPoints[target]);
        }
    }
    // The endpoints were copied under the lock, so the receive thread is not held up while the
    // socket sends.
    for (const PeerAddress& a : to) socket_.SendTo(a, bytes);
}

// Without a socket or a service endpoint the request is dropped silently. Nothing is repeated
// here: a search is repeated by SearchStep, while CreateRoom and JoinRoomById send their request
// once per call.
void BriskP2PNet::SendToService(std::string_view request) {
    std::optional<PeerAddress> to;
    {
        std::lock_guard lock(transportLock);
        to = serviceEndPoint;
    }
    if (!socket_.isOpen() || !to) return;
    const int nonce =
        std::uniform_int_distribution<int>(ServiceRequest::kNonceMin, ServiceRequest::kNonceMax)(nonces_);
    const char mode = matchMode.load() == 1 ? '1' : '0';
    socket_.SendTo(*to, ServiceRequest::Build(checkSalt, nonce, mode, localAddress, localPort, request));
}

// ---------------------------------------------------------------------------------------------------------
// Receiving (receive thread)

bool BriskP2PNet::JoinersWelcome() const {
    // Called from the receive thread, so it reads atomics and does not ask the link. Update
    // refreshes twoPlayerOpen_ once per frame, so the answer can trail the match state by a frame.
    return matchMode.load() == 1 && isRoomOwner.load() && roomPhase.load() == 1 && twoPlayerOpen_.load();
}

// Runs on the receive thread and sorts by source. Whatever comes from the service's address ends
// in serviceInbox or is dropped, and does not reach the peer path. Other datagrams must first pass
// the salt check; then a known peer's message is queued, while a stranger is admitted, held or
// dropped.
void BriskP2PNet::HandleDatagram(std::string_view bytes, const PeerAddress& from) {
    std::optional<std::string> message;
    int index = -1;
    {
        std::lock_guard lock(transportLock);
        if (serviceEndPoint && from == *serviceEndPoint) {
            if (ServiceReply::Parse(bytes) && serviceInbox.size() < kMaxServiceReplies)
                serviceInbox.emplace_back(bytes);
            return;
        }
        message = PeerDatagram::Unwrap(receiveSalt_, bytes);
        if (!message) return;
        index = IndexOfPeerLocked(from);
        if (index < 0) {
            // A stranger becomes a peer only as a checked lobby greeting to the owner of an open room.
            if (!JoinersWelcome() || Datagram::SplitCode(*message).code != PeerMessage::kLobbyHello ||
                peers.size() >= PeerList::kMaxRoomPlayers) {
                // A partner may greet before this device has handled the service reply that names it (both
                // get the reply at once): kept until the replies in hand are handled, then judged again.
                if ((!serviceInbox.empty() || handlingReplies_) && unplaced_.size() < kMaxUnplaced)
                    unplaced_.push_back({std::move(*message), from});
                return;
            }
            index = AddPeerLocked(from.Text());
            if (index < 0) return;
            // A joiner is never this device's own entry, so only the info table is consulted.
            RefreshPeerNameLocked(index, nullptr, false);
        }
        // The stamp is the Unix time in seconds that Update last stored, so its precision is that
        // of whole seconds and of the latest frame.
        peers[index]->lastHeard = frameStamp.load();
    }
    peerInbox.EnqueueMessage(std::move(*message), index, from);
}

// ---------------------------------------------------------------------------------------------------------
// Peer lists

int BriskP2PNet::IndexOfPeerLocked(const PeerAddress& endPoint) const {
    // AddPeerLocked does not refuse an endpoint that is already listed, so with duplicates the
    // lowest index is the one found.
    for (size_t i = 0; i < peerEndPoints.size(); ++i) {
        if (peerEndPoints[i] == endPoint) return static_cast<int>(i);
    }
    return -1;
}

int BriskP2PNet::IndexOfPeer(const PeerAddress& endPoint) const {
    std::lock_guard lock(transportLock);
    return IndexOfPeerLocked(endPoint);
}

// Appends to both lists in step, so one index names the record and its endpoint; the third peer
// gets index 2. The result is -1, with nothing changed, when the address does not parse or the
// list is full.
int BriskP2PNet::AddPeerLocked(std::string_view addressText) {
    const auto endPoint = PeerAddress::Parse(addressText);
    if (!endPoint || peers.size() >= kMaxPeers) return -1;
    auto record = std::make_shared<PeerRecord>();
    record->lastHeard = frameStamp.load();
    record->index = static_cast<int32_t>(peers.size());
    record->address = std::string(addressText);
    peers.push_back(std::move(record));
    peerEndPoints.push_back(*endPoint);
    return static_cast<int>(peers.size()) - 1;
}

void BriskP2PNet::AddPeer(std::string_view addressText) {
    // The own name and sign-in state come from the link, so they are fetched before the lock is
    // taken and no link code runs under it. RefreshPeerName does the same.
    const std::string ownName = OwnName();
    const bool ownSignedIn = OwnSignedIn();
    std::lock_guard lock(transportLock);
    const int index = AddPeerLocked(addressText);
    if (index >= 0) RefreshPeerNameLocked(index, &ownName, ownSignedIn);
}

void BriskP2PNet::AddPeers(std::string_view listText) {
    for (const PeerListEntry& entry : PeerList::Parse(listText)) {
        if (entry.endpoint) AddPeer(entry.address);
    }
}

void BriskP2PNet::ClearPeersLocked() {
    peers.clear();
    peerEndPoints.clear();
}

void BriskP2PNet::ClearPeers() {
    std::lock_guard lock(transportLock);
    ClearPeersLocked();
}

// A room owner in the lobby erases the entry, which moves later ones down: dropping index 1 of
// three makes the old 2 the new 1. In other cases the entry stays and is only marked gone, because
// hostIndex, selfIndex and queued messages refer to positions in the list. The figure is destroyed
// after the lock is released.
void BriskP2PNet::DropPeer(int index) {
    const bool lobbyOwner = MatchState() == 0 && matchMode.load() == 1 && isRoomOwner.load();
    Ref<GameObject> figure;
    {
        std::lock_guard lock(transportLock);
        if (index < 0 || index >= static_cast<int>(peers.size())) return;
        // The figure goes with its player, whether the entry goes or only its status.
        figure = peers[index]->avatar;
        peers[index]->avatar = Ref<GameObject>(nullptr);
        if (lobbyOwner) {
            peers.erase(peers.begin() + index);
            peerEndPoints.erase(peerEndPoints.begin() + index);
            ++listChanges;
        } else {
            peers[index]->status = PeerRecord::kStatusGone;
        }
    }
    if (GameObject* go = figure.Get()) Destroy(go);
}

std::string BriskP2PNet::LookupPeerInfo(std::string_view addressText) const {
    std::lock_guard lock(transportLock);
    const auto it = peerInfo.find(addressText);
    // The mark "#" stands for an unknown player, the same one RefreshPeerNameLocked writes as a
    // name.
    return it == peerInfo.end() ? std::string("#") : it->second;
}

// At the size limit a known address can still be updated, while a new one is ignored without
// notice.
void BriskP2PNet::SetPeerInfoLocked(std::string_view addressText, std::string_view info) {
    const auto it = peerInfo.find(addressText);
    if (it != peerInfo.end()) {
        it->second = std::string(info);
    } else if (peerInfo.size() < kMaxPeerInfo) {
        peerInfo.emplace(std::string(addressText), std::string(info));
    }
}

void BriskP2PNet::SetPeerInfo(std::string_view addressText, std::string_view info) {
    std::lock_guard lock(transportLock);
    SetPeerInfoLocked(addressText, info);
}

void BriskP2PNet::StorePeerInfo(int index, std::string_view info) {
    std::lock_guard lock(transportLock);
    if (index >= 0 && index < static_cast<int>(peers.size())) SetPeerInfoLocked(peers[index]->address, info);
}

// Parses before writing, so malformed info changes neither the table nor the record. The raw text
// is kept by address, which lets a peer that is listed again get its name back without asking, as
// long as the table has not been cleared.
bool BriskP2PNet::ApplyPeerInfoLocked(std::string_view info, int index) {
    if (index < 0 || index >= static_cast<int>(peers.size())) return false;
    const auto parsed = PlayerInfo::Parse(info);
    if (!parsed) return false;
    SetPeerInfoLocked(peers[index]->address, info);
    peers[index]->signedIn = parsed->signedIn;
    peers[index]->name = parsed->name;
    return true;
}

void BriskP2PNet::ApplyPeerInfo(std::string_view info, int index) {
    std::lock_guard lock(transportLock);
    ApplyPeerInfoLocked(info, index);
}

// Tries the own name, then the info table, then falls back to "#". The receive thread passes a
// null ownName, and that test comes first, so selfIndex is not read there. For a room member whose
// selfIndex is still 0, entry 0 is looked up in the table and does not receive the member's own
// name.
void BriskP2PNet::RefreshPeerNameLocked(int index, const std::string* ownName, bool ownSignedIn) {
    if (index < 0 || index >= static_cast<int>(peers.size())) return;
    PeerRecord& record = *peers[index];
    // Entry 0 of a room member is always the room owner, whatever its own index says.
    const bool ownEntry = ownName != nullptr && index == selfIndex &&
                          !(index == 0 && !isRoomOwner.load() && matchMode.load() != 0);
    if (ownEntry) {
        record.name = *ownName;
        record.signedIn = ownSignedIn ? 1 : 0;
        return;
    }
    const auto it = peerInfo.find(record.address);
    if (it != peerInfo.end() && it->second.find(',') != std::string::npos) {
        // Copied because ApplyPeerInfoLocked overwrites this very table entry, and a view into it
        // would not survive that.
        const std::string info = it->second;
        if (ApplyPeerInfoLocked(info, index)) return;
    }
    record.signedIn = 0;
    record.name = "#";
}

void BriskP2PNet::RefreshPeerName(int index) {
    const std::string ownName = OwnName();
    const bool ownSignedIn = OwnSignedIn();
    std::lock_guard lock(transportLock);
    RefreshPeerNameLocked(index, &ownName, ownSignedIn);
}

// Zeroing the count makes one refresh cover however many changes gathered since the last. The text
// is built under the lock, one line per peer, but handed to the link after its release.
void BriskP2PNet::RefreshPeerListText() {
    listChanges = 0;
    std::string names;
    size_t count = 0;
    {
        std::lock_guard lock(transportLock);
        count = peerEndPoints.size();
        for (size_t i = 0; i < count && i < peers.size(); ++i) names += peers[i]->DisplayName() + "\n";
    }
    if (TwoPlayerLink* link = Link()) link->ShowRoomPlayers(names, std::to_string(count));
}

size_t BriskP2PNet::PeerCount() const {
    std::lock_guard lock(transportLock);
    return peers.size();
}

// Returns copies so the caller can read them without the lock; writing to them does not alter the
// list.
std::vector<PeerRecord> BriskP2PNet::CopyPeers() const {
    std::lock_guard lock(transportLock);
    std::vector<PeerRecord> out;
    out.reserve(peers.size());
    for (const auto& p : peers) out.push_back(*p);
    return out;
}

// ---------------------------------------------------------------------------------------------------------
// The per-frame step: sends due, the room lobby, the quick-match search and the service replies

void BriskP2PNet::Update() {
    // Flushing first means that a message queued later in this frame waits for the next one. The
    // flush and the two shared values below are kept up in any mode; the timers and replies run
    // only in mode 1.
    FlushSends();
    frameStamp.store(static_cast<int32_t>(GlobalHelper::UnixSeconds()));
    const int mode = TwoPlayerMode();
    twoPlayerOpen_.store(mode > 0 && MatchState() == 0);
    if (mode != 1) return;  // replies wait in the queue until two-player play is selected again
    const float dt = Time::deltaTime();
    if (matchMode.load() == 1) {
        if (listChanges > 0) RefreshPeerListText();
        if (roomPhase.load() == 2) {
            // Tested before dt is added, so a greeting leaves about once a second in room phase 2.
            // The quick-match search below uses the same timer, and matchMode keeps the two apart.
            if (searchTimer >= 1.0f) {
                LobbyGreeting();
                searchTimer = 0;
            } else {
                searchTimer += dt;
            }
        }
    }
    if (matchMode.load() == 0 && searchState > 0 && matchmaking) {
        if (searchTimer >= 2.0f) {
            SearchStep();
            searchTimer = 0;
        } else {
            searchTimer += dt;
        }
    }
    HandleReplies();
    // Acting on a reply may destroy this component, in which case its members must not be touched
    // again.
    if (!IsDestroyed(this)) PlaceUnplaced();
}

// Gives held datagrams a second chance now that the replies may have added their senders to the
// list. The flag is cleared and the list taken under one lock, so the receive thread cannot add to
// the old batch in between. If new replies have arrived, the batch stays for a later frame.
void BriskP2PNet::PlaceUnplaced() {
    std::vector<UnplacedDatagram> waiting;
    std::vector<PeerInboxEntry> placed;
    {
        std::lock_guard lock(transportLock);
        handlingReplies_ = false;
        if (!serviceInbox.empty()) return;  // more replies to handle first (e.g. while play is not selected)
        waiting.swap(unplaced_);
        for (UnplacedDatagram& d : waiting) {
            const int index = IndexOfPeerLocked(d.from);
            if (index < 0) continue;  // still a stranger: dropped as it would have been
            peers[index]->lastHeard = frameStamp.load();
            placed.push_back({std::move(d.message), index, d.from});
        }
    }
    for (PeerInboxEntry& e : placed) peerInbox.EnqueueMessage(std::move(e.message), e.sender, e.from);
}

// Greets entry 0, the room owner, then looks for names still missing. RefreshPeerName may find one
// in the info table; only if that fails is the peer itself asked.
void BriskP2PNet::LobbyGreeting() {
    Send(PeerMessage::LobbyHello(OwnSignedIn(), OwnName()), 0);
    std::vector<int> unnamed;
    {
        std::lock_guard lock(transportLock);
        if (peers.size() < 2) return;
        for (size_t i = 0; i < peers.size(); ++i) {
            if (!peers[i]->IsGone() && peers[i]->name == "#") unnamed.push_back(static_cast<int>(i));
        }
    }
    for (const int i : unnamed) {
        RefreshPeerName(i);
        bool stillUnnamed = false;
        {
            // The lock was released in between because RefreshPeerName takes it itself, so the
            // index is checked against the list's size again.
            std::lock_guard lock(transportLock);
            stillUnnamed = i < static_cast<int>(peers.size()) && peers[i]->name == "#";
        }
        if (i != selfIndex && stillUnnamed) Send(PeerMessage::InfoRequest(), i);
    }
}

// State 1 repeats the search, state 2 repeats the acknowledgement, and state 3, queued, goes on
// asking without a limit. With Update calling every 2 seconds, states 1 and 2 repeat at about 2,
// 4, 6 and 8 seconds and give up at about 10.
void BriskP2PNet::SearchStep() {
    if (searchState == 1) {
        if (searchRetries >= 4) {
            ReportServiceDown();
            return;
        }
        SearchMatch();
        ++searchRetries;
    } else if (searchState == 2) {
        if (searchRetries >= 4) {
            ReportServiceDown();
            return;
        }
        SendToService(ServiceRequest::kAcknowledgeSearch);
        ++searchRetries;
    } else if (searchState == 3) {
        SendToService(ServiceRequest::kSearch);
    }
}

void BriskP2PNet::SetSearchState(float state) {
    // Setting the current state again must leave the counters alone. SearchStep repeats through
    // SearchMatch, which sets state 1 each time; resetting searchRetries here would keep it from
    // reaching its limit of 4.
    if (searchState == state) return;
    searchState = state;
    searchTimer = 0;
    searchRetries = 0;
}

// Takes the whole inbox in one swap and works through it without the lock, since the handlers take
// the lock themselves. Meanwhile handlingReplies_ tells the receive thread to hold valid datagrams
// from strangers, up to a limit; PlaceUnplaced clears it.
void BriskP2PNet::HandleReplies() {
    std::vector<std::string> replies;
    {
        std::lock_guard lock(transportLock);
        replies.swap(serviceInbox);
        handlingReplies_ = !replies.empty();
    }
    for (const std::string& reply : replies) {
        if (IsDestroyed(this)) return;
        const CodeAndBody split = Datagram::SplitCode(reply);
        // A refusal or a service error discards the rest of the batch.
        if (!HandleReply(split.code, split.body)) return;
    }
}

bool BriskP2PNet::Searching() const {
    return matchMode.load() == 0 && matchmaking && searchState > 0;
}

bool BriskP2PNet::Expected(std::string_view code) const {
    // The service's address alone proves little (a datagram's sender is easy to forge, and a late reply
    // is real but stale): a reply counts only as the answer to a request still waiting for it.
    if (code == ServiceReply::kRefused || code == ServiceReply::kServiceError)
        return Searching() || awaitingRoom_ || awaitingJoin_;
    if (code == ServiceReply::kSearchAccepted || code == ServiceReply::kQueued ||
        code == ServiceReply::kMatchFound || code == ServiceReply::kMatchFoundDirect)
        return Searching();
    // Creating the room clears awaitingRoom_, so a repeat of that reply is dropped here. Otherwise
    // HandleRoomCreated would empty a peer list that joiners may already be in.
    if (code == ServiceReply::kRoomAccepted || code == ServiceReply::kRoomCreated ||
        code == ServiceReply::kRoomNotCreated)
        return awaitingRoom_ && matchMode.load() == 1 && isRoomOwner.load();
    if (code == ServiceReply::kRoomFound || code == ServiceReply::kRoomNotFound)
        return awaitingJoin_ && matchMode.load() == 1 && !isRoomOwner.load();
    // "112" asks for one short greeting toward a joiner, whatever this device is doing: a joiner that
    // reaches a room in any phase hears that the owner is there.
    return true;  // "000", "112" and unknown codes
}

// Returns true to go on with the next reply and false to drop the remaining ones. An unexpected or
// unknown code is no failure and lets the batch continue.
bool BriskP2PNet::HandleReply(std::string_view code, std::string_view body) {
    if (!Expected(code)) {
        Log("A service reply " + std::string(code) + " that answers no request of this device is dropped");
        return true;
    }
    if (code == ServiceReply::kRefused) {
        ReportServiceDown();
        // These two must follow ReportServiceDown, which sets them to 0 and false. With connected
        // true ConnectService returns at once, and with a negative serviceState ServiceReachable
        // still says no.
        serviceState = -1;
        connected = true;
        return false;
    }
    if (code == ServiceReply::kServiceError) {
        if (awaitingJoin_) {
            // The service turns a joiner away from a room that holds all it can: the service itself is
            // fine, the player needs another room.
            awaitingJoin_ = false;
            Popup(I18N::TranslateOrKey("^room_full"), "Error");
        } else {
            ReportServiceDown();
        }
        return false;
    }
    if (code == ServiceReply::kSearchAccepted) {
        // A repeated acceptance in state 2 gets no extra answer, as SearchStep already repeats the
        // acknowledgement on its timer.
        if (searchState != 2) {
            SendToService(ServiceRequest::kAcknowledgeSearch);
            SetSearchState(2);
        }
    } else if (code == ServiceReply::kQueued) {
        SetSearchState(3);
    } else if (code == ServiceReply::kMatchFound || code == ServiceReply::kMatchFoundDirect) {
        HandleMatchFound(code, body);
    } else if (code == ServiceReply::kRoomAccepted) {
        SendToService(ServiceRequest::kAcknowledgeRoom);
    } else if (code == ServiceReply::kRoomCreated) {
        HandleRoomCreated(body);
    } else if (code == ServiceReply::kRoomNotCreated) {
        awaitingRoom_ = false;
        Popup("Can't Create Room!", "Error");
    } else if (code == ServiceReply::kRoomFound) {
        // Returning before awaitingJoin_ is cleared lets a later reply with a usable address still
        // complete the join.
        if (!PeerAddress::Parse(body)) {
            Log("Room reply without a usable owner address is ignored");
            return true;
        }
        awaitingJoin_ = false;
        roomHostAddress = std::string(body);
        lastRoomId = Link() ? Link()->RoomIdEntryText() : std::string();
        JoinRoom();
    } else if (code == ServiceReply::kRoomNotFound) {
        awaitingJoin_ = false;
        Popup(I18N::TranslateOrKey("^room_404"), "Error");
    } else if (code == ServiceReply::kJoiner) {
        // The body is the joiner's address as text; SendNow parses it and sends nothing if it is
        // unusable.
        Send(PeerMessage::Hello(), kToAddress, std::string(body));
    }
    return true;
}

void BriskP2PNet::HandleMatchFound(std::string_view code, std::string_view body) {
    SetSearchState(0);
    if (code == ServiceReply::kMatchFoundDirect) directToPeers = true;
    if (MatchState() > 0) return;  // the service repeats a reply that may have been lost; one is enough
    auto found = MatchFound::Parse(body);
    // An entry that names no usable address adds no peer; the indexes name entries of the list as sent and
    // follow them past the entries left out. Without its own or its host's entry the reply is no match.
    std::vector<int> kept(found ? found->peers.size() : 0, -1);
    int count = 0;
    // Maps positions in the sent list to positions in the peer list. If the second of three
    // entries has no endpoint, kept becomes 0, -1, 1, so a hostIndex of 2 turns into 1.
    for (size_t i = 0; i < kept.size(); ++i) {
        if (found->peers[i].endpoint) kept[i] = count++;
    }
    const bool usable = found && kept[static_cast<size_t>(found->hostIndex)] >= 0 &&
                        kept[static_cast<size_t>(found->selfIndex)] >= 0 &&
                        static_cast<size_t>(count) <= kMaxPeers;
    if (!usable) {
        Log("msg from service 004 is bad");
        ReportServiceDown();
        return;
    }
    matchSeed = found->seed;
    // Both indexes are set before the peers are added, because AddPeer compares each new position
    // with selfIndex to decide which entry bears the own name. The size test above matters too: a
    // peer refused for lack of space would leave them pointing past the list.
    hostIndex = kept[static_cast<size_t>(found->hostIndex)];
    selfIndex = kept[static_cast<size_t>(found->selfIndex)];
    ClearPeers();  // the list of this match replaces any earlier one, so the indexes hold
    for (const PeerListEntry& entry : found->peers) {
        if (entry.endpoint) AddPeer(entry.address);
    }
    StartMatch();
}

// An unreadable reply or an overlong id leaves awaitingRoom_ set, so a later good reply still
// counts. The owner flag, the mode and selfIndex are set before AddPeer, since entry 0 passes as
// the own one in a room only for its owner.
void BriskP2PNet::HandleRoomCreated(std::string_view body) {
    const auto created = RoomCreated::Parse(body);
    if (!created || created->roomId.size() > RoomId::kMaxBytes) return;
    awaitingRoom_ = false;
    isRoomOwner = true;
    roomIdText = created->roomId;
    if (TwoPlayerLink* link = Link()) link->ShowRoomId(roomIdText);
    matchMode = 1;
    roomPhase = 1;
    ClearPeers();
    directToPeers = true;
    selfIndex = 0;
    AddPeer(created->owner.Text());
    {
        std::lock_guard lock(transportLock);
        if (!peers.empty()) peers[0]->name = OwnName();
    }
    ++listChanges;
}

// Ends the waits and the search, so Expected drops answers that arrive later. The socket stays
// open, but with connected false the next StartConnect goes through a full new attempt.
void BriskP2PNet::ReportServiceDown() {
    awaitingRoom_ = false;
    awaitingJoin_ = false;
    serviceState = 0;
    SetSearchState(0);
    connected = false;
    matchmaking = false;
    // A search or a connection can fail long after the player left the two-player screens: the word is
    // for a player still waiting on the service.
    if (Link() ? Link()->InTwoPlayerFlow() : TwoPlayerLink::DefaultTwoPlayerMode() > 0) {
        Popup("Service is 404!", "Error");
    } else {
        Log("The room service does not answer (no dialog outside the two-player screens)");
    }
}

// Does nothing unless matchmaking is already set and no match is running. SearchStep calls it for
// each repeat, so every repeat also empties the peer list and the info table.
void BriskP2PNet::SearchMatch() {
    if (MatchState() != 0 || !matchmaking) return;
    directToPeers = false;
    SetSearchState(1);
    {
        std::lock_guard lock(transportLock);
        ClearPeersLocked();
        peerInfo.clear();
    }
    SendToService(ServiceRequest::kSearch);
}

bool BriskP2PNet::ServiceReachable() {
    // Judges by the outcome of earlier exchanges and sends nothing itself. Before a successful
    // connection this is not positive, so asking for a room then reports the service as down.
    if (serviceState > 0) return true;
    ReportServiceDown();
    return false;
}

void BriskP2PNet::ForgetPeerInfo() {
    std::lock_guard lock(transportLock);
    peerInfo.clear();
}

void BriskP2PNet::CreateRoom() {
    if (!ServiceReachable()) return;
    matchMode = 1;
    roomIdText.clear();
    if (TwoPlayerLink* link = Link()) {
        link->ShowRoomId({});
        link->ShowRoomPlayers({}, "0");
        link->ResetRoomRounds();
    }
    // Phase 0 keeps joiners out until the service confirms the room; HandleRoomCreated then sets
    // phase 1.
    roomPhase = 0;
    isRoomOwner = true;
    ForgetPeerInfo();
    awaitingJoin_ = false;
    awaitingRoom_ = true;
    SendToService(ServiceRequest::kAskRoom);
}

void BriskP2PNet::JoinRoomById() {
    if (!ServiceReachable()) return;
    const std::string typed = Link() ? Link()->RoomIdEntryText() : std::string();
    // Only the request field follows the id, but an id that could not be a room id is not worth a datagram.
    if (!RoomId::IsSendable(typed) || typed.size() > RoomId::kMaxBytes || !WireText::IsValidUtf8(typed)) {
        Message(I18N::TranslateOrKey("^room_id") + " \n\n " + std::string(RoomId::kSample));
        return;
    }
    matchMode = 1;
    isRoomOwner = false;
    // Only one of the two waits is on at a time, so a late answer to an earlier room request is
    // dropped; CreateRoom does the reverse.
    awaitingRoom_ = false;
    awaitingJoin_ = true;
    SendToService(std::string(ServiceRequest::kJoinRoom) + typed);
}

// Coming back to the same owner keeps entry 0, the info table and the round counts, and marks the
// other members as gone with a score of 0. A different owner address starts from an empty list.
// The comparison is by address text, and the lock is released before AddPeer because AddPeer takes
// it.
void BriskP2PNet::JoinRoom() {
    directToPeers = true;
    matchMode = 1;
    roomPhase = 2;
    isRoomOwner = false;
    searchTimer = 0;
    bool sameRoom = false;
    {
        std::lock_guard lock(transportLock);
        if (!peers.empty() && peers[0]->address == roomHostAddress) {
            sameRoom = true;
            peers[0]->status = 0;
            peers[0]->lastMessageAt = -1;  // the owner's silence counts from this join, not the last match
            for (size_t i = 1; i < peers.size(); ++i) {
                peers[i]->status = PeerRecord::kStatusGone;
                peers[i]->roundScore = 0;
            }
        }
    }
    if (!sameRoom) {
        if (TwoPlayerLink* link = Link()) link->ResetRoomRounds();
        {
            std::lock_guard lock(transportLock);
            peerInfo.clear();
            ClearPeersLocked();
        }
        AddPeer(roomHostAddress);
    }
    searchTimer = 1.0f;  // the first greeting leaves in the next frame
    if (TwoPlayerLink* link = Link()) link->EnterRoomAsMember();
}

// Makes this device the owner of a room that holds only entry 0, so its address is saved before
// the list is cleared. With an empty list there is no address to start from and nothing changes.
void BriskP2PNet::ReopenRoom() {
    std::string ownerAddress;
    {
        std::lock_guard lock(transportLock);
        if (peers.empty()) return;
        ownerAddress = peers[0]->address;
    }
    matchMode = 1;
    roomPhase = 1;
    isRoomOwner = true;
    ClearPeers();
    directToPeers = true;
    selfIndex = 0;
    AddPeer(ownerAddress);
    {
        std::lock_guard lock(transportLock);
        if (!peers.empty()) peers[0]->name = OwnName();
    }
    ++listChanges;
    if (FlowPort* flow = FlowPort::Instance.Get()) flow->ChangeState(kStateTwoPlayerWaiting);
}

void BriskP2PNet::ShareRoomId() {
    if (roomIdText.empty()) return;
    std::string invitation = I18N::TranslateOrKey("^play_with_me");
    const std::string appText = GlobalGameHelper::GetShareText();
    // Each search resumes behind the inserted text, so an '@' inside appText is not replaced in
    // turn, which would never end. For "a@b" and the text "x@y" the result is "ax@yb", and the
    // search goes on at position 4.
    for (size_t at = invitation.find('@'); at != std::string::npos;
         at = invitation.find('@', at + appText.size())) {
        invitation.replace(at, 1, appText);
    }
    invitation += " \n\n" + roomIdText;
    if (shareText) {
        shareText(invitation);
    } else {
        Log("Share: " + invitation);
    }
}

// Only the owner of an open room with no match running has a list to send. In other cases, or when
// the built list is empty, the peer gets a plain greeting.
void BriskP2PNet::SendPeerList(int index) {
    std::string list;
    if (isRoomOwner.load() && MatchState() == 0 && roomPhase.load() == 1) {
        std::vector<std::string> addresses;
        {
            std::lock_guard lock(transportLock);
            for (const auto& p : peers) addresses.push_back(p->address);
        }
        list = PeerList::Build(addresses, index);
        // The member cap keeps a list inside one datagram; a list that would not fit is never sent cut.
        if (PeerDatagram::kCheckChars + PeerMessage::kPeerList.size() + list.size() > Datagram::kMaxBytes) {
            LogWarning("The room's player list is too long for one datagram; it is not sent");
            return;
        }
    }
    if (!list.empty()) {
        Send(std::string(PeerMessage::kPeerList) + list, index);
        if (index >= 0) ++listChanges;
    } else {
        Send(PeerMessage::Hello(), index);
    }
}

// Holds a Ref, so a step that falls due after the component is destroyed does nothing. Disconnect
// does not cancel pending steps; their messages are queued and then dropped by SendNow if the
// socket is closed.
void BriskP2PNet::ScheduleOnce(float seconds, void (BriskP2PNet::*step)()) {
    Timers::ScheduleFixed(seconds, [self = Ref<BriskP2PNet>(this), step] {
        if (BriskP2PNet* net = self.Get()) (net->*step)();
    });
}

// Clearing matchmaking ends the search, and setting directToPeers first lets the greeting reach
// all peers and not just the host. The three announcements mean that one lost datagram does not
// leave a player nameless; the setup at 1.5 seconds falls between the second and third.
void BriskP2PNet::StartMatch() {
    if (MatchState() > 0) return;
    matchmaking = false;
    directToPeers = true;
    Send(PeerMessage::Hello(), kToAll);
    for (const float at : {0.6f, 1.2f, 1.8f}) ScheduleOnce(at, &BriskP2PNet::AnnounceSelf);
    ScheduleOnce(1.5f, &BriskP2PNet::SendMatchSetup);
    if (TwoPlayerLink* link = Link()) {
        link->BeginMatch(matchSeed);
    } else {
        TwoPlayerLink::DefaultBeginMatch(matchSeed);
    }
}

// The host, or a device whose clock is synced, sends its name. Any other asks the host for the
// clock and sends no name in that call. As the choice is made anew each time, a device can ask at
// 0.6 seconds and introduce itself at 1.2.
void BriskP2PNet::AnnounceSelf() {
    const float synced = Link() ? Link()->ClockSynced() : 0.f;
    if (synced != 0 || selfIndex == hostIndex) {
        Send(PeerMessage::Info(OwnSignedIn(), OwnName()), kToAll);
    } else {
        const float clock = Link() ? Link()->GameClock() : TwoPlayerLink::DefaultGameClock();
        Send(PeerMessage::ClockRequest(clock), hostIndex);
    }
}

void BriskP2PNet::SendMatchSetup() {
    const PlayerController* player = PlayerController::Instance.Get();
    Send(PeerMessage::Stick(player ? player->stickId : 0), kToAll);
}

// ---------------------------------------------------------------------------------------------------------
// The two-player logic and the native dialogs

int BriskP2PNet::TwoPlayerMode() const {
    return Link() ? Link()->TwoPlayerMode() : TwoPlayerLink::DefaultTwoPlayerMode();
}

float BriskP2PNet::MatchState() const {
    // Without a link this reads as no match running, so the guards that test for 0 let lobby and
    // search work go on.
    return Link() ? Link()->MatchState() : 0.f;
}

std::string BriskP2PNet::OwnName() const {
    return Link() ? NameText::CleanName(Link()->CleanedName()) : std::string();
}

bool BriskP2PNet::OwnSignedIn() const {
    return Link() && Link()->SignedIn();
}

// With no dialog hook installed the text goes to the log, so a failure still leaves a trace;
// Message does likewise.
void BriskP2PNet::Popup(const std::string& message, const std::string& title) {
    if (showNativePopup) {
        showNativePopup(message, title);
    } else {
        LogWarning(title + ": " + message);
    }
}

void BriskP2PNet::Message(const std::string& message) {
    if (showMessage) {
        showMessage(message);
    } else {
        LogWarning(message);
    }
}


}  // namespace QentGame
