/*
 * Checks the bodies that devices exchange: addresses, peer lists, clock and state messages, seeds,
 * player names and room ids. Builders are compared with exact wire texts, and parsers are given
 * both those forms and near misses, which must come back empty. Several types depend on each
 * other's separators: a name is cleaned of commas and bars because player info and peer lists
 * split on them. Where a type both writes and reads, a round trip ties the two sides together.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/protocol/ClockAnswer.h"
#include "net/protocol/MatchSeed.h"
#include "net/protocol/NameText.h"
#include "net/protocol/PeerAddress.h"
#include "net/protocol/PeerList.h"
#include "net/protocol/PeerMessage.h"
#include "net/protocol/PlayerInfo.h"
#include "net/protocol/PlayerState.h"
#include "net/protocol/RoomId.h"

using namespace QentGame;

namespace {

TEST(PeerAddress, ParsesOnlyDottedIpv4AndAPort) {
    const auto a = PeerAddress::Parse("192.168.1.20,12128");
    ASSERT_TRUE(a);
    // The first number is the highest byte: 192, 168, 1, 20 are C0, A8, 01, 14.
    EXPECT_EQ(a->ip, 0xC0A80114u);
    EXPECT_EQ(a->port, 12128);
    EXPECT_EQ(a->Text(), "192.168.1.20,12128");
    // A third field is ignored here, so a marked peer list entry still parses as an address.
    EXPECT_EQ(PeerAddress::Parse("10.0.0.9,12128,1")->Text(), "10.0.0.9,12128");
    // Each row breaks one form of the rule: four numbers from 0 to 255 without leading zeros, a
    // comma, then a port from 1 to 65535, with no spaces or host names.
    const char* bad[] = {"192.168.1.20",
                         "192.168.1.20,",
                         "192.168.1,5",
                         "1.2.3.4.5,5",
                         "256.1.1.1,5",
                         "01.2.3.4,5",
                         "a.b.c.d,5",
                         "1.2.3.4,0",
                         "1.2.3.4,65536",
                         "1.2.3.4,-1",
                         " 1.2.3.4,5",
                         "1.2.3.4, 5",
                         "1.2.3.4,99999999999",
                         "host.example,5",
                         "1.2.3.-4,5",
                         "1..3.4,5",
                         "1.2.3.4.,5",
                         "1.2.3.0255,5",
                         "1.2.3.00,5",
                         "",
                         ","};
    for (const char* b : bad) EXPECT_FALSE(PeerAddress::Parse(b)) << b;
    EXPECT_EQ(PeerAddress::Parse("255.255.255.255,65535")->Text(), "255.255.255.255,65535");
    // Only the form is checked, so an address that no peer could have is still accepted.
    EXPECT_EQ(PeerAddress::Parse("0.0.0.0,1")->Text(), "0.0.0.0,1");
    EXPECT_EQ(PeerAddress::Parse("0.10.200.7,80")->Dotted(), "0.10.200.7");
}

TEST(PeerList, TrailingBarYieldsExactlyTheEntriesWithAComma) {
    const auto entries = PeerList::Parse("10.0.0.5,12128|10.0.0.9,12128,1|");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].address, "10.0.0.5,12128");
    EXPECT_FALSE(entries[0].marked);
    EXPECT_EQ(entries[1].address, "10.0.0.9,12128");
    EXPECT_TRUE(entries[1].marked);
    EXPECT_EQ(PeerList::MarkedIndex(entries), 1);

    // "junk" and the empty piece have no comma and are dropped, which leaves three entries. "x,y"
    // stays in the list without an endpoint, so it still takes up an index. A third field of 0 is
    // not a mark.
    const auto mixed = PeerList::Parse("junk|10.0.0.5,1||x,y|10.0.0.7,2,0|");
    ASSERT_EQ(mixed.size(), 3u);
    EXPECT_TRUE(mixed[0].endpoint);
    EXPECT_FALSE(mixed[1].endpoint);  // has a comma, but is no address: the reader adds no peer for it
    EXPECT_FALSE(mixed[2].marked);
    EXPECT_EQ(PeerList::MarkedIndex(mixed), -1);
    EXPECT_TRUE(PeerList::Parse("").empty());
    EXPECT_TRUE(PeerList::Parse("|||").empty());
}

TEST(PeerList, MarkGoesOnlyToTheReceiversEntry) {
    const std::vector<std::string> peers = {"10.0.0.5,12128", "10.0.0.9,12128", "10.0.0.7,4000"};
    // The text is the code "011" followed by the list, with ",1" added only to entry 1. This is
    // how a receiver learns which entry is its own.
    EXPECT_EQ(PeerMessage::PeerListFor(peers, 1), "01110.0.0.5,12128|10.0.0.9,12128,1|10.0.0.7,4000|");
    EXPECT_EQ(PeerList::Build(peers), "10.0.0.5,12128|10.0.0.9,12128|10.0.0.7,4000|");
    // Each member in turn must find its own index in the list built for it, with the addresses
    // unchanged.
    for (int member = 0; member < 3; ++member) {
        const auto back = PeerList::Parse(PeerList::Build(peers, member));
        ASSERT_EQ(back.size(), 3u);
        EXPECT_EQ(PeerList::MarkedIndex(back), member);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(back[i].address, peers[i]);
    }
}

TEST(PeerMessage, BuildersWriteTheWireTexts) {
    // The fields are x, yaw, z, sequence and clock, in the order they go on the wire.
    PlayerState s{1.5f, 90.f, -0.25f, 7, 12.5f};
    // The first three characters are the code and the rest is the body, so "0031,Anna" is code 003
    // with flag 1 and a name. ClockReply takes the request's time as text, so the sender gets back
    // exactly the characters it sent. In Info the comma, "#" and "|" of a name turn into spaces,
    // or they would be read as separators.
    struct Case {
        std::string built, wire;
    } cases[] = {
        {PeerMessage::Hello(), "000"},
        {PeerMessage::ClockRequest(3.5f), "0013.50000"},
        {PeerMessage::ClockReply("3.50000", 2.25f), "0023.50000,2.25000"},
        {PeerMessage::Info(true, "Anna"), "0031,Anna"},
        {PeerMessage::Info(false, "A,n#n|a"), "0030,A n n a"},
        {PeerMessage::InfoRequest(), "004"},
        {PeerMessage::LobbyHello(false, "Bo"), "0100,Bo"},
        {PeerMessage::Leave(), "-10"},
        {PeerMessage::Lost(), "0980"},
        {PeerMessage::Won(), "0990"},
        {PeerMessage::Stick(12), "10012"},
        {PeerMessage::StickRequest(), "101?"},
        {PeerMessage::State(s), "1201.5_90_-0.25_7_12.5_"},
        {PeerMessage::RematchOffer(), "190A"},
        {PeerMessage::RematchSeed("987654320"), "190987654320"},
        {PeerMessage::RoomSeed("5"), "2005"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.built, c.wire);
}

TEST(PeerMessage, ClockAnswerAndState) {
    const auto a = ClockAnswer::Parse("1.20000,2.75000");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->echo, "1.20000");
    EXPECT_FLOAT_EQ(a->echoClock, 1.2f);
    EXPECT_FLOAT_EQ(a->secondsLeft, 2.75f);
    // Exactly two numbers are needed, and 1e40 is refused because it does not fit a float.
    for (const char* bad : {"", "1.2", "1.2,", ",1", "1,2,3", "x,1", "1,1e40"}) {
        EXPECT_FALSE(ClockAnswer::Parse(bad)) << bad;
    }

    const auto s = PlayerState::Parse("1.5_90_-0.25_7_12.5_");
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(s->x, 1.5f);
    EXPECT_FLOAT_EQ(s->yaw, 90.f);
    EXPECT_FLOAT_EQ(s->z, -0.25f);
    EXPECT_EQ(s->sequence, 7);
    EXPECT_FLOAT_EQ(s->clock, 12.5f);
    EXPECT_TRUE(PlayerState::Parse("1_2_3_4_5"));  // the trailing "_" is optional for the reader
    // The sequence must be a whole number, not negative and within range, while the other fields
    // are reals. "1,5" fails because a decimal comma is not accepted.
    for (const char* bad : {"", "1_2_3_4", "1_2_3_-4_5_", "1_2_3_4.5_5_", "nan_2_3_4_5_",
                            "1_2_3_99999999999_5_", "1,5_2_3_4_5_"}) {
        EXPECT_FALSE(PlayerState::Parse(bad)) << bad;
    }
}

TEST(PeerMessage, SmallBodies) {
    EXPECT_EQ(PeerMessage::ParseStick("12"), 12);
    EXPECT_FALSE(PeerMessage::ParseStick("-1"));
    EXPECT_FALSE(PeerMessage::ParseStick("99999999999999"));
    // "?" is the body of a stick request, so it must not pass for a stick number.
    EXPECT_FALSE(PeerMessage::ParseStick("?"));
    EXPECT_FLOAT_EQ(*PeerMessage::ParseClockRequest("0.60000"), 0.6f);
    EXPECT_FALSE(PeerMessage::ParseClockRequest("0,6"));
    // The offer and the rematch seed share the code 190, so only the body tells them apart: "A" is
    // an offer, digits are a seed.
    EXPECT_TRUE(PeerMessage::IsRematchOffer("A"));
    EXPECT_FALSE(PeerMessage::IsRematchOffer("5"));
}

TEST(MatchSeed, RangeIsZeroToBelow987654321) {
    EXPECT_EQ(MatchSeed::Parse("0"), 0);
    EXPECT_EQ(MatchSeed::Parse("987654320"), 987654320);
    for (const char* bad : {"987654321", "-1", "", "01", "1.5", "99999999999999999999"}) {
        EXPECT_FALSE(MatchSeed::Parse(bad)) << bad;
    }
    // The fixed generator seed makes the thousand draws the same in each run. The check is that a
    // value was parsed, so a drawn 0 passes too.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 1000; ++i) EXPECT_TRUE(MatchSeed::Parse(MatchSeed::Draw(rng)));
}

// A received name is cleaned and then cut to fifteen characters. "Seventeen chars!" has sixteen,
// so it loses the last one and gains "..", while "Sixteen chars!!" has fifteen and stays. Fields
// after the name are dropped, and an empty name is allowed.
TEST(PlayerInfo, ReadsFlagAndName) {
    struct Case {
        const char* text;
        bool ok;
        int signedIn;
        const char* name;
    } cases[] = {
        {"1,Anna", true, 1, "Anna"},
        {"0,", true, 0, ""},
        {"0,Bo,extra", true, 0, "Bo"},
        {"0,Sixteen chars!!", true, 0, "Sixteen chars!!"},
        {"1,Seventeen chars!", true, 1, "Seventeen chars.."},
        {"0,<size=99>#x", true, 0, " size=99  x"},
        {"", false, 0, ""},
        {"Anna", false, 0, ""},
        {"x,Anna", false, 0, ""},
        {"99999999999,Anna", false, 0, ""},
    };
    for (const auto& c : cases) {
        const auto info = PlayerInfo::Parse(c.text);
        // ASSERT ends the test on a mismatch, so the lines below never read a missing value.
        ASSERT_EQ(info.has_value(), c.ok) << c.text;
        if (!info) continue;
        EXPECT_EQ(info->signedIn, c.signedIn) << c.text;
        EXPECT_EQ(info->name, c.name) << c.text;
    }
}

// Each separator becomes one space, so the name keeps its length and neighbouring separators are
// not merged. Multi-byte letters pass through whole.
TEST(NameText, CleanNameBlanksEverySeparator) {
    EXPECT_EQ(NameText::CleanName("a,b<c>d#e&f|g\th\ni\rj"), "a b c d e f g h i j");
    EXPECT_EQ(NameText::CleanName("J\xC3\xBCrgen.-_!"), "J\xC3\xBCrgen.-_!");
    EXPECT_EQ(NameText::CleanName(""), "");
}

// The limit counts characters, not bytes: fifteen euro signs take 45 bytes and stay as they are.
// The ".." comes on top of the fifteen, so a shortened name shows seventeen characters.
TEST(NameText, FifteenCharactersNeverSplitAMultiByteCharacter) {
    const std::string euro = "\xE2\x82\xAC";
    std::string fifteen, sixteen;
    for (int i = 0; i < 15; ++i) fifteen += euro;
    sixteen = fifteen + euro;
    EXPECT_EQ(NameText::ShortenName(fifteen), fifteen);
    EXPECT_EQ(NameText::ShortenName(sixteen), fifteen + "..");
    EXPECT_EQ(NameText::ShortenName("abcdefghijklmnop"), "abcdefghijklmno..");
    EXPECT_EQ(NameText::ShortenName("abcdefghijklmno"), "abcdefghijklmno");
    // The 15th character is four bytes wide and stays whole.
    const std::string mixed = "ab" + euro + "cdefghijklm" + "\xF0\x9F\x98\x80" + "yz";
    EXPECT_EQ(NameText::ShortenName(mixed), "ab" + euro + "cdefghijklm" + "\xF0\x9F\x98\x80" + "..");
}

// A bare "#" or an empty name becomes a guest name with the index padded to two digits; 123 is
// shown in full. Only a signedIn of exactly 1 shows the name as it stands; 0 and 2 both put "#" in
// front.
TEST(NameText, DisplayName) {
    struct Case {
        const char* name;
        int signedIn;
        int index;
        const char* shown;
    } cases[] = {
        {"#", 0, 0, "#Guest 00"},    {"#", 1, 3, "#Guest 03"}, {"#", 0, 12, "#Guest 12"},
        {"#", 0, 123, "#Guest 123"}, {"", 1, 5, "#Guest 05"},  {"Anna", 1, 1, "Anna"},
        {"Anna", 0, 1, "#Anna"},     {"Anna", 2, 1, "#Anna"},  {"#Bo", 1, 4, "#Bo"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameText::DisplayName(c.name, c.signedIn, c.index), c.shown) << c.name << " " << c.index;
    }
}

TEST(RoomId, SendOnlyIdsWithADotAfterTheFirstCharacter) {
    struct Case {
        const char* id;
        bool send;
    } cases[] = {{"12.123456", true}, {"1.", true}, {"a.b", true}, {".5", false},
                 {"125", false},      {"", false},  {".", false},  {"12..3", true}};
    for (const auto& c : cases) EXPECT_EQ(RoomId::IsSendable(c.id), c.send) << c.id;
    // Make adds 10 to the prefix and 100000 to the number, so 2 and 23456 give "12.123456" and
    // neither part starts with a zero.
    EXPECT_EQ(RoomId::Make(2, 23456), "12.123456");
    // The largest inputs must still give a usable id, although adding those offsets to them would
    // overflow 32 bits.
    EXPECT_TRUE(RoomId::IsSendable(RoomId::Make(0xFFFFFFFF, 0xFFFFFFFF)));
    // Outer white space has to go before an id is read as a number, because ParseNumber refuses "
    // 12.123456".
    EXPECT_EQ(RoomId::Normalise("  12.123456 \n"), "12.123456");
}

// The service keys its rooms by number: every issued id reads back as its number, nothing else reads at all.
TEST(RoomId, IssuedIdsAndTheirNumbersRoundTrip) {
    // 0 and 0 give the lowest id, "10.100000"; 89 and 899999 give the highest, "99.999999".
    for (const auto& [prefix, number] : {std::pair<uint32_t, uint32_t>{0, 0}, {2, 23456}, {89, 899999},
                                        {0xFFFFFFFF, 0xFFFFFFFF}, {12345, 678901}}) {
        const uint32_t key = RoomId::MakeNumber(prefix, number);
        const std::string id = RoomId::Make(prefix, number);
        char buffer[RoomId::kIssuedChars];
        EXPECT_EQ(RoomId::NumberInto(key, buffer), id);
        EXPECT_EQ(RoomId::ParseNumber(id), key) << id;
    }
    // IsSendable would let several of these through, such as "12.12345". ParseNumber takes only
    // the issued form: two digits, a dot and six digits, with neither part starting with a zero.
    for (const char* other : {"", "12.12345", "12.1234567", "02.123456", "12.023456", "1.2123456", "12,123456",
                              "12.12345a", "-2.123456", "123.12345", " 12.123456"}) {
        EXPECT_FALSE(RoomId::ParseNumber(other)) << other;
    }
}

}  // namespace
