#pragma once
// The room service program's command line: its options, the table of flags that fills them, and --help.
#include <span>
#include <string>

#include "app/FlagTable.h"

namespace QentGame {

struct RoomServiceOptions {
    std::string bind = "0.0.0.0";
    int port = 40000;
    std::string saltFile;
    bool stats = false;
};

std::span<const Flag<RoomServiceOptions>> RoomServiceFlags();
// The whole --help text: usage, one line per flag, and what the program reads from its surroundings.
std::string RoomServiceHelp();

}  // namespace QentGame
