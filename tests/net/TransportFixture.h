#pragma once
// Devices on 127.0.0.1 for the transport and discovery tests: a fresh engine and data folder per test, an
// optional in-process room service on a real socket, a stand-in for the two-player logic, and raw sockets
// that play a peer or a scripted service. Every wait is bounded: in frames, or in wall-clock time where it
// waits on datagrams.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/BriskP2PNet.h"
#include "net/TwoPlayerLink.h"
#include "net/protocol/MessageSalt.h"
#include "net/protocol/PeerDatagram.h"
#include "net/protocol/ServiceRequest.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/runtime/PlatformRuntime.h"
#include "roomservice/RoomServer.h"
#include "support/LoopbackSocket.h"
#include "roomservice/RoomService.h"
#include "flow/GameRunState.h"
#include "shell/QentConfig.h"

namespace QentGame::Testing {

// The two-player logic as far as the transport sees it, with every call recorded.
class FakeTwoPlayer : public TwoPlayerLink {
public:
    int mode = 1;
    float matchState = 0;
    float clockSynced = 0;
    std::string name = "Anna";
    bool signedIn = true;
    int port = 0;
    std::string typedRoomId;

    std::string shownRoomId;
    std::string shownPlayers;
    std::string shownCount;
    int roundResets = 0;
    int roomEntries = 0;
    std::vector<std::string> matchSeeds;

    int TwoPlayerMode() const override { return mode; }
    float MatchState() const override { return matchState; }
    float ClockSynced() const override { return clockSynced; }
    std::string CleanedName() const override { return name; }
    bool SignedIn() const override { return signedIn; }
    int LoadPort(int fallback) const override { return port != 0 ? port : fallback; }
    std::string RoomIdEntryText() const override { return typedRoomId; }
    void ShowRoomId(const std::string& id) override { shownRoomId = id; }
    void ShowRoomPlayers(const std::string& names, const std::string& count) override {
        shownPlayers = names;
        shownCount = count;
    }
    void ResetRoomRounds() override { ++roundResets; }
    void EnterRoomAsMember() override { ++roomEntries; }
    void BeginMatch(const std::string& seed) override {
        matchSeeds.push_back(seed);
        matchState = 5;
    }
};

struct Popup {
    std::string message;
    std::string title;
};

// One device: the transport, the stand-in two-player logic and the dialogs it showed.
struct Device {
    BriskP2PNet* net = nullptr;
    FakeTwoPlayer* flow = nullptr;
    std::shared_ptr<std::vector<Popup>> popups = std::make_shared<std::vector<Popup>>();
    std::shared_ptr<std::vector<std::string>> messages = std::make_shared<std::vector<std::string>>();

    std::string AddressText() const { return "127.0.0.1," + std::to_string(flow->port); }
    bool Showed(const std::string& message) const {
        for (const Popup& p : *popups) {
            if (p.message == message) return true;
        }
        return false;
    }
};

class TransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "qent-net-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir_ = pattern;
        Qent::Application::ResetForTests();
        Qent::PlayerPrefs::ResetForTests();
        Qent::Application::SetDataDirOverride(dataDir_);
        GameRunState::ResetAll();
        QentConfig::Current().Set("serviceHost", "127.0.0.1");
        Qent::EngineOptions options;
        options.fixedDt = 1.0f / 60.0f;
        options.savePrefsOnExit = false;
        engine_ = std::make_unique<Qent::Engine>(options);
        Qent::PlatformRuntime::Install(*engine_);
    }

    void TearDown() override {
        engine_.reset();  // closes every device before the service goes
        if (server_) server_->Stop();
        if (serverThread_.joinable()) serverThread_.join();
        GameRunState::ResetAll();
        Qent::PlayerPrefs::ResetForTests();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // The real room service on 127.0.0.1, in this process.
    void StartRoomService(RoomServiceConfig config = {}) {
        service_ = std::make_unique<RoomService>(config, 1234);
        server_ = std::make_unique<RoomServer>(*service_);
        std::string error;
        ASSERT_TRUE(server_->Open("127.0.0.1", 0, &error)) << error;
        QentConfig::Current().Set("servicePort", std::to_string(server_->LocalPort()));
        serverThread_ = std::thread([this] { server_->Run(); });
    }

    // Points the devices at a raw socket that the test answers from.
    void UseScriptedService(const RawSocket& service) {
        QentConfig::Current().Set("servicePort", std::to_string(service.port()));
    }

    Device MakeDevice(const std::string& name) {
        Device d;
        Qent::GameObject* go = Qent::GameObject::Create(name);
        d.flow = go->AddComponent<FakeTwoPlayer>();
        d.flow->name = name;
        d.flow->port = FreePort();
        d.net = go->AddComponent<BriskP2PNet>();
        d.net->twoPlayer = Qent::Ref<TwoPlayerLink>(d.flow);
        d.net->bindAddress = "127.0.0.1";
        d.net->showNativePopup = [popups = d.popups](const std::string& m, const std::string& t) {
            popups->push_back({m, t});
        };
        d.net->showMessage = [messages = d.messages](const std::string& m) { messages->push_back(m); };
        return d;
    }

    // Steps frames (with a short real pause for the sockets) until `done` holds; false after `maxFrames`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine_->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Steps until a condition that waits on the network holds (bounded in wall-clock time).
    bool StepUntilArrived(const std::function<bool()>& done) {
        return Testing::StepUntilArrived([this] { engine_->Step(); }, done);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine_->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }

    bool Connect(Device& d) {
        d.net->StartConnect();
        StepUntil([&] { return !d.net->connecting(); });
        return d.net->connected;
    }

    // Waits (bounded, without frames) until the device's inbox holds at least `count` entries.
    static std::vector<PeerInboxEntry> WaitInbox(Device& d, size_t count, int millis = 3000) {
        std::vector<PeerInboxEntry> got;
        for (int waited = 0; waited < millis; waited += 2) {
            for (auto& e : d.net->peerInbox.TakeAll()) got.push_back(std::move(e));
            if (got.size() >= count) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return got;
    }

    // Waits (bounded, without frames) until an entry with `message` reached the device's inbox; returns every
    // entry taken meanwhile, so entries that arrive first in another order are kept too.
    static std::vector<PeerInboxEntry> WaitForMessage(Device& d, const std::string& message, int millis = 20000) {
        std::vector<PeerInboxEntry> got;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
        for (;;) {
            for (auto& e : d.net->peerInbox.TakeAll()) got.push_back(std::move(e));
            for (const auto& e : got) {
                if (e.message == message) return got;
            }
            if (std::chrono::steady_clock::now() >= deadline) return got;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // A peer datagram as a device of this game would send it.
    static std::string Wrapped(const std::string& message, const std::string& salt = MessageSalt::Default()) {
        return PeerDatagram::Wrap(salt, message);
    }

    std::string dataDir_;
    std::unique_ptr<Qent::Engine> engine_;
    std::unique_ptr<RoomService> service_;
    std::unique_ptr<RoomServer> server_;
    std::thread serverThread_;
};

}  // namespace QentGame::Testing
