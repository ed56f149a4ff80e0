/*
 * Runs the room service behind a real loopback socket inside the test process, with the server
 * loop on its own thread, and drives it with UDP clients. SetUp opens the socket, notes the port
 * the system chose and starts the thread last. The service's time moves only when a test stores a
 * new value in clock_. Counters are read after StopServer has joined the thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "net/protocol/ServiceReply.h"
#include "net/protocol/ServiceRequest.h"
#include "roomservice/RoomServer.h"
#include "roomservice/TestUdpClient.h"

using namespace QentGame;

namespace {

constexpr const char* kSalt = "TestSalt123";

// The service on a real socket on 127.0.0.1 in this process, with a clock the test moves by hand.
class RoomServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RoomServiceConfig c;
        c.salt = kSalt;
        service_ = std::make_unique<RoomService>(c, 77);
        // clock_ is atomic because the server may call this on its own thread while a test changes
        // the value.
        server_ = std::make_unique<RoomServer>(*service_, [this] { return clock_.load(); });
        std::string error;
        ASSERT_TRUE(server_->Open("127.0.0.1", 0, &error)) << error;
        port_ = server_->LocalPort();
        thread_ = std::thread([this] { server_->Run(); });
    }
    void TearDown() override { StopServer(); }
    // The counters belong to the server's thread: read them only once it has stopped.
    void StopServer() {
        server_->Stop();
        // A test may stop the server early and then reach TearDown, which stops it again: joinable
        // is false after the first join, and also when Open failed and no thread began.
        if (thread_.joinable()) thread_.join();
    }

    // Members are destroyed in reverse order, so the server goes before the service it was built
    // on.
    std::unique_ptr<RoomService> service_;
    std::unique_ptr<RoomServer> server_;
    std::thread thread_;
    std::atomic<double> clock_{500.0};
    uint16_t port_ = 0;
};

TEST_F(RoomServerFixture, TwoDevicesArePairedEndToEnd) {
    TestUdpClient a(kSalt), b(kSalt);
    EXPECT_EQ(a.Ask(port_, "000"), "001");
    EXPECT_EQ(a.Ask(port_, "001A"), "002");
    EXPECT_EQ(b.Ask(port_, "000"), "001");
    const auto rb = b.Ask(port_, "001A");
    const auto ra = a.Receive(port_);
    ASSERT_TRUE(ra && rb);
    const auto pa = ServiceReply::Parse(*ra), pb = ServiceReply::Parse(*rb);
    ASSERT_TRUE(pa && pb);
    ASSERT_EQ(pa->code, "004");
    ASSERT_EQ(pb->code, "004");
    const auto ma = MatchFound::Parse(pa->body), mb = MatchFound::Parse(pb->body);
    ASSERT_TRUE(ma && mb);
    EXPECT_EQ(ma->seed, mb->seed);
    EXPECT_EQ(ma->hostIndex, 0);
    EXPECT_EQ(mb->hostIndex, 0);
    ASSERT_EQ(ma->peers.size(), 2u);
    EXPECT_EQ(ma->peers[0].address, mb->peers[0].address);
    EXPECT_EQ(ma->peers[1].address, mb->peers[1].address);
    EXPECT_EQ(ma->peers[ma->selfIndex].address, a.AddressText());
    EXPECT_EQ(mb->peers[mb->selfIndex].address, b.AddressText());
    // a's reply was "lost": it asks again and gets the same one.
    EXPECT_EQ(a.Ask(port_, "000"), *ra);
}

TEST_F(RoomServerFixture, RoomCreateJoinAndUnknownId) {
    TestUdpClient owner(kSalt), joiner(kSalt);
    EXPECT_EQ(owner.Ask(port_, "100", '1'), "100");
    const auto created = owner.Ask(port_, "101A", '1');
    ASSERT_TRUE(created);
    const auto room = RoomCreated::Parse(created->substr(3));
    ASSERT_TRUE(room) << *created;
    EXPECT_EQ(room->owner.Text(), owner.AddressText());
    EXPECT_EQ(joiner.Ask(port_, "110" + room->roomId, '1'), "110" + owner.AddressText());
    EXPECT_EQ(owner.Receive(port_), "112" + joiner.AddressText());
    // Code 110 followed by the id 99.999999: well formed, but no such room is open.
    EXPECT_EQ(joiner.Ask(port_, "11099.999999", '1'), "111");
}

TEST_F(RoomServerFixture, BadSignatureAndOversizedDatagramsGetNoReply) {
    TestUdpClient d(kSalt);
    std::string bad = ServiceRequest::Build(kSalt, 123, '0', "127.0.0.1", d.Port(), "000");
    // Changes one character of the signature to a different one: an 'f' becomes 'e', anything else
    // becomes 'f'.
    bad[3] = bad[3] == 'f' ? 'e' : 'f';
    ASSERT_TRUE(d.SendRaw(port_, bad));
    EXPECT_FALSE(d.Receive(port_, 300));

    // The fixed part is measured with a bare "110"; filling up with nines then gives exactly 1024
    // bytes, the largest size accepted.
    const size_t frame = ServiceRequest::Build(kSalt, 123, '1', "127.0.0.1", d.Port(), "110").size();
    const std::string whole =
        ServiceRequest::Build(kSalt, 123, '1', "127.0.0.1", d.Port(), "110" + std::string(1024 - frame, '9'));
    ASSERT_EQ(whole.size(), 1024u);
    // With the extra nine the signature no longer fits either, yet the counts below put this
    // datagram under droppedSize: size is judged first.
    ASSERT_TRUE(d.SendRaw(port_, whole + "9"));
    EXPECT_FALSE(d.Receive(port_, 300));
    ASSERT_TRUE(d.SendRaw(port_, whole));
    EXPECT_EQ(d.Receive(port_), "111");  // read whole, signature good, no such room

    // Still serving everyone after the junk.
    TestUdpClient other(kSalt);
    EXPECT_EQ(other.Ask(port_, "000"), "001");
    StopServer();
    const auto s = service_->Stats();
    EXPECT_EQ(s.droppedSignature, 1u);
    EXPECT_EQ(s.droppedSize, 1u);
}

TEST_F(RoomServerFixture, QueueEntryExpiresOnTheServersClock) {
    TestUdpClient a(kSalt), b(kSalt);
    EXPECT_EQ(a.Ask(port_, "000"), "001");
    EXPECT_EQ(a.Ask(port_, "001A"), "002");
    // Moves the clock from 500 to 507 without waiting, past the lifetime of a's entry, which was
    // last renewed at 500.
    clock_.store(clock_.load() + 7.0);
    EXPECT_EQ(b.Ask(port_, "000"), "001");
    EXPECT_EQ(b.Ask(port_, "001A"), "002");  // a expired, so nobody to pair with
    EXPECT_FALSE(a.Receive(port_, 200));
}

}  // namespace
