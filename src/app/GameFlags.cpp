/*
 * Turns the game's command-line flags into fields of a GameOptions and builds the --help text from
 * the same rows. ParseFlags finds the row for an argument and calls its apply function, which
 * writes the options or returns an error that ends the parse. Rows judge a value on its own; the
 * scene name, the pairing of --match with --autoplay and the window flags are checked later by the
 * program. Rows are applied in argv order, so a repeated flag overwrites its earlier value, except
 * for those that append to a list.
 */
#include "app/GameFlags.h"

#include <algorithm>
#include <charconv>

#include "platform/ar/ARSimulation.h"
#include "shell/GameLanguage.h"

namespace QentGame {
namespace {

using Options = GameOptions;
using Error = std::optional<std::string>;

// Succeeds only when the whole text is one number: "12x" stops at the x, so end falls short and
// the result is false. By then out already holds 12, so a caller must not use out after a failure.
// Leading spaces and a plus sign are refused, and a number too large for T gives an error code.
// For a float, "nan" and "inf" do parse, which is why the callers' range tests matter.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Builds the shared error form, for example: --rounds: bad value "0" (a whole number, 1 or more).
std::string Bad(std::string_view flag, std::string_view value, std::string_view expected) {
    return std::string(flag) + ": bad value \"" + std::string(value) + "\" (" + std::string(expected) + ")";
}

// Keeps the flag and its raw text in the order given, repeats included. The text is first examined
// when a window run hands each pair to DesktopApp::ParseFlag, so a headless run does not look at
// it.
Error WindowFlag(std::string_view flag, std::string_view v, Options& o) {
    o.windowFlags.emplace_back(flag, v);
    return std::nullopt;
}

// An empty second field marks a switch. Any other row takes the next argument whatever it looks
// like, so "--scene --autoplay" asks for a scene named "--autoplay". The lambdas capture nothing,
// as apply is a plain function pointer. Help texts need no line breaks: FlagLines wraps them at
// spaces and prints the rows in this order.
constexpr Flag<Options> kFlags[] = {
    {"--headless", "", "run without a window (default: a window when a display is found)",
     [](std::string_view, Options& o) -> Error {
         o.headless = true;
         return std::nullopt;
     }},
    {"--frames", "N", "stop after N frames (default: 600 headless, in a window when the player closes it)",
     [](std::string_view v, Options& o) -> Error {
         // The number lands in o.frames before the range test, which is harmless because an error
         // ends the parse and the program exits.
         if (!ParseNumber(v, o.frames) || o.frames < 0)
             return Bad("--frames", v, "a whole number, 0 or more");
         // Tells an explicit count from the default 600, since a window run takes o.frames only
         // when this is set.
         o.framesGiven = true;
         return std::nullopt;
     }},
    {"--fixed-dt", "S",
     "advance the game S seconds per frame, as fast as it can (default: 1/60 headless, real time in a "
     "window)",
     [](std::string_view v, Options& o) -> Error {
         // The range is written as a negated "inside" test so that NaN is refused: both
         // comparisons are false for it, and the negation makes that an error.
         if (!ParseNumber(v, o.fixedDt) || !(o.fixedDt > 0.0f && o.fixedDt <= 1.0f))
             return Bad("--fixed-dt", v, "seconds per frame, above 0 and at most 1");
         // In a window this selects the fixed step and turns real-time pacing off; a headless run
         // uses fixedDt either way.
         o.fixedDtGiven = true;
         return std::nullopt;
     }},
    {"--data-dir", "DIR",
     "keep preferences, progress and settings in DIR (default: see the data folder below)",
     [](std::string_view v, Options& o) -> Error {
         // An empty string in the options means the flag was not given, so an empty value is
         // refused rather than silently ignored.
         if (v.empty()) return Bad("--data-dir", v, "a folder");
         o.dataDir = v;
         return std::nullopt;
     }},
    {"--scene", "NAME", "start in the scene NAME (default: IntroScene)",
     [](std::string_view v, Options& o) -> Error {
         // Not checked here, because scenes are registered only after the command line has been
         // parsed.
         o.scene = v;
         return std::nullopt;
     }},
    {"--autoplay", "", "a bot plays the levels with synthetic input and reports each round (default: off)",
     [](std::string_view, Options& o) -> Error {
         o.autoplay = true;
         return std::nullopt;
     }},
    {"--screenshot", "FILE", "write a picture of the last frame to FILE (only a window draws; default: none)",
     [](std::string_view v, Options& o) -> Error {
         if (v.empty()) return Bad("--screenshot", v, "a file name");
         o.screenshot = v;
         return std::nullopt;
     }},
    {"--lang", "CODE",
     "show the texts in language CODE (EN, DE, ZH_TW, ...) and keep that choice (default: the saved choice, "
     "else the system language)",
     [](std::string_view v, Options& o) -> Error {
         // The parsed language serves only as a check; the code itself is kept as text and later
         // stored as the language preference.
         if (!ParseGameLanguage(v)) return Bad("--lang", v, "a language code such as EN, DE, ZH_TW");
         o.lang = v;
         return std::nullopt;
     }},
    {"--platform", "desktop|android|apple", "behave as the game does on that platform (default: desktop)",
     [](std::string_view v, Options& o) -> Error {
         if (v == "desktop")
             o.platform = Qent::RuntimePlatform::Desktop;
         else if (v == "android")
             o.platform = Qent::RuntimePlatform::Android;
         else if (v == "apple")
             o.platform = Qent::RuntimePlatform::IPhone;
         else
             return Bad("--platform", v, "desktop, android or apple");
         return std::nullopt;
     }},
    {"--service-host", "H",
     "reach the room service at host H (default: serviceHost in qent.conf, else 127.0.0.1)",
     [](std::string_view v, Options& o) -> Error {
         if (v.empty()) return Bad("--service-host", v, "a host name");
         o.serviceHost = v;
         return std::nullopt;
     }},
    {"--service-port", "P",
     "reach the room service on UDP port P (default: servicePort in qent.conf, else 40000)",
     [](std::string_view v, Options& o) -> Error {
         // Zero is refused because it is the field's "not given" value, which leaves the
         // configured port in place.
         if (!ParseNumber(v, o.servicePort) || o.servicePort < 1 || o.servicePort > 65535)
             return Bad("--service-port", v, "a port from 1 to 65535");
         return std::nullopt;
     }},
    {"--seed", "N", "seed the game's random numbers with N, for a repeatable run (default: a fresh seed)",
     [](std::string_view v, Options& o) -> Error {
         // Parsed into a local so that o.seed is set only by a good number. Negative seeds are
         // accepted.
         int seed = 0;
         if (!ParseNumber(v, seed)) return Bad("--seed", v, "a whole number");
         o.seed = seed;
         return std::nullopt;
     }},
    {"--ar", "surface|image",
     "start the main scene in the AR view, placing the board on the desk or on the picture of the "
     "simulated camera (default: the normal view; the AR button enters it)",
     [](std::string_view v, Options& o) -> Error {
         // Later code compares with "image" and treats any other text as surface, so a misspelling
         // has to be caught here.
         if (v != "surface" && v != "image") return Bad("--ar", v, "surface or image");
         o.ar = v;
         return std::nullopt;
     }},
    {"--ar-fault", "NAME",
     "make the simulated tracking package fail as a device can (repeatable): it cannot start with "
     "init-error, device-not-supported, no-camera-access or external-device (the error screen shows); it "
     "refuses with no-surfaces (picture placement only), no-focus, no-torch, no-camera-restart (the front "
     "camera does not come up) or no-anchor (default: none)",
     [](std::string_view v, Options& o) -> Error {
         // The simulation's own list decides which names are valid, so a new fault there is
         // accepted without a change here, but the help text above must be extended by hand.
         const auto& names = Qent::ARSimulation::FaultNames();
         if (std::find(names.begin(), names.end(), v) == names.end())
             return Bad("--ar-fault", v, "one of the names --help lists");
         o.arFaults.emplace_back(v);
         return std::nullopt;
     }},
    {"--ar-jitter", "F",
     "scale the small noise the simulated tracker puts on the picture's pose: 1 as a real tracker, 0 an "
     "exact pose (default: 1)",
     [](std::string_view v, Options& o) -> Error {
         // Zero is allowed and removes the noise, as both jitter settings are multiplied by this
         // factor.
         if (!ParseNumber(v, o.arJitter) || !(o.arJitter >= 0.0f && o.arJitter <= 20.0f))
             return Bad("--ar-jitter", v, "a number from 0 to 20");
         return std::nullopt;
     }},
    {"--match", "quick|create:N|join:ID",
     "with --autoplay: play two-player matches through the room service: a quick match, a private room "
     "started once N devices (this one included) are in, or the room ID (default: single play)",
     [](std::string_view v, Options& o) -> Error {
         o.match = AutoplayMatch::Parse(v);
         // Whether --autoplay is present is tested after the parse, so the two flags may come in
         // either order.
         if (!o.match) return Bad("--match", v, "quick, create:N with N from 2 to 17, or join:ID");
         return std::nullopt;
     }},
    {"--rounds", "K",
     "with --match: rounds the bot plays before it ends; a bot that cannot play them all ends the program "
     "with status 4 (default: 3)",
     [](std::string_view v, Options& o) -> Error {
         // Copied into the match when the bot is installed; without --match the number has no
         // effect.
         if (!ParseNumber(v, o.rounds) || o.rounds < 1) return Bad("--rounds", v, "a whole number, 1 or more");
         return std::nullopt;
     }},
    {"--port", "P",
     "use local UDP port P for two-player play in this run; the stored port stays (default: the stored "
     "port, else 12128)",
     [](std::string_view v, Options& o) -> Error {
         if (!ParseNumber(v, o.port) || o.port < 1 || o.port > 65535)
             return Bad("--port", v, "a port from 1 to 65535");
         return std::nullopt;
     }},
    {"--verbose", "", "also print the information lines (default: only warnings and errors)",
     [](std::string_view, Options& o) -> Error {
         o.verbose = true;
         return std::nullopt;
     }},
    {"--window-size", "WxH", "window only: open the window W by H pixels (default: 540x960)",
     [](std::string_view v, Options& o) { return WindowFlag("--window-size", v, o); }},
    {"--screenshot-at", "FRAME:FILE",
     "window only: write a picture of frame FRAME to FILE (repeatable; default: none)",
     [](std::string_view v, Options& o) { return WindowFlag("--screenshot-at", v, o); }},
    {"--screenshot-on", "NAME[+N]:FILE",
     "window only: write a picture N frames (default 0) after an object NAME shows (repeatable)",
     [](std::string_view v, Options& o) { return WindowFlag("--screenshot-on", v, o); }},
};

// HelpText appends this as it stands, without wrapping, so the line breaks must be kept by hand.
constexpr const char* kSurroundings =
    "Data folder: --data-dir DIR if given, else $QENT_DATA_DIR, else $XDG_DATA_HOME/qentgame (an\n"
    "absolute XDG_DATA_HOME), else $HOME/.local/share/qentgame (HOME, else the account's home folder).\n"
    "It holds:\n"
    "  prefs.tsv           preferences: language, coins, sticks, sound\n"
    "  BriskLevelData.txt  saved progress of every world\n"
    "  qent.conf           settings, key=value lines (serviceHost, servicePort, message_salt, ...)\n"
    "  LevelWorld_N.txt, ScreenShot*.png  written while playing\n"
    "Environment: QENT_DATA_DIR, XDG_DATA_HOME, HOME (the data folder); LC_ALL, LC_MESSAGES, LANG\n"
    "(the system language); DISPLAY or WAYLAND_DISPLAY (a window, else the game runs headless);\n"
    "PATH (xdg-open, which opens links).\n"
    "Also read: the game's texts (assets/text/translations.tsv of the source tree) and the DejaVu Sans\n"
    "and Noto Sans CJK fonts.\n";

}  // namespace

// The span views a table with static storage, so it stays valid for the whole run.
std::span<const Flag<GameOptions>> GameFlags() {
    return kFlags;
}

std::string GameHelp() {
    return HelpText("qentgame", "The game: in a window, or headless for tests and bots.", GameFlags(),
                    kSurroundings);
}

}  // namespace QentGame
