/*
 * Turns a tab-separated text into one key-to-text map per language and fills in the texts taken
 * from it. Parse splits the lines, reads the languages from the first one and stores the cells of
 * each line that starts with "^". Bad data is logged and left out, so a damaged line does not stop
 * the rest from loading. Find looks a text up, and FormatTranslation then prepares it for display
 * with its line breaks and parameters.
 */
#include "shell/TranslationTable.h"

#include <optional>
#include <unordered_set>

#include "platform/core/Log.h"

namespace QentGame {

namespace {

// Empty cells are kept so that columns hold their places: "a", two tabs and "b" give three cells.
// There is at least one cell even for an empty line, and the views point into the caller's text.
std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

// Structural check only (no overlongs or surrogates accepted): enough to keep broken bytes off the screen.
bool LooksLikeUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // i + extra is the index of the sequence's last byte, so a sequence cut off by the end of
        // the text is refused before it is read.
        if (i + static_cast<size_t>(extra) >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // Each following byte adds six bits: E2 82 AC gives 2, then 2 * 64 + 2 = 130, then 130
            // * 64 + 44 = 8364, which is U+20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest code point allowed for each number of extra bytes. C0 80 decodes to 0, below
        // 0x80, and is refused as overlong.
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

std::string ReplaceLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Looks for the two characters backslash and n as written in the table; a backslash before
        // anything else, or at the end, is kept.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Fills numbered placeholders; nullopt when a brace is stray or a placeholder has no parameter.
std::optional<std::string> FillPlaceholders(std::string_view text, const std::vector<std::string>& params) {
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '}') {
            // A doubled brace stands for one literal brace.
            if (i + 1 < text.size() && text[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        const size_t close = text.find('}', i);
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view inner = text.substr(i + 1, close - i - 1);
        // At most six digits keep the index at 999999 or less, so the sum below cannot overflow;
        // "{}" is refused.
        if (inner.empty() || inner.size() > 6) return std::nullopt;
        size_t index = 0;
        for (char d : inner) {
            if (d < '0' || d > '9') return std::nullopt;
            index = index * 10 + static_cast<size_t>(d - '0');
        }
        if (index >= params.size()) return std::nullopt;
        out += params[index];
        // Continues after the closing brace. The inserted parameter is not scanned again, so
        // braces inside it stay as they are.
        i = close;
    }
    return out;
}

}  // namespace

std::vector<std::string_view> SplitTableLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // Runs one step past the last character, so a final line without a line break is added too.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            if (i > start) lines.push_back(text.substr(start, i - start));
            // A carriage return with its line feed counts as one break: in "a\r\nb" the next line
            // starts at index 3.
            if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    return lines;
}

TranslationTable TranslationTable::Parse(std::string_view text, std::string_view sourceName) {
    TranslationTable t;
    // Drops the UTF-8 byte order mark, which would otherwise become part of the header's first
    // cell.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const std::vector<std::string_view> lines = SplitTableLines(text);
    if (lines.empty()) {
        Qent::LogError(std::string(sourceName) + ": the table is empty; every text falls back to its key");
        return t;
    }
    for (std::string_view cell : SplitCells(lines[0])) {
        if (auto lang = ParseGameLanguage(cell)) t.languages_.push_back(*lang);
    }
    if (t.languages_.empty()) {
        Qent::LogError(std::string(sourceName) +
                       ": the header names no language; every text falls back to its key");
    }
    std::unordered_set<std::string> seen;
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string_view line = lines[n];
        if (line.empty() || line[0] != '^') continue;  // comments ("#") and other lines are not entries
        const std::vector<std::string_view> cells = SplitCells(line);
        const std::string key(cells[0]);
        if (!seen.insert(key).second) {
            Qent::LogWarning(std::string(sourceName) + ": line " + std::to_string(n + 1) +
                             " repeats the key " + key + "; the first text is kept");
            continue;
        }
        // Keys are listed in the order of the text, including those that have no translation.
        t.keys_.push_back(key);
        if (cells.size() < 2) {
            Qent::LogWarning(std::string(sourceName) + ": line " + std::to_string(n + 1) + " has the key " +
                             key + " but no text");
        }
        // Cell 0 is the key, so language c reads cell c + 1. A line with too few cells leaves the
        // remaining languages without an entry, and Find gives null for them; an empty cell is
        // stored as an empty text.
        for (size_t c = 0; c < t.languages_.size() && c + 1 < cells.size(); ++c) {
            const std::string_view cell = cells[c + 1];
            if (!LooksLikeUtf8(cell)) {
                Qent::LogWarning(std::string(sourceName) + ": line " + std::to_string(n + 1) + ", column " +
                                 std::string(GameLanguageCode(t.languages_[c])) +
                                 " is not UTF-8 text; it is left out");
                continue;
            }
            t.table_[GameLanguageIndex(t.languages_[c])].emplace(key, std::string(cell));
        }
    }
    return t;
}

// The result points into the table, so it must not be used after the table is gone. Null means
// there is no entry for that language and key.
const std::string* TranslationTable::Find(GameLanguage lang, std::string_view key) const {
    const int i = GameLanguageIndex(lang);
    if (i < 0 || i >= kGameLanguageCount) return nullptr;
    const KeyMap& map = table_[i];
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

std::string FormatTranslation(std::string_view text, const std::vector<std::string>& params) {
    // Breaks are replaced before the parameters go in, so a backslash and n inside a parameter are
    // shown unchanged.
    std::string withBreaks = ReplaceLineBreaks(text);
    // Without parameters the braces are not looked at, so "{{" stays doubled here.
    if (params.empty()) return withBreaks;
    // Filling is all or nothing: "{0}/{1}" with "3" and "10" gives "3/10", but with "3" alone the
    // text comes back with both placeholders still in it.
    if (auto filled = FillPlaceholders(withBreaks, params)) return *std::move(filled);
    return withBreaks;
}

}  // namespace QentGame
