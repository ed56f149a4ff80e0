/*
 * Pins the wire form of a peer datagram: six decimal check digits followed by the message, which
 * opens with a three-character code. Wrap puts the check in front, and Unwrap returns the message
 * or an empty result. The expected checks are literals, so a change to the hash, the order of
 * message and salt or the number of digits fails here even while Wrap and Unwrap still agree with
 * each other.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/protocol/Datagram.h"
#include "net/protocol/PeerDatagram.h"
#include "net/protocol/PeerMessage.h"

using namespace QentGame;

namespace {

constexpr const char* kSalt = "TestSalt123";

TEST(PeerDatagram, CheckCodesArePinned) {
    // Values worked out independently of this code base (xxHash32, seed 0, over message + salt).
    struct Case {
        const char* message;
        const char* check;
    } cases[] = {
        {"000", "230720"},
        {"004", "907235"},
        {"-10", "250807"},
        {"0980", "573124"},
        {"1203.5_90_-1.25_7_12.5_", "257532"},
        {"0031,Anna", "943863"},
        {"01110.0.0.5,12128|10.0.0.9,12128,1|", "002546"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PeerDatagram::CheckCode(kSalt, c.message), c.check) << c.message;
        EXPECT_EQ(PeerDatagram::Wrap(kSalt, c.message), std::string(c.check) + c.message);
    }
    // The salt alone changes the check: the message "000" gives 230720 under kSalt and 773532
    // here.
    EXPECT_EQ(PeerDatagram::CheckCode("qent-p2p-v1", "000"), "773532");
}

TEST(PeerDatagram, CheckKeepsLeadingZerosAndLastSixDigits) {
    EXPECT_EQ(PeerDatagram::CheckFromHash(42), "000042");
    EXPECT_EQ(PeerDatagram::CheckFromHash(0), "000000");
    EXPECT_EQ(PeerDatagram::CheckFromHash(999999), "999999");
    // The check is the hash modulo 1000000, so this hash leaves 0 and is padded to six zeros,
    // while 4294967295 leaves 967295.
    EXPECT_EQ(PeerDatagram::CheckFromHash(1000000), "000000");
    EXPECT_EQ(PeerDatagram::CheckFromHash(4294967295u), "967295");
}

TEST(PeerDatagram, EmptyBodiesMakeNineBytes) {
    for (const std::string& m : {PeerMessage::Hello(), PeerMessage::InfoRequest(), PeerMessage::Leave()}) {
        const std::string d = PeerDatagram::Wrap(kSalt, m);
        // Six check digits and a three-character code with nothing after it.
        EXPECT_EQ(d.size(), 9u) << m;
        EXPECT_EQ(PeerDatagram::Unwrap(kSalt, d), m);
    }
}

TEST(PeerDatagram, UnwrapDropsWhatItCannotTrust) {
    const std::string good = PeerDatagram::Wrap(kSalt, "0990");
    std::string wrongCheck = good;
    // Moves to a different digit, so the check stays numeric and is wrong in value alone.
    wrongCheck[0] = wrongCheck[0] == '9' ? '0' : static_cast<char>(wrongCheck[0] + 1);
    std::string wrongBody = good;
    wrongBody.back() = '1';
    // Nine bytes that are three three-byte characters: no room for a check at all.
    const std::string threeWide = "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC";
    // The invalid UTF-8 entry is wrapped with its own correct check, so its encoding is what must
    // get it refused.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"eight bytes", good.substr(0, 8)},
        {"wrong check", wrongCheck},
        {"wrong body", wrongBody},
        {"wrong salt", PeerDatagram::Wrap("OtherSalt00", "0990")},
        {"three-byte characters", threeWide},
        {"invalid UTF-8", PeerDatagram::Wrap(kSalt, "003\xFF\xFE")},
        {"non-digit check", "abcdef000"},
    };
    for (const auto& c : cases) EXPECT_FALSE(PeerDatagram::Unwrap(kSalt, c.bytes)) << c.what;
    EXPECT_EQ(PeerDatagram::Unwrap(kSalt, good), "0990");
}

TEST(PeerDatagram, LimitIsExactly1024Bytes) {
    // The code and 1015 sevens make 1018 bytes; the check brings that to 1024. One more seven
    // gives 1025, the first size refused.
    const std::string body1018 = "200" + std::string(1024 - 6 - 3, '7');
    const std::string whole = PeerDatagram::Wrap(kSalt, body1018);
    ASSERT_EQ(whole.size(), 1024u);
    EXPECT_EQ(PeerDatagram::Unwrap(kSalt, whole), body1018);

    const std::string longer = PeerDatagram::Wrap(kSalt, body1018 + "7");
    ASSERT_EQ(longer.size(), 1025u);
    EXPECT_FALSE(PeerDatagram::Unwrap(kSalt, longer));
    EXPECT_TRUE(Datagram::Acceptable(whole));
    EXPECT_FALSE(Datagram::Acceptable(longer));
}

TEST(PeerDatagram, MultiByteMessagesKeepTheirCharacters) {
    const std::string m = "003" + std::string("1,J\xC3\xBCrgen \xE6\x9D\x8E");
    const auto back = PeerDatagram::Unwrap(kSalt, PeerDatagram::Wrap(kSalt, m));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, m);
}

}  // namespace
