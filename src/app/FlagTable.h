#pragma once
// A program's command line as one table: each row names a flag, what it does and its default, and how
// its value is taken. The parser and --help both read the rows, so a flag cannot be accepted without
// being explained (or explained without being accepted). A new flag is one new row.
#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace QentGame {

template <class Options>
struct Flag {
    std::string_view name;   // "--frames"
    std::string_view value;  // what follows it in help ("N", "DIR"); empty for a switch
    std::string_view help;   // what it does, and its default
    // Takes the value (empty for a switch); an error message when it is bad.
    std::optional<std::string> (*apply)(std::string_view value, Options& options);
};

struct ParseOutcome {
    bool help = false;                 // --help or -h was given
    std::optional<std::string> error;  // the first bad argument
};

template <class Options>
const Flag<Options>* FindFlag(std::span<const Flag<Options>> flags, std::string_view name) {
    for (const Flag<Options>& f : flags)
        if (f.name == name) return &f;
    return nullptr;
}

template <class Options>
ParseOutcome ParseFlags(std::span<const Flag<Options>> flags, int argc, const char* const* argv,
                        Options& options) {
    ParseOutcome out;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            out.help = true;
            return out;
        }
        const Flag<Options>* flag = FindFlag(flags, arg);
        if (!flag) {
            out.error = "unknown argument \"" + std::string(arg) + "\"";
            return out;
        }
        std::string_view value;
        if (!flag->value.empty()) {
            if (i + 1 >= argc) {
                out.error = std::string(arg) + " needs a value (" + std::string(flag->value) + ")";
                return out;
            }
            value = argv[++i];
        }
        if (auto error = flag->apply(value, options)) {
            out.error = std::move(error);
            return out;
        }
    }
    return out;
}

// "  --frames N   what it does", the names padded to one column and the texts wrapped at 100 columns.
template <class Options>
std::string FlagLines(std::span<const Flag<Options>> flags) {
    constexpr size_t kLineWidth = 100;
    size_t width = std::string_view("--help").size();
    for (const Flag<Options>& f : flags) width = std::max(width, f.name.size() + 1 + f.value.size());
    const size_t indent = 2 + width + 2;
    auto line = [&](std::string_view name, std::string_view value, std::string_view help) {
        std::string left = std::string(name);
        if (!value.empty()) left += " " + std::string(value);
        left.resize(width, ' ');
        std::string text = "  " + left + "  ";
        size_t column = indent;
        bool first = true;
        while (!help.empty()) {
            const size_t end = std::min(help.find(' '), help.size());
            const std::string_view word = help.substr(0, end);
            help.remove_prefix(std::min(end + 1, help.size()));
            if (!first && column + 1 + word.size() > kLineWidth) {
                text += "\n" + std::string(indent, ' ');
                column = indent;
            } else if (!first) {
                text += ' ';
                ++column;
            }
            text += word;
            column += word.size();
            first = false;
        }
        return text + "\n";
    };
    std::string text;
    for (const Flag<Options>& f : flags) text += line(f.name, f.value, f.help);
    return text + line("--help", "", "print this help and exit");
}

// The whole --help text: usage, what the program is, one line per flag, what it reads around it.
template <class Options>
std::string HelpText(std::string_view program, std::string_view about, std::span<const Flag<Options>> flags,
                     std::string_view surroundings) {
    return "usage: " + std::string(program) + " [FLAGS]\n" + std::string(about) + "\n\nFlags:\n" +
           FlagLines(flags) + "\n" + std::string(surroundings);
}

// The one-line reminder printed under an error.
inline std::string UsageHint(std::string_view program) {
    const std::string name(program);
    return "usage: " + name + " [FLAGS]; " + name + " --help lists them\n";
}

}  // namespace QentGame
