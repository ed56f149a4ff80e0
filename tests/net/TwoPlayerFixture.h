#pragma once
// One real device: the real main scene with its transport and two-player component, bound on 127.0.0.1.
// The other devices and the room service are raw sockets the test speaks for (the level play and the flow
// are one per process, so a second full device cannot share it). Every wait is bounded: in frames, or in
// wall-clock time where it waits on datagrams.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "gameplay/PlayFixture.h"
#include "net/BriskP2PNet.h"
#include "net/PlayerP2PNet.h"
#include "net/TransportFixture.h"
#include "net/protocol/MessageSalt.h"
#include "net/protocol/PeerDatagram.h"
#include "net/protocol/ServiceReply.h"
#include "net/protocol/ServiceRequest.h"
#include "platform/engine/Time.h"
#include "shell/ButtonActions.h"

namespace QentGame::Testing {

class TwoPlayerTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        if (HasFatalFailure()) return;
        two = PlayerP2PNet::Instance.Get();
        net = BriskP2PNet::Instance.Get();
        ASSERT_NE(two, nullptr);
        ASSERT_NE(net, nullptr);
        ASSERT_EQ(net->twoPlayer.Get(), two);
        net->bindAddress = "127.0.0.1";
        net->showNativePopup = [this](const std::string& m, const std::string&) { popups.push_back(m); };
        net->showMessage = [this](const std::string& m) { popups.push_back(m); };
        // Every connection this test makes goes to its own ports.
        port = FreePort();
        Qent::PlayerPrefs::SetInt(PlayerP2PNet::PortKey, port);
        Qent::PlayerPrefs::SetInt("HelpP2PRuleReaded", 1);
        QentConfig::Current().Set("serviceHost", "127.0.0.1");
        QentConfig::Current().Set("servicePort", std::to_string(service.port()));
    }

    // Opens the socket toward the scripted service.
    void Connect() {
        net->StartConnect();
        ASSERT_TRUE(Steps([&] { return !net->connecting(); }));
        ASSERT_TRUE(net->connected);
    }

    std::string AddressText() const { return "127.0.0.1," + std::to_string(port); }

    // Frames with a short real pause so datagrams arrive; false when `done` never held.
    bool Steps(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Steps until a condition that waits on the network holds (bounded in wall-clock time).
    bool StepsUntilArrived(const std::function<bool()>& done) {
        return StepUntilArrived([this] { engine->Step(); }, done);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void SendFrom(const RawSocket& from, const std::string& message) const {
        from.SendTo(port, PeerDatagram::Wrap(MessageSalt::Default(), message));
    }
    // Sends from a raw peer in the list and runs frames until the device has handled it (bounded).
    void SendAndAwaitHandled(const RawSocket& from, const std::string& message) {
        const auto heardAt = [&] {
            for (const PeerRecord& p : net->CopyPeers()) {
                if (p.address == from.AddressText()) return p.lastMessageAt;
            }
            return -2.0f;
        };
        const float before = heardAt();
        SendFrom(from, message);
        StepsUntilArrived([&] { return heardAt() != before; });
    }
    // A peer message that reaches the handler without the network (the sender must be in the list).
    void Deliver(const std::string& message, int sender) {
        net->peerInbox.EnqueueMessage(message, sender);
        Frames(3);
    }

    // Messages of the device collected at a raw peer, check removed, while frames run.
    std::vector<std::string> Collect(const RawSocket& at, std::vector<std::string>& into) {
        for (const std::string& d : at.Drain()) {
            if (auto m = PeerDatagram::Unwrap(MessageSalt::Default(), d)) into.push_back(*m);
        }
        return into;
    }
    // Steps until a message starting with `prefix` reached `at`; returns it (empty when none came).
    std::string AwaitMessage(const RawSocket& at, const std::string& prefix, int maxFrames = 400) {
        std::vector<std::string> got;
        std::string found;
        Steps(
            [&] {
                Collect(at, got);
                for (const auto& m : got) {
                    if (m.rfind(prefix, 0) == 0) {
                        found = m;
                        return true;
                    }
                }
                return false;
            },
            maxFrames);
        return found;
    }

    // This device joined the room of `owner` (a raw socket) and waits in its lobby.
    void JoinRoomOf(const RawSocket& owner) {
        Connect();
        if (HasFatalFailure()) return;
        play->twoPlayerMode = 1;
        net->roomHostAddress = owner.AddressText();
        net->JoinRoom();
    }

    // A running room round of this device (entry 0, the owner) and `players` - 1 others, without sockets.
    void RoomRoundOf(int players) {
        for (int i = 0; i < players; ++i) net->AddPeer("127.0.0.1," + std::to_string(6100 + i));
        net->selfIndex = 0;
        net->directToPeers = true;
        net->matchMode = 1;
        net->isRoomOwner = true;
        net->roomPhase = 0;
        play->twoPlayerMode = 1;
        {
            std::lock_guard lock(net->transportLock);
            for (const auto& p : net->peers) p->status = 1;
        }
        PlayerP2PNet::run.matchState = 1;
        flow->playPhase = kRoundPlaying;
    }

    // A quick match found by the scripted service: this device at `selfIndex`, the raw peer at the other.
    void FindQuickMatch(const std::string& seed, int selfIndex = 1) {
        Connect();
        if (HasFatalFailure()) return;
        two->ButtonAction(MainAction::kQuickMatch);
        AnswerSearch(seed, selfIndex);
    }
    // The scripted service answers the device's search with a match of this device and the raw peer.
    void AnswerSearch(const std::string& seed, int selfIndex = 1) {
        std::string request;
        ASSERT_TRUE(Steps([&] {
            for (const std::string& d : service.Drain()) {
                if (auto r = ServiceRequest::Parse(d)) request = r->request;
            }
            return request == "000";
        }));
        std::vector<std::string> list = {peer.AddressText(), AddressText()};
        if (selfIndex == 0) std::swap(list[0], list[1]);
        const std::string body = MatchFound::Body(0, selfIndex, seed, list);
        service.SendTo(port, ServiceReply::Build(ServiceReply::kMatchFoundDirect, body));
        ASSERT_TRUE(StepsUntilArrived([&] { return PlayerP2PNet::run.matchState > 0; }));
    }

    // The running duel round ends by the partner's word ("0980" it lost, "0990" it won) and plays out to
    // the result.
    void EndRoundBy(const std::string& word) {
        SendFrom(peer, word);
        ASSERT_TRUE(Steps([&] { return PlayerP2PNet::run.matchState == 0; }, 400));
        ASSERT_TRUE(
            Steps([&] { return flow->state == kStateResult || play->missionOverlay->activeSelf(); }, 200));
    }
    // Play again after a duel round: the offer goes to the partner, whose answer starts the next duel on
    // `seed`, and play begins.
    void Rematch(const std::string& seed) {
        peer.Drain();
        two->ButtonAction(MainAction::kPlayAgain);
        ASSERT_EQ(AwaitMessage(peer, "190", 100), "190A");
        SendFrom(peer, "190" + seed);
        ASSERT_TRUE(Steps([&] { return PlayerP2PNet::run.matchState == PlayerP2PNet::kCountdownStart; }, 100));
    }
    void AwaitPlay() {
        ASSERT_TRUE(Steps([&] { return PlayerP2PNet::run.matchState == 1; }, 400));
        if (play->missionOverlay->activeSelf()) play->DismissMissionCard();
    }

    PlayerP2PNet* two = nullptr;
    BriskP2PNet* net = nullptr;
    RawSocket service;
    RawSocket peer;
    int port = 0;
    std::vector<std::string> popups;
};

}  // namespace QentGame::Testing
