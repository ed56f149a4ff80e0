/*
 * Checks the command-line flag tables of the game and the room service against their help texts,
 * and checks which values the parser takes or refuses. Parse turns a plain argument list into argc
 * and argv for ParseFlags, and ExpectTableAndHelpAgree uses it to walk a whole table with the
 * sample values in kGoodValues. The other tests parse chosen command lines and look at the filled
 * options or at the error.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/GameFlags.h"
#include "app/RoomServiceFlags.h"
#include "platform/ar/ARSimulation.h"

using namespace QentGame;

namespace {

// A good value for every flag that takes one; a flag added to a program without one here fails below,
// so every flag gets parsed at least once.
const std::map<std::string, std::string> kGoodValues = {
    {"--frames", "12"},
    {"--fixed-dt", "0.05"},
    {"--data-dir", "/tmp/qent"},
    {"--scene", "IntroScene"},
    {"--screenshot", "shot.png"},
    {"--lang", "DE"},
    {"--platform", "android"},
    {"--service-host", "example"},
    {"--service-port", "40001"},
    {"--seed", "-7"},
    {"--ar", "image"},
    {"--ar-fault", "no-torch"},
    {"--ar-jitter", "0"},
    {"--match", "create:4"},
    {"--rounds", "2"},
    {"--port", "12130"},
    {"--window-size", "640x480"},
    {"--screenshot-at", "20:a.png"},
    {"--screenshot-on", "Play+3:b.png"},
    {"--bind", "127.0.0.1"},
    {"--port", "0"},
    {"--salt-file", "salt.txt"},
};

template <class Options>
ParseOutcome Parse(std::span<const Flag<Options>> flags, std::vector<std::string> args, Options& o) {
    // The program name fills argv[0], as in a real start, so callers list only the flags. The list
    // is a by-value copy, which leaves the caller's own untouched.
    args.insert(args.begin(), "program");
    std::vector<const char*> argv;
    // These pointers borrow from args, so args must not change between this loop and the end of
    // ParseFlags.
    for (const auto& a : args) argv.push_back(a.c_str());
    return ParseFlags(flags, static_cast<int>(argv.size()), argv.data(), o);
}

// Runs of spaces and line breaks read as one space.
std::string Flatten(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n';
        // A blank is dropped at the start of the output or after another blank, so "  a \n  b"
        // becomes "a b". One blank at the end can remain.
        if (blank && (out.empty() || out.back() == ' ')) continue;
        out += blank ? ' ' : c;
    }
    return out;
}

// Help explains every flag the parser takes, and the parser takes every flag help explains.
template <class Options>
void ExpectTableAndHelpAgree(std::span<const Flag<Options>> flags, const std::string& help) {
    for (const Flag<Options>& f : flags) {
        SCOPED_TRACE(std::string(f.name));
        // Each flag's line starts with its name and value; the text may wrap onto further lines.
        std::string shown = "\n  " + std::string(f.name);
        if (!f.value.empty()) shown += " " + std::string(f.value);
        // The line break and indent tie the match to the start of a line, and the closing space
        // makes it end at a whole word, so a longer name with the same beginning does not count. A
        // failed ASSERT leaves this function, so later flags go unchecked.
        ASSERT_NE(help.find(shown + " "), std::string::npos) << help;
        // The leading line break is cut off and both sides are flattened, so neither column
        // padding nor wrapping in the help text can break the match.
        std::string said = shown.substr(1) + " " + std::string(f.help);
        EXPECT_NE(Flatten(help).find(Flatten(said)), std::string::npos) << help;
        EXPECT_NE(f.help.find("default"), std::string::npos) << "says what happens without it";

        std::vector<std::string> args{std::string(f.name)};
        if (!f.value.empty()) {
            const auto good = kGoodValues.find(std::string(f.name));
            // This keeps kGoodValues complete: a new flag with a value fails here until a sample
            // is added for it.
            ASSERT_NE(good, kGoodValues.end()) << "no good value in this test";
            args.push_back(good->second);
        }
        Options o;
        const ParseOutcome out = Parse(flags, args, o);
        EXPECT_FALSE(out.error) << *out.error;
        EXPECT_FALSE(out.help);
        if (!f.value.empty()) {
            // The same flag as the last argument, with nothing after it, must be refused with a
            // message that says so.
            Options bare;
            const ParseOutcome missing = Parse(flags, {std::string(f.name)}, bare);
            ASSERT_TRUE(missing.error);
            EXPECT_NE(missing.error->find("needs a value"), std::string::npos) << *missing.error;
        }
    }
    // --help is looked for on its own because it cannot be a table entry here: parsing it would
    // set out.help, which the loop expects to stay false.
    EXPECT_NE(help.find("\n  --help "), std::string::npos);
    for (size_t start = 0, end; start < help.size(); start = end + 1) {
        end = help.find('\n', start);
        // A last line without a line break ends at the end of the text; start then becomes size +
        // 1 and the loop stops.
        if (end == std::string::npos) end = help.size();
        // The limit is 100 bytes for each line, not counting the line break.
        EXPECT_LE(end - start, 100u) << help.substr(start, end - start);
    }
}

TEST(ProgramFlags, GameHelpListsEveryFlagItTakes) {
    ExpectTableAndHelpAgree(GameFlags(), GameHelp());
}

TEST(ProgramFlags, RoomServiceHelpListsEveryFlagItTakes) {
    ExpectTableAndHelpAgree(RoomServiceFlags(), RoomServiceHelp());
}

TEST(ProgramFlags, HelpNamesWhatEachProgramReads) {
    const std::string game = GameHelp();
    for (const char* word : {"QENT_DATA_DIR", "XDG_DATA_HOME", "HOME", "prefs.tsv", "BriskLevelData.txt",
                             "qent.conf", "LANG", "DISPLAY", "translations.tsv"})
        EXPECT_NE(game.find(word), std::string::npos) << word;
    EXPECT_NE(RoomServiceHelp().find("salt file"), std::string::npos);
}

// The match bot's flags: the three kinds of match, the rounds and the run's own port, and what they refuse.
TEST(ProgramFlags, MatchFlagsFillTheOptions) {
    struct Case {
        const char* match;
        AutoplayMatch::Kind kind;
        int players;
        const char* roomId;
    };
    // Only create carries a player count; quick and join are expected to report 2. The room id is
    // kept as text, dot included, and stays empty for the other two kinds.
    for (const Case& c : {Case{"quick", AutoplayMatch::Kind::kQuick, 2, ""},
                          Case{"create:4", AutoplayMatch::Kind::kCreate, 4, ""},
                          Case{"join:12.345678", AutoplayMatch::Kind::kJoin, 2, "12.345678"}}) {
        GameOptions o;
        const ParseOutcome out = Parse(GameFlags(), {"--match", c.match, "--rounds", "5", "--port", "12130"}, o);
        ASSERT_FALSE(out.error) << *out.error;
        // The match is checked for presence first, as the lines below read through it.
        ASSERT_TRUE(o.match);
        EXPECT_EQ(o.match->kind, c.kind) << c.match;
        EXPECT_EQ(o.match->players, c.players) << c.match;
        EXPECT_EQ(o.match->roomId, c.roomId) << c.match;
        EXPECT_EQ(o.rounds, 5);
        EXPECT_EQ(o.port, 12130);
    }
    // A player count of 1 is too low and 18 too high, "create:4x" has a character left over after
    // the number, and "create:" and "join:" lack the part after the colon.
    for (const char* bad : {"", "fast", "create:", "create:1", "create:18", "create:4x", "join:"}) {
        GameOptions o;
        EXPECT_TRUE(Parse(GameFlags(), {"--match", bad}, o).error) << bad;
    }
    for (const char* bad : {"0", "-1", "x"}) {
        GameOptions o;
        EXPECT_TRUE(Parse(GameFlags(), {"--rounds", bad}, o).error) << bad;
        EXPECT_TRUE(Parse(GameFlags(), {"--port", bad}, o).error) << bad;
    }
    GameOptions o;
    // Ports end at 65535, so this is the first value past the range.
    EXPECT_TRUE(Parse(GameFlags(), {"--port", "65536"}, o).error);
}

TEST(ProgramFlags, GameFlagsFillTheOptions) {
    GameOptions o;
    const ParseOutcome out = Parse(GameFlags(),
                                   {"--headless", "--frames", "12", "--lang", "ZH_TW", "--platform", "apple",
                                    "--seed", "-7", "--verbose", "--screenshot-at", "20:a.png",
                                    "--window-size", "640x480", "--service-port", "40001", "--ar", "surface"},
                                   o);
    ASSERT_FALSE(out.error) << *out.error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 12);
    // The Given fields tell a typed value from a default: --frames is in the list above and
    // --fixed-dt is not.
    EXPECT_TRUE(o.framesGiven);
    EXPECT_FALSE(o.fixedDtGiven);
    EXPECT_EQ(o.lang, "ZH_TW");
    EXPECT_EQ(o.platform, Qent::RuntimePlatform::IPhone);
    // A value may begin with a dash: "-7" is read as the seed and not as another flag.
    EXPECT_EQ(o.seed, -7);
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(o.ar, "surface");
    EXPECT_EQ(o.servicePort, 40001);
    // Window flags are handed on to the window, in the order given.
    ASSERT_EQ(o.windowFlags.size(), 2u);
    EXPECT_EQ(o.windowFlags[0], std::make_pair(std::string("--screenshot-at"), std::string("20:a.png")));
    EXPECT_EQ(o.windowFlags[1], std::make_pair(std::string("--window-size"), std::string("640x480")));
}

// Every refusal the package can simulate is named in --help and taken by the flag, as often as given.
TEST(ProgramFlags, ARFaultTakesEveryNameHelpListsAndRepeats) {
    const std::string help = Flatten(GameHelp());
    const auto& names = Qent::ARSimulation::FaultNames();
    // The count is pinned, so adding or removing a fault name fails here until the number is
    // changed too.
    ASSERT_EQ(names.size(), 9u);
    std::vector<std::string> args;
    for (std::string_view name : names) {
        EXPECT_NE(help.find(std::string(name)), std::string::npos) << name;
        // All the names go into one command line, as nine pairs of flag and name.
        args.insert(args.end(), {"--ar-fault", std::string(name)});
    }
    GameOptions o;
    const ParseOutcome out = Parse(GameFlags(), args, o);
    ASSERT_FALSE(out.error) << *out.error;
    // Repeating the flag appends rather than replaces, and the order given is kept.
    EXPECT_EQ(o.arFaults, std::vector<std::string>(names.begin(), names.end()));
    // Names must match exactly: upper case or an underscore in place of the hyphen is refused.
    for (const char* bad : {"", "no-camera", "INIT-ERROR", "init_error"}) {
        GameOptions b;
        EXPECT_TRUE(Parse(GameFlags(), {"--ar-fault", bad}, b).error) << bad;
    }
    GameOptions j;
    ASSERT_FALSE(Parse(GameFlags(), {"--ar-jitter", "0"}, j).error);
    // Zero is a valid jitter and has to replace the default of 1.
    EXPECT_EQ(j.arJitter, 0.0f);
    for (const char* bad : {"-1", "x", "21"}) {
        GameOptions b;
        EXPECT_TRUE(Parse(GameFlags(), {"--ar-jitter", bad}, b).error) << bad;
    }
}

TEST(ProgramFlags, WithoutFlagsTheDefaultsHold) {
    GameOptions o;
    ASSERT_FALSE(Parse(GameFlags(), {}, o).error);
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.verbose);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.scene, "IntroScene");
    EXPECT_FALSE(o.seed);
    EXPECT_TRUE(o.arFaults.empty());
    EXPECT_EQ(o.arJitter, 1.0f);
    RoomServiceOptions r;
    ASSERT_FALSE(Parse(RoomServiceFlags(), {}, r).error);
    EXPECT_EQ(r.bind, "0.0.0.0");
    EXPECT_EQ(r.port, 40000);
}

TEST(ProgramFlags, BadArgumentsAreRefusedByName) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "-3"},      {"--frames", "x"},
        {"--fixed-dt", "0"},     {"--fixed-dt", "2"},
        {"--lang", "XX"},        {"--platform", "windows"},
        {"--service-port", "0"}, {"--service-port", "70000"},
        {"--seed", "1.5"},       {"--data-dir", ""},
        {"--ar", "floor"},       {"--bogus"},
        {"--headless", "extra"},
    };
    for (const auto& args : cases) {
        GameOptions o;
        const ParseOutcome out = Parse(GameFlags(), args, o);
        ASSERT_TRUE(out.error) << args[0];
        // The message must name the flag at fault. The exception is the last case: --headless
        // takes no value, so the stray word "extra" is what has to be named.
        EXPECT_NE(out.error->find(args.back() == "extra" ? "extra" : args[0]), std::string::npos)
            << *out.error;
    }
    RoomServiceOptions r;
    ASSERT_TRUE(Parse(RoomServiceFlags(), {"--port", "70000"}, r).error);
    // --frames belongs to the game's table, so the room service refuses it even with a value the
    // game would take.
    ASSERT_TRUE(Parse(RoomServiceFlags(), {"--frames", "1"}, r).error);
}

TEST(ProgramFlags, HelpWinsOverWhatFollows) {
    for (const char* help : {"--help", "-h"}) {
        GameOptions o;
        // --bogus is an error by itself, but after a help flag it must not be reported, so a user
        // who asks for help gets it.
        const ParseOutcome out = Parse(GameFlags(), {"--frames", "3", help, "--bogus"}, o);
        EXPECT_TRUE(out.help) << help;
        EXPECT_FALSE(out.error) << help;
    }
}

}  // namespace
