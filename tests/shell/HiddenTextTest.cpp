/*
 * Checks that enciphered hex blocks turn into the expected plain text. Rows of a tab-separated
 * data file become Cases; the hex of a row goes through FromHex to bytes, and Decode reads these
 * with the built-in key record, giving empty text and one warning for a block it rejects. The
 * other tests pin the layout of that key record, the outcome for a record of the wrong length, the
 * hex parser and the decoded configuration names.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "shell/GlobalGameHelper.h"
#include "shell/HiddenText.h"

using namespace QentGame;

namespace {

struct Case {
    std::string name;
    bool strip;
    std::string expected;  // "!FAIL": empty text and a warning
    std::string hex;
};

// Blocks enciphered with the private half of the game's key, which never ships.
std::vector<Case> LoadCases() {
    std::ifstream in(std::string(QENT_TEST_DATA_DIR) + "/shell/hidden_text_cases.tsv");
    std::vector<Case> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream cells(line);
        Case c;
        std::string strip;
        std::getline(cells, c.name, '\t');
        std::getline(cells, strip, '\t');
        std::getline(cells, c.expected, '\t');
        std::getline(cells, c.hex, '\t');
        // Anything but an exact 1 in the second column means no stripping.
        c.strip = strip == "1";
        cases.push_back(c);
    }
    return cases;
}

}  // namespace

TEST(HiddenText, DecodesBlocksEncipheredWithThePrivateKey) {
    const auto cases = LoadCases();
    // A data file that fails to open yields no cases, and the loop below would then pass without
    // checking a thing.
    ASSERT_GE(cases.size(), 8u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = HiddenText::FromHex(c.hex);
        ASSERT_TRUE(bytes.has_value());
        Qent::LogCapture log;
        const std::string text = HiddenText::Decode(*bytes, c.strip, HiddenText::BuiltInKeyRecord());
        if (c.expected == "!FAIL") {
            EXPECT_EQ(text, "");
            EXPECT_EQ(log.Count(Qent::LogLevel::Warning), 1);
        } else {
            EXPECT_EQ(text, c.expected);
            EXPECT_EQ(log.Count(Qent::LogLevel::Warning), 0);
        }
    }
}

TEST(HiddenText, KeyRecordLayout) {
    const auto& key = HiddenText::BuiltInKeyRecord();
    ASSERT_EQ(key.size(), HiddenText::kKeyRecordSize);
    // Exponent 65537 little-endian at 16..18, top byte of the 1024-bit modulus set.
    EXPECT_EQ(key[16], 0x01);
    EXPECT_EQ(key[17], 0x00);
    EXPECT_EQ(key[18], 0x01);
    // A 1024-bit modulus takes 128 bytes; with its top byte at 147, little-endian, it starts at
    // 20.
    EXPECT_GE(key[147], 0x80);
}

TEST(HiddenText, ABadKeyRecordDecodesNothing) {
    const auto cases = LoadCases();
    const auto bytes = *HiddenText::FromHex(cases.at(0).hex);
    Qent::LogCapture log;
    // The layout test reads index 147, so 100 bytes are too few for a key record.
    EXPECT_EQ(HiddenText::Decode(bytes, true, std::vector<uint8_t>(100, 1)), "");
    EXPECT_TRUE(log.Contains(Qent::LogLevel::Warning, "key record"));
    EXPECT_EQ(HiddenText::Decode({}, false, HiddenText::BuiltInKeyRecord()), "");
}

TEST(HiddenText, HexParsing) {
    EXPECT_EQ(HiddenText::FromHex("00Ff10"), (std::vector<uint8_t>{0x00, 0xff, 0x10}));
    // Hex needs two digits a byte: an odd count or a non-hex letter gives no value, not a partial
    // result.
    EXPECT_FALSE(HiddenText::FromHex("abc").has_value());
    EXPECT_FALSE(HiddenText::FromHex("zz").has_value());
}

// The pack selector must decode to one of the two names, so packId is one of the two texts.
TEST(HiddenText, ShippedNamesSelectTheFirstConfigurationText) {
    EXPECT_EQ(GlobalGameHelper::FirstConfigName(), "levelPackA");
    EXPECT_EQ(GlobalGameHelper::SecondConfigName(), "levelPackB");
    EXPECT_EQ(GlobalGameHelper::PackConfigName(), GlobalGameHelper::FirstConfigName());
}
