// The translation table: the parser's rules and the table the game ships.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "shell/GameLanguage.h"
#include "shell/TranslationTable.h"

namespace QentGame {
namespace {

// Opened in binary mode so that line breaks and any byte order mark reach the parser as they are
// on disk. A file that can't be opened gives an empty string, which the ShippedTable fixture turns
// into a failure showing the path.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string ShippedTablePath() {
    return std::string(QENT_ASSETS_DIR) + "/text/translations.tsv";
}

std::string Text(const TranslationTable& t, GameLanguage lang, std::string_view key) {
    const std::string* s = t.Find(lang, key);
    return s ? *s : "<none>";
}

TEST(TranslationTableParse, HeaderCodesDefineTheColumnsAndOnlyCaretLinesAreEntries) {
    // A column that is not a language takes no cell from the entry lines. DE is the fourth header
    // cell but the second language, so it reads cell 2 of "^hello", which is "Hallo". For "^extra"
    // the cells A, B and C go to EN, DE and FR, and D and E are dropped. The "# ^commented" line
    // is no entry because its caret is not the first character.
    const std::string text =
        "KEY\tEN\tnotes\tDE\tFR\n"
        "# ^commented\tX\tY\tZ\n"
        "plain\tignored\n"
        "^hello\tHello\tHallo\tBonjour\n"
        "^short\tOnly English\n"
        "^extra\tA\tB\tC\tD\tE\n";
    Qent::LogCapture log;
    const TranslationTable t = TranslationTable::Parse(text);
    // "notes" is not a language, so the languages are EN, DE, FR and cell c + 1 feeds language c.
    EXPECT_EQ(t.languages(),
              (std::vector<GameLanguage>{GameLanguage::EN, GameLanguage::DE, GameLanguage::FR}));
    EXPECT_EQ(Text(t, GameLanguage::EN, "^hello"), "Hello");
    EXPECT_EQ(Text(t, GameLanguage::DE, "^hello"), "Hallo");
    EXPECT_EQ(Text(t, GameLanguage::FR, "^hello"), "Bonjour");
    EXPECT_EQ(Text(t, GameLanguage::EN, "^short"), "Only English");
    EXPECT_EQ(Text(t, GameLanguage::DE, "^short"), "<none>");
    EXPECT_EQ(Text(t, GameLanguage::FR, "^extra"), "C");
    EXPECT_EQ(Text(t, GameLanguage::EN, "^commented"), "<none>");
    EXPECT_EQ(Text(t, GameLanguage::EN, "plain"), "<none>");
    EXPECT_EQ(t.keys(), (std::vector<std::string>{"^hello", "^short", "^extra"}));
    // Short lines, surplus cells and unknown header columns are all accepted silently. A caller
    // that needs exact column counts has to check them itself, as the shipped table's test does.
    EXPECT_EQ(log.Count(Qent::LogLevel::Warning) + log.Count(Qent::LogLevel::Error), 0);
}

TEST(TranslationTableParse, EveryLineBreakStyleAndEmptyLinesAndAByteOrderMark) {
    struct Case {
        const char* name;
        std::string text;
    };
    // The header is the first line that is not empty, so leading blank lines do no harm, and a
    // last line without a break still counts. A lone CR ends a line too, which makes "\r\r" a
    // break followed by an empty line. In the last case the code stands in the very first header
    // cell and still counts as language 0, fed by cell 1.
    const Case cases[] = {
        {"LF", "K\tEN\n^a\tA\n^b\tB\n"},
        {"CRLF", "K\tEN\r\n^a\tA\r\n^b\tB\r\n"},
        {"CR", "K\tEN\r^a\tA\r^b\tB"},
        {"mixed with blank lines", "\n\nK\tEN\r\n\r\n^a\tA\r\r^b\tB\n\n"},
        {"byte order mark", "\xEF\xBB\xBFK\tEN\n^a\tA\n^b\tB\n"},
        {"header code first", "EN\n^a\tA\n^b\tB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TranslationTable t = TranslationTable::Parse(c.text);
        ASSERT_EQ(t.languages(), std::vector<GameLanguage>{GameLanguage::EN});
        EXPECT_EQ(Text(t, GameLanguage::EN, "^a"), "A");
        EXPECT_EQ(Text(t, GameLanguage::EN, "^b"), "B");
    }
}

TEST(TranslationTableParse, CodesAreExactAndCaseSensitive) {
    // Of the header cells only ZH_TW and GR match: "en" has the wrong case, "ZH-TW" the wrong
    // separator and "EN " a trailing space. The rejected columns use up no cells, so x goes to
    // ZH_TW, y to GR, and z is left over.
    const TranslationTable t = TranslationTable::Parse("KEY\ten\tZH_TW\tZH-TW\tEN \tGR\n^k\tx\ty\tz\n");
    EXPECT_EQ(t.languages(), (std::vector<GameLanguage>{GameLanguage::ZH_TW, GameLanguage::GR}));
    EXPECT_EQ(Text(t, GameLanguage::ZH_TW, "^k"), "x");
    EXPECT_EQ(Text(t, GameLanguage::GR, "^k"), "y");
}

TEST(TranslationTableParse, ARepeatedKeyKeepsItsFirstTextAndWarns) {
    Qent::LogCapture log;
    // The second "^k" line is dropped as a whole: neither of its cells replaces the first text,
    // and the key is listed once. The warning has to name the key so that the line can be found in
    // the table.
    const TranslationTable t = TranslationTable::Parse("KEY\tEN\tDE\n^k\tfirst\terst\n^k\tsecond\tzweite\n");
    EXPECT_EQ(Text(t, GameLanguage::EN, "^k"), "first");
    EXPECT_EQ(Text(t, GameLanguage::DE, "^k"), "erst");
    EXPECT_EQ(t.keys().size(), 1u);
    EXPECT_TRUE(log.Contains(Qent::LogLevel::Warning, "^k"));
}

TEST(TranslationTableDamage, BrokenTablesAreLoggedAndNeverThrow) {
    struct Case {
        const char* name;
        std::string text;
        Qent::LogLevel level;
        const char* logged;
    };
    // The first two tables yield no usable language and count as errors. In the other three a
    // single cell is bad, which is only a warning: a lead byte without its continuation byte, a
    // sequence cut short, and a surrogate, which UTF-8 does not allow.
    const Case cases[] = {
        {"empty file", "", Qent::LogLevel::Error, "empty"},
        {"no language in the header", "KEY\tXX\tYY\n^a\tA\n", Qent::LogLevel::Error, "no language"},
        {"cell that is not UTF-8", "KEY\tEN\tDE\n^a\tA\t\xC3\x28\n", Qent::LogLevel::Warning, "not UTF-8"},
        {"truncated multibyte character", "KEY\tEN\tDE\n^a\tA\t\xE6\x97\n", Qent::LogLevel::Warning,
         "not UTF-8"},
        {"encoded surrogate", "KEY\tEN\tDE\n^a\tA\t\xED\xA0\x80\n", Qent::LogLevel::Warning, "not UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, set up before Parse, so that a message from an earlier case
        // can't satisfy this one.
        Qent::LogCapture log;
        // Declared outside EXPECT_NO_THROW so that it can still be queried afterwards. The lookup
        // must also work on a table without any language, where DE is null because no such column
        // exists.
        TranslationTable t;
        EXPECT_NO_THROW(t = TranslationTable::Parse(c.text));
        EXPECT_TRUE(log.Contains(c.level, c.logged));
        // whatever survived reads normally; the damaged DE cell is simply absent
        EXPECT_EQ(t.Find(GameLanguage::DE, "^a"), nullptr);
    }
}

TEST(TranslationTableDamage, RandomBytesNeverCrashTheParser) {
    // A fixed seed makes each run parse the same bytes, so a failure can be repeated. The unsigned
    // arithmetic wraps around by definition, and the top byte is taken because the low bits of
    // such a generator repeat after short periods.
    uint32_t state = 12345;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<char>(state >> 24);
    };
    const std::string alphabet = "^#\t\r\n{}\\nEN DE\xC3\xA9\xE6\x97\xA5";
    for (int round = 0; round < 300; ++round) {
        // The header is kept valid so that the random bytes reach the entry parsing instead of
        // failing at the language check. Lengths grow from 1 to 898 bytes over the 300 rounds.
        std::string text = "KEY\tEN\tDE\n";
        const int length = 1 + round * 3;
        for (int i = 0; i < length; ++i) {
            const char c = next();
            // Odd bytes are swapped for a character from the alphabet, which holds carets, tabs,
            // line breaks and pieces of multibyte characters. Purely random bytes would seldom
            // form an entry line. The cast to unsigned char keeps the index from going negative
            // where char is signed.
            text.push_back((c & 1) ? alphabet[static_cast<unsigned char>(c) % alphabet.size()] : c);
        }
        // Logging to stderr is off only around Parse, because hundreds of damaged lines could
        // flood the output. It has to be switched on again, or later tests would run with it off.
        Qent::SetLogToStderr(false);
        const TranslationTable t = TranslationTable::Parse(text);
        Qent::SetLogToStderr(true);
        for (const std::string& key : t.keys()) {
            // Must be fatal, since the next line reads the first character of the key.
            ASSERT_FALSE(key.empty());
            EXPECT_EQ(key[0], '^');
        }
    }
}

TEST(TranslationTableParse, SplitTableLinesDropsEmptyLines) {
    // The result holds string views, so the text that is split must outlive it. Here that is a
    // literal, and in the shipped table's test it is the fixture's raw member.
    EXPECT_EQ(SplitTableLines("a\r\n\r\nb\rc\n\n"), (std::vector<std::string_view>{"a", "b", "c"}));
    EXPECT_TRUE(SplitTableLines("\r\n\n\r").empty());
}

// ---- the shipped table ----

class ShippedTable : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works on an unread table.
    // The capture lives only until the end of SetUp, so its warnings and errors are added up into
    // problems for the tests to look at.
    void SetUp() override {
        raw = ReadFile(ShippedTablePath());
        ASSERT_FALSE(raw.empty()) << ShippedTablePath();
        Qent::LogCapture log;
        table = TranslationTable::Parse(raw, "translations.tsv");
        problems = log.Count(Qent::LogLevel::Warning) + log.Count(Qent::LogLevel::Error);
    }
    std::string raw;
    TranslationTable table;
    int problems = 0;
};

TEST_F(ShippedTable, HasTheFourteenLanguagesInOrderAndParsesCleanly) {
    EXPECT_EQ(problems, 0);
    // Fatal because the loop below indexes into the list.
    ASSERT_EQ(table.languages().size(), 14u);
    for (int i = 0; i < kGameLanguageCount; ++i) EXPECT_EQ(table.languages()[i], kAllGameLanguages[i]);
    // every entry line has exactly the key and fourteen texts
    for (std::string_view line : SplitTableLines(raw)) {
        // Fourteen tabs separate fifteen cells. The parser accepts shorter and longer lines
        // without a warning, so problems being 0 does not prove this.
        if (!line.starts_with("^")) continue;
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 14) << line;
    }
}

TEST_F(ShippedTable, HoldsEveryKeyTheGameAsksFor) {
    const char* required[] = {"^game_over",        "^high_score",     "^high_score_now", "^language_name",
                              "^mission_info",     "^help_0",         "^winner",         "^failed",
                              "^room_404",         "^room_id",        "^play_with_me",   "^ar_help_0_find",
                              "^ar_help_0_finded", "^ar_help_1_find", "^loading",        "^help_p2p"};
    const std::set<std::string> keys(table.keys().begin(), table.keys().end());
    for (const char* key : required) EXPECT_TRUE(keys.contains(key)) << key;
    // Only the English texts are searched for "99%" and "@". TranslationsKeepWhatTheGameReplaces
    // compares the counts in the other languages with English, so together the two tests cover
    // them all.
    EXPECT_NE(Text(table, GameLanguage::EN, "^mission_info").find("99%"), std::string::npos);
    EXPECT_NE(Text(table, GameLanguage::EN, "^play_with_me").find('@'), std::string::npos);
    EXPECT_NE(Text(table, GameLanguage::EN, "^help_p2p").find('@'), std::string::npos);
}

TEST_F(ShippedTable, EveryKeyHasATextInEveryLanguage) {
    for (const std::string& key : table.keys()) {
        for (GameLanguage lang : kAllGameLanguages) {
            const std::string* text = table.Find(lang, key);
            // Fatal because the text is dereferenced next. An empty text is only an ordinary
            // failure, so the loop goes on and reports the others as well.
            ASSERT_NE(text, nullptr) << key << " " << GameLanguageCode(lang);
            EXPECT_FALSE(text->empty()) << key << " " << GameLanguageCode(lang);
        }
    }
}

TEST_F(ShippedTable, LanguageNamesAreTheLanguagesOwnNames) {
    for (GameLanguage lang : kAllGameLanguages) {
        EXPECT_EQ(Text(table, lang, "^language_name"), GameLanguageNativeName(lang))
            << GameLanguageCode(lang);
    }
}

// What the game replaces in a text must survive translation: placeholders, "99%", "@" and line breaks.
TEST_F(ShippedTable, TranslationsKeepWhatTheGameReplaces) {
    const std::regex placeholder(R"(\{\d+\})");
    // A multiset ignores order but keeps repeats: a translation may turn "{0} {1}" into "{1} {0}",
    // but using {0} twice or leaving {1} out makes the sets differ.
    auto placeholders = [&](const std::string& s) {
        std::multiset<std::string> found;
        for (auto it = std::sregex_iterator(s.begin(), s.end(), placeholder); it != std::sregex_iterator();
             ++it)
            found.insert(it->str());
        return found;
    };
    // Counts matches that don't overlap, moving on by the length of the match each time. The
    // searched text must not be empty, or the position would never advance.
    auto count = [](const std::string& s, std::string_view what) {
        int n = 0;
        for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + what.size())) ++n;
        return n;
    };
    for (const std::string& key : table.keys()) {
        const std::string en = Text(table, GameLanguage::EN, key);
        for (GameLanguage lang : kAllGameLanguages) {
            SCOPED_TRACE(key + " " + std::string(GameLanguageCode(lang)));
            const std::string text = Text(table, lang, key);
            EXPECT_EQ(placeholders(text), placeholders(en));
            EXPECT_EQ(count(text, "99%"), count(en, "99%"));
            EXPECT_EQ(count(text, "@"), count(en, "@"));
            // This looks for a backslash followed by the letter n, two characters in the table,
            // because a real line break would end the entry line.
            EXPECT_EQ(count(text, "\\n"), count(en, "\\n"));
            // a stray brace would make the text unformattable
            EXPECT_EQ(count(text, "{"), count(en, "{"));
            EXPECT_EQ(count(text, "}"), count(en, "}"));
        }
    }
}

}  // namespace
}  // namespace QentGame
