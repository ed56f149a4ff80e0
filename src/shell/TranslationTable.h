#pragma once
// The parsed translation table: one key map per language. Parsing never fails; anything the table
// gets wrong (a repeated key, a cell that is not UTF-8, no language column at all) is logged and
// skipped so that lookups fall back to English and then to the missing-text message.
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "shell/GameLanguage.h"

namespace QentGame {

class TranslationTable {
public:
    // sourceName only names the table in log lines.
    static TranslationTable Parse(std::string_view text, std::string_view sourceName = "translation table");

    // Languages that have a column, in header order.
    const std::vector<GameLanguage>& languages() const { return languages_; }
    // Keys of the entry lines, in table order, each once.
    const std::vector<std::string>& keys() const { return keys_; }

    // The stored text (still with backslash-n pairs), or nullptr when the language has none.
    const std::string* Find(GameLanguage lang, std::string_view key) const;

private:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using KeyMap = std::unordered_map<std::string, std::string, StringHash, std::equal_to<>>;

    std::vector<GameLanguage> languages_;
    std::vector<std::string> keys_;
    std::array<KeyMap, kGameLanguageCount> table_;
};

// Splits at "\r\n", "\n" or "\r" and drops empty lines.
std::vector<std::string_view> SplitTableLines(std::string_view text);

// Turns every backslash-n pair into a line break, then fills "{0}", "{1}", ... from params (when there
// are any). A text whose braces do not form valid placeholders for the given params is returned with
// only the line breaks applied: a broken translation must never take the game down.
std::string FormatTranslation(std::string_view text, const std::vector<std::string>& params);

}  // namespace QentGame
