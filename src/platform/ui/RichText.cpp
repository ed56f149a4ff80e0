/*
 * Turns marked-up text into lines of styled runs, or into the same text without its tags. Scan
 * walks the string once, asks ReadTag about each '<', and hands plain stretches and recognised
 * tags to two callbacks. Parse answers with a stack of styles and a Builder that splits lines and
 * merges runs; StripTags answers with a stack of tag kinds. Both apply the same nesting rule, so
 * they agree on which tags count and which stay visible as text.
 */
#include "platform/ui/RichText.h"

#include <cctype>
#include <cstdint>

namespace Qent {
namespace {

enum class TagKind { None, Color, Size, Bold, Italic };

struct Tag {
    TagKind kind = TagKind::None;
    bool closing = false;
    Color color;
    int size = 0;
    size_t length = 0;  // characters of the tag including the angle brackets
};

struct Style {
    Color color;
    int size;
    bool bold;
    bool italic;
    // The tag that pushed this style; a closing tag must match it. The base style at the bottom of
    // the stack has None, which no recognised tag carries.
    TagKind openedBy;
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower is undefined for negative values, which UTF-8 bytes can
        // be where char is signed.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes 3, 4, 6 or 8 digits without the '#'; alpha stays 255 when it is not given. On failure
// `out` is left untouched.
bool ParseHexColor(std::string_view hex, Color& out) {
    uint8_t c[4] = {0, 0, 0, 255};
    if (hex.size() == 3 || hex.size() == 4) {
        for (size_t i = 0; i < hex.size(); ++i) {
            int d = HexDigit(hex[i]);
            if (d < 0) return false;
            // Times 17 doubles the digit, so the short form spans the full range: f gives 255 and
            // 8 gives 136, the same as 88.
            c[i] = static_cast<uint8_t>(d * 17);
        }
    } else if (hex.size() == 6 || hex.size() == 8) {
        for (size_t i = 0; i < hex.size(); i += 2) {
            int hi = HexDigit(hex[i]);
            int lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return false;
            c[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
        }
    } else {
        return false;
    }
    out = Color(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f);
    return true;
}

struct NamedColor {
    std::string_view name;
    // Red in the highest byte, alpha in the lowest; ParseColor unpacks it in that order.
    uint32_t rgba;
};

constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},    {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},
    {"grey", 0x808080ff},    {"gray", 0x808080ff},     {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},   {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},    {"yellow", 0xffff00ff},
};

bool ParsePositiveInt(std::string_view v, int& out) {
    // The limit of six digits keeps the sum at 999999 or less, so it cannot overflow an int.
    // Signs, spaces and zero are refused further down.
    if (v.empty() || v.size() > 6) return false;
    int n = 0;
    for (char ch : v) {
        if (ch < '0' || ch > '9') return false;
        n = n * 10 + (ch - '0');
    }
    if (n <= 0) return false;
    out = n;
    return true;
}

// Reads the tag starting at text[pos] == '<'; kind None when it is not one of ours.
Tag ReadTag(std::string_view text, size_t pos) {
    Tag tag;
    size_t end = text.find('>', pos + 1);
    if (end == std::string_view::npos) return tag;
    size_t nextOpen = text.find('<', pos + 1);
    // Another '<' before the '>' means this one opens no tag: in "a < b <b>" the first '<' stays
    // text and the second is read on its own.
    if (nextOpen != std::string_view::npos && nextOpen < end) return tag;
    std::string_view body = text.substr(pos + 1, end - pos - 1);
    tag.length = end - pos + 1;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    std::string_view name = body;
    std::string_view value;
    size_t eq = body.find('=');
    if (eq != std::string_view::npos) {
        name = body.substr(0, eq);
        value = Unquote(body.substr(eq + 1));
    }
    if (tag.closing) {
        // A closing tag takes no value, so "</color=red>" is ordinary text.
        if (eq != std::string_view::npos) return Tag{};
        if (EqualsNoCase(name, "color"))
            tag.kind = TagKind::Color;
        else if (EqualsNoCase(name, "size"))
            tag.kind = TagKind::Size;
        else if (EqualsNoCase(name, "b"))
            tag.kind = TagKind::Bold;
        else if (EqualsNoCase(name, "i"))
            tag.kind = TagKind::Italic;
        return tag.kind == TagKind::None ? Tag{} : tag;
    }
    if (EqualsNoCase(name, "color")) {
        // A bare "<color>" arrives here with an empty value, which ParseColor refuses, so it is
        // shown as text.
        if (!RichText::ParseColor(value, tag.color)) return Tag{};
        tag.kind = TagKind::Color;
    } else if (EqualsNoCase(name, "size")) {
        if (!ParsePositiveInt(value, tag.size)) return Tag{};
        tag.kind = TagKind::Size;
    } else if (eq == std::string_view::npos && EqualsNoCase(name, "b")) {
        tag.kind = TagKind::Bold;
    } else if (eq == std::string_view::npos && EqualsNoCase(name, "i")) {
        tag.kind = TagKind::Italic;
    }
    return tag.kind == TagKind::None ? Tag{} : tag;
}

// Compares only what is visible, not openedBy, so text before and after a tag that changes nothing
// still joins into one run.
bool SameStyle(const TextRun& run, const Style& s) {
    return run.color == s.color && run.size == s.size && run.bold == s.bold && run.italic == s.italic;
}

class Builder {
public:
    // The first line is opened at once, so lines_.back() is valid from the start and an empty text
    // still yields one empty line.
    explicit Builder(std::vector<TextLine>& lines) : lines_(lines) { lines_.emplace_back(); }

    // Each '\n' closes the current line and opens the next, so "a\n" gives two lines, the second
    // without runs. A style may carry on over a break, but its run is split there.
    void Append(std::string_view text, const Style& s) {
        for (size_t start = 0;;) {
            size_t nl = text.find('\n', start);
            std::string_view piece = text.substr(start, nl == std::string_view::npos ? nl : nl - start);
            AppendPiece(piece, s);
            if (nl == std::string_view::npos) return;
            lines_.emplace_back();
            start = nl + 1;
        }
    }

private:
    void AppendPiece(std::string_view piece, const Style& s) {
        if (piece.empty()) return;
        auto& runs = lines_.back().runs;
        if (!runs.empty() && SameStyle(runs.back(), s)) {
            runs.back().text.append(piece);
            return;
        }
        runs.push_back(TextRun{std::string(piece), s.color, s.size, s.bold, s.italic});
    }

    std::vector<TextLine>& lines_;
};

// Walks the text, feeding plain stretches and recognised tags to the callbacks.
template <class OnText, class OnTag>
void Scan(std::string_view text, OnText onText, OnTag onTag) {
    size_t plainStart = 0;
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        Tag tag = ReadTag(text, i);
        if (tag.kind == TagKind::None) {
            ++i;
            continue;
        }
        // The text before the tag keeps the style it was written in.
        if (i > plainStart) onText(text.substr(plainStart, i - plainStart));
        // The text before the tag has been handed over, so the next stretch starts at the '<'
        // itself. If the callback refuses the tag, it is thereby kept as text, and scanning goes
        // on one character later.
        plainStart = i;
        if (!onTag(tag)) {
            ++i;
            continue;
        }
        i += tag.length;
        plainStart = i;
    }
    if (plainStart < text.size()) onText(text.substr(plainStart));
}

}  // namespace

// `out` is written only on success. A value starting with '#' is never looked up among the names.
bool RichText::ParseColor(std::string_view value, Color& out) {
    value = Unquote(value);
    if (value.empty()) return false;
    if (value.front() == '#') return ParseHexColor(value.substr(1), out);
    for (const NamedColor& nc : kNamedColors) {
        if (EqualsNoCase(nc.name, value)) {
            out = Color(((nc.rgba >> 24) & 0xff) / 255.0f, ((nc.rgba >> 16) & 0xff) / 255.0f,
                        ((nc.rgba >> 8) & 0xff) / 255.0f, (nc.rgba & 0xff) / 255.0f);
            return true;
        }
    }
    return false;
}

std::vector<TextLine> RichText::Parse(std::string_view text, Color baseColor, int baseSize, bool richText) {
    std::vector<TextLine> lines;
    Builder builder(lines);
    // The base style is never popped, so stack.back() is valid throughout; tags left open simply
    // last to the end of the text.
    std::vector<Style> stack{Style{baseColor, baseSize, false, false, TagKind::None}};
    if (!richText) {
        builder.Append(text, stack.back());
        return lines;
    }
    Scan(
        text, [&](std::string_view plain) { builder.Append(plain, stack.back()); },
        [&](const Tag& tag) {
            if (tag.closing) {
                // Only the innermost open tag can close; anything else is text (as in "<b><i></b>").
                if (stack.size() < 2 || stack.back().openedBy != tag.kind) return false;
                stack.pop_back();
                return true;
            }
            // A nested tag starts from the enclosing style and changes one property: in
            // "<b>x<color=red>y</color></b>" the y is bold and red, and popping brings back bold
            // in the former colour.
            Style s = stack.back();
            s.openedBy = tag.kind;
            if (tag.kind == TagKind::Color) s.color = tag.color;
            if (tag.kind == TagKind::Size) s.size = tag.size;
            if (tag.kind == TagKind::Bold) s.bold = true;
            if (tag.kind == TagKind::Italic) s.italic = true;
            stack.push_back(s);
            return true;
        });
    return lines;
}

// Line breaks are kept. In "<b><i>x</b>" the closing tag does not match the innermost open one, so
// the result is "x</b>", just as Parse would show it.
std::string RichText::StripTags(std::string_view text) {
    std::string out;
    std::vector<TagKind> open;
    Scan(
        text, [&](std::string_view plain) { out.append(plain); },
        [&](const Tag& tag) {
            if (!tag.closing) {
                open.push_back(tag.kind);
                return true;
            }
            // The same test as in Parse; the two must change together, or the stripped text would
            // differ from the drawn one.
            if (open.empty() || open.back() != tag.kind) return false;
            open.pop_back();
            return true;
        });
    return out;
}

}  // namespace Qent
