/*
 * Checks the parser that turns tagged text into lines of styled runs, along with its colour reader
 * and tag stripper. A tag changes the style of what follows until its closing tag brings back the
 * one before, while a tag that cannot be applied stays in the text as typed. Parsing and stripping
 * have to agree on which tags count, so both are tried with unmatched ones.
 */
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

namespace Qent {
namespace {

// Differs from every named colour used below, so a run that fell back to the base colour can be
// told from a tagged one.
const Color kBase(0.2f, 0.3f, 0.4f, 1.0f);

// Puts each run in brackets and a bar between lines, so "a\nb" reads "[a]|[b]". A line without
// runs adds nothing of its own.
std::string Joined(const std::vector<TextLine>& lines) {
    std::string s;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) s += '|';
        for (const TextRun& r : lines[i].runs) s += "[" + r.text + "]";
    }
    return s;
}

TEST(RichText, ColorAndSizeTagsStyleTheirRunsAndNest) {
    auto lines = RichText::Parse("a<size=30><color=black>b</color>c</size>d", kBase, 20);
    ASSERT_EQ(lines.size(), 1u);
    const auto& runs = lines[0].runs;
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_EQ(runs[0].color, kBase);
    EXPECT_EQ(runs[0].size, 20);
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_EQ(runs[1].color, Color::black);
    EXPECT_EQ(runs[1].size, 30);
    EXPECT_EQ(runs[2].text, "c");
    // Closing the colour restores only the colour; the size tag around it is still open, so the
    // size stays 30.
    EXPECT_EQ(runs[2].color, kBase);
    EXPECT_EQ(runs[2].size, 30);
    EXPECT_EQ(runs[3].text, "d");
    EXPECT_EQ(runs[3].size, 20);
}

TEST(RichText, LineBreaksSplitLinesAndKeepTheStyleAcrossThem) {
    auto lines = RichText::Parse("<color=red>CAMERA ERROR</color>\n\nno camera\n", kBase, 18);
    // Three line breaks make four lines: the blank one in the middle and the one after the last
    // break both exist, without runs.
    ASSERT_EQ(lines.size(), 4u);
    ASSERT_EQ(lines[0].runs.size(), 1u);
    EXPECT_EQ(lines[0].runs[0].color, Color::red);
    EXPECT_TRUE(lines[1].runs.empty());
    EXPECT_EQ(lines[2].runs[0].text, "no camera");
    EXPECT_EQ(lines[2].runs[0].color, kBase);
    EXPECT_TRUE(lines[3].runs.empty());

    auto spanning = RichText::Parse("<color=red>a\nb</color>c", kBase, 18);
    ASSERT_EQ(spanning.size(), 2u);
    EXPECT_EQ(spanning[1].runs[0].color, Color::red);
    EXPECT_EQ(spanning[1].runs[1].color, kBase);
}

TEST(RichText, MalformedOrUnmatchedTagsReadAsText) {
    struct Case {
        const char* input;
        const char* expected;
    };
    // A closing tag counts only when it matches the innermost open one. In "<b><i>x</b></i>" the i
    // is innermost when </b> arrives, so </b> stays as text, and </i> then closes normally.
    const Case cases[] = {
        {"a</color>b", "[a</color>b]"},
        {"<color=nocolour>x</color>", "[<color=nocolour>x</color>]"},
        {"<size=-3>x", "[<size=-3>x]"},
        {"<size=abc>x", "[<size=abc>x]"},
        {"<color=red", "[<color=red]"},
        {"1 < 2 > 0", "[1 < 2 > 0]"},
        {"<b><i>x</b></i>", "[x</b>]"},
        {"<unknown>x", "[<unknown>x]"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Joined(RichText::Parse(c.input, kBase, 10)), c.expected) << c.input;
    }
}

TEST(RichText, UnclosedTagRunsToTheEnd) {
    auto lines = RichText::Parse("<size=40>big", kBase, 10);
    ASSERT_EQ(lines[0].runs.size(), 1u);
    EXPECT_EQ(lines[0].runs[0].size, 40);
}

TEST(RichText, ColourValues) {
    struct Case {
        const char* value;
        bool ok;
        Color expected;
    };
    // Names may be quoted and in either case. Hex takes 3, 6 or 8 digits, the last pair of 8 being
    // alpha: 80 is 128, giving 128 / 255. Five digits or a non-hex letter are refused.
    const Case cases[] = {
        {"red", true, Color(1, 0, 0, 1)},
        {"\"white\"", true, Color(1, 1, 1, 1)},
        {"Yellow", true, Color(1, 1, 0, 1)},
        {"#ff000080", true, Color(1, 0, 0, 128 / 255.0f)},
        {"#00ff00", true, Color(0, 1, 0, 1)},
        {"#fff", true, Color(1, 1, 1, 1)},
        {"#12345", false, Color()},
        {"#gg0000", false, Color()},
        {"", false, Color()},
    };
    for (const Case& c : cases) {
        Color out;
        EXPECT_EQ(RichText::ParseColor(c.value, out), c.ok) << c.value;
        // After a refusal the output colour is left unchecked, so callers should go by the return
        // value.
        if (c.ok) {
            EXPECT_EQ(out, c.expected) << c.value;
        }
    }
}

TEST(RichText, StripTagsLeavesTheReadableText) {
    EXPECT_EQ(RichText::StripTags("<color=red>NO CAMERA</color>\n\nmsg"), "NO CAMERA\n\nmsg");
    EXPECT_EQ(RichText::StripTags("<size=30><color=black>ann (3)</color></size>\n"), "ann (3)\n");
    // Nothing is open here, so the closing tag is kept, just as in Parse.
    EXPECT_EQ(RichText::StripTags("a </size> b"), "a </size> b");
}

TEST(RichText, PlainModeKeepsTagsAsText) {
    // The last argument switches tag handling off, so the whole input becomes one run.
    auto lines = RichText::Parse("<b>x</b>", kBase, 10, false);
    EXPECT_EQ(Joined(lines), "[<b>x</b>]");
}

}  // namespace
}  // namespace Qent
