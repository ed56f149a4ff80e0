/*
 * Pins the text forms exchanged with the service: the signed request, the plain reply, and the two
 * reply bodies for a found match and a created room. Build composes a request from its fields and
 * a signature made by Sign, Parse splits and range-checks the bytes, and Verify then compares the
 * signature under a given salt. Parse takes no salt, so a request that parses is well formed but
 * not yet verified. Replies carry no signature, just a code and a body.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/protocol/ServiceReply.h"
#include "net/protocol/ServiceRequest.h"

using namespace QentGame;

namespace {

constexpr const char* kSalt = "TestSalt123";

TEST(ServiceRequest, SignaturesArePinned) {
    // Worked out independently: md5hex(salt + md5hex(salt + nonce + rest) + nonce + rest), first 29 digits.
    struct Case {
        int nonce;
        const char* rest;
        const char* signature;
    } cases[] = {
        {123, "0&192.168.1.20&12128&000", "7b4f51c8198a688c904ea1a303c92"},
        {998, "1&10.0.0.5&12128&11012.123456", "adfc6ccd7fd1dc7c11cc107b32244"},
        {100, "0&192.168.1.20&12128&001A", "59f8c6dc34d401d10b848fac70728"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServiceRequest::Sign(kSalt, c.nonce, c.rest), c.signature) << c.rest;
    EXPECT_EQ(ServiceRequest::Build(kSalt, 123, '0', "192.168.1.20", 12128, "000"),
              "7b4f51c8198a688c904ea1a303c921230&192.168.1.20&12128&000");
    EXPECT_EQ(ServiceRequest::Sign("qent-p2p-v1", 123, "0&192.168.1.20&12128&000"),
              "e1f375aaf987b884f403efec9d6c8");
}

TEST(ServiceRequest, ParseReadsEveryFieldAndVerifies) {
    const std::string bytes = ServiceRequest::Build(kSalt, 998, '1', "10.0.0.5", 12128, "11012.123456");
    const auto r = ServiceRequest::Parse(bytes);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->signature, "adfc6ccd7fd1dc7c11cc107b32244");
    EXPECT_EQ(r->nonce, 998);
    EXPECT_EQ(r->mode, '1');
    EXPECT_EQ(r->localAddress, "10.0.0.5");
    EXPECT_EQ(r->localPort, 12128);
    EXPECT_EQ(r->request, "11012.123456");
    EXPECT_TRUE(r->Verify(kSalt));
    // The same parsed request fails under another salt, so the salt has to match the one used in
    // Build.
    EXPECT_FALSE(r->Verify("OtherSalt00"));
}

TEST(ServiceRequest, RequestKeepsAmpersandsOfATypedId) {
    const std::string bytes = ServiceRequest::Build(kSalt, 500, '1', "10.0.0.5", 12128, "110a&b");
    const auto r = ServiceRequest::Parse(bytes);
    ASSERT_TRUE(r);
    // The request is the last field, so an ampersand after the third separator belongs to it and
    // does not start a new field.
    EXPECT_EQ(r->request, "110a&b");
    EXPECT_TRUE(r->Verify(kSalt));
}

TEST(ServiceRequest, AnyChangedByteBreaksTheSignature) {
    const std::string bytes = ServiceRequest::Build(kSalt, 321, '0', "192.168.1.20", 12128, "001A");
    // Starts behind the 29 signature digits, so the changes fall on the nonce, the mode, the
    // separators, the address, the port and the request.
    for (size_t i = 29; i < bytes.size(); ++i) {
        std::string changed = bytes;
        changed[i] = changed[i] == '1' ? '2' : '1';
        const auto r = ServiceRequest::Parse(changed);
        // Some changes already break the form: turning the first '&' into '1' leaves no separator
        // after the mode. Those may be refused by Parse; the ones that still parse must fail in
        // Verify.
        if (r) {
            EXPECT_FALSE(r->Verify(kSalt)) << "byte " << i;
        }
    }
}

TEST(ServiceRequest, MalformedRequestsDoNotParse) {
    const std::string good = ServiceRequest::Build(kSalt, 321, '0', "192.168.1.20", 12128, "000");
    const std::string sig = good.substr(0, 29);
    // Many cases keep the old signature over changed text. That does not blur the result, because
    // Parse cannot check a signature without the salt. In good, offset 29 is the nonce and offset
    // 32 the mode, so substr(32) lets a case swap the nonce alone.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"signature only", sig},
        {"upper-case signature", std::string(29, 'A') + good.substr(29)},
        {"nonce too small", sig + "099" + good.substr(32)},
        {"nonce 999", sig + "999" + good.substr(32)},
        {"nonce not digits", sig + "1a3" + good.substr(32)},
        {"mode 2", sig + "3212&192.168.1.20&12128&000"},
        {"no separator after mode", sig + "3210192.168.1.20&12128&000"},
        {"address not IPv4", sig + "3210&192.168.1&12128&000"},
        {"octet too large", sig + "3210&192.168.1.256&12128&000"},
        {"port zero", sig + "3210&192.168.1.20&0&000"},
        {"port too large", sig + "3210&192.168.1.20&65536&000"},
        {"port huge", sig + "3210&192.168.1.20&99999999999999999999999&000"},
        {"missing port", sig + "3210&192.168.1.20"},
        {"missing request separator", sig + "3210&192.168.1.20&12128"},
        {"invalid UTF-8", good + "\xFF"},
        {"too long", good + std::string(1024, '0')},
    };
    for (const auto& c : cases) EXPECT_FALSE(ServiceRequest::Parse(c.bytes)) << c.what;
    // The unchanged request must parse, or the refusals above would prove nothing.
    EXPECT_TRUE(ServiceRequest::Parse(good));
}

TEST(ServiceReply, PlainCodeAndBody) {
    EXPECT_EQ(ServiceReply::Build("112", "10.0.0.9,5000"), "11210.0.0.9,5000");
    const auto r = ServiceReply::Parse("11210.0.0.9,5000");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->code, "112");
    EXPECT_EQ(r->body, "10.0.0.9,5000");
    EXPECT_FALSE(ServiceReply::Parse("00"));
    EXPECT_FALSE(ServiceReply::Parse(std::string(1025, '0')));
    // Long enough for a code, but the last byte opens a two-byte character that has no second
    // byte.
    EXPECT_FALSE(ServiceReply::Parse("00\xC3"));
}

TEST(ServiceReply, MatchFoundBody) {
    const std::string body = MatchFound::Body(0, 1, "424242", {"10.0.0.5,12128", "10.0.0.9,40001"});
    // Each peer entry ends with '|', the last one included, while '&' separates the host index,
    // own index, seed and peer list.
    EXPECT_EQ(body, "0&1&424242&10.0.0.5,12128|10.0.0.9,40001|");
    const auto m = MatchFound::Parse(body);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->hostIndex, 0);
    EXPECT_EQ(m->selfIndex, 1);
    EXPECT_EQ(m->seed, "424242");
    ASSERT_EQ(m->peers.size(), 2u);
    EXPECT_EQ(m->peers[1].address, "10.0.0.9,40001");
    ASSERT_TRUE(m->peers[1].endpoint);
    EXPECT_EQ(m->peers[1].endpoint->port, 40001);

    // Indexes count from zero and must fall inside the peer list: with two entries 0 and 1 are
    // valid, so an own index of 2 is refused.
    const char* bad[] = {
        "0&1&424242",                            // three fields
        "0&2&424242&10.0.0.5,1|10.0.0.9,2|",     // own index past the list
        "-1&0&424242&10.0.0.5,1|",               // negative host
        "0&0&987654321&10.0.0.5,1|",             // seed out of range
        "0&0&&10.0.0.5,1|",                      // no seed
        "x&0&5&10.0.0.5,1|",                     // host not a number
        "0&99999999999999999999&5&10.0.0.5,1|",  // huge index
        "0&0&5&",                                // no entries
    };
    for (const char* b : bad) EXPECT_FALSE(MatchFound::Parse(b)) << b;
}

TEST(ServiceReply, RoomCreatedBody) {
    const auto r = RoomCreated::Parse("12.123456,10.0.0.5,12128");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->roomId, "12.123456");
    EXPECT_EQ(r->owner.Text(), "10.0.0.5,12128");
    EXPECT_EQ(RoomCreated::Body("12.123456", r->owner), "12.123456,10.0.0.5,12128");
    EXPECT_FALSE(RoomCreated::Parse("12.123456,10.0.0.5"));
    EXPECT_FALSE(RoomCreated::Parse("12.123456,10.0.0.500,1"));
    // An empty room id is refused even though the owner's endpoint is well formed.
    EXPECT_FALSE(RoomCreated::Parse(",10.0.0.5,1"));
}

}  // namespace
