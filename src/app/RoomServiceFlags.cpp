/*
 * Fills RoomServiceOptions from the service's command line and produces its --help text. One table
 * serves both: ParseFlags looks up a row and calls its apply function, while HelpText prints the
 * same rows. Only the port is checked here; the address and the salt file name are stored as
 * given.
 */
#include "app/RoomServiceFlags.h"

#include "net/protocol/WireText.h"

namespace QentGame {
namespace {

using Options = RoomServiceOptions;
using Error = std::optional<std::string>;

constexpr Flag<Options> kFlags[] = {
    {"--bind", "ADDR", "listen on the local address ADDR (default: 0.0.0.0, every address)",
     [](std::string_view v, Options& o) -> Error {
         // Any text is accepted, including an empty one, so whoever opens the socket has to deal
         // with a bad address.
         o.bind = v;
         return std::nullopt;
     }},
    {"--port", "P", "listen on UDP port P; 0 picks a free one (default: 40000)",
     [](std::string_view v, Options& o) -> Error {
         // The bounds make the cast to int below lossless. Zero is a valid choice here, unlike the
         // game's own port flags.
         const auto value = WireText::ParseWhole(v, 0, 65535);
         if (!value) return std::string("--port needs a number from 0 to 65535");
         o.port = static_cast<int>(*value);
         return std::nullopt;
     }},
    {"--salt-file", "F", "read the message salt from F (default: the salt built into the game)",
     [](std::string_view v, Options& o) -> Error {
         o.saltFile = v;
         return std::nullopt;
     }},
    {"--stats", "", "print a line of counters about every 10 seconds and at exit (default: off)",
     [](std::string_view, Options& o) -> Error {
         o.stats = true;
         return std::nullopt;
     }},
};

constexpr const char* kSurroundings =
    "Files: only the salt file, if given: qent.conf-style lines with message_salt=..., or a file whose\n"
    "first line is the salt. The salt is never printed. No environment variables are read.\n"
    "Prints \"roomservice listening on ADDR:PORT\" once ready; SIGINT or SIGTERM stops it.\n";

}  // namespace

// Returns a view of the static table, not a copy.
std::span<const Flag<RoomServiceOptions>> RoomServiceFlags() {
    return kFlags;
}

std::string RoomServiceHelp() {
    return HelpText("roomservice", "The room service that pairs players for two-player races, over UDP.",
                    RoomServiceFlags(), kSurroundings);
}

}  // namespace QentGame
