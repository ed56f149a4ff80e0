/*
 * Keeps settings as text in a map and converts them when asked. Current builds the shared settings
 * on first use by loading the file, which Parse splits into lines and hands to Set. The getters
 * return the caller's fallback when a key is absent, so an empty map is a valid state.
 */
#include "shell/QentConfig.h"

#include <charconv>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"
#include "platform/core/Utf8.h"
#include "platform/engine/Application.h"

namespace QentGame {

namespace {

std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n";
    const auto b = s.find_first_not_of(ws);
    // Text of nothing but white space ends here, so the last position below is sure to exist.
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

std::unique_ptr<QentConfig>& CurrentSlot() {
    static std::unique_ptr<QentConfig> current;
    return current;
}

}  // namespace

QentConfig& QentConfig::Current() {
    auto& slot = CurrentSlot();
    if (!slot) {
        // The slot is filled before the file is read, so a failed load leaves empty settings and
        // is not tried again until ResetRunState.
        slot = std::make_unique<QentConfig>();
        slot->LoadFile(Qent::Application::persistentDataPath() + "/qent.conf");
    }
    return *slot;
}

void QentConfig::ResetRunState() {
    CurrentSlot().reset();
}

bool QentConfig::LoadFile(const std::string& path) {
    const auto [folder, name] = Qent::SafeFile::SplitPath(path);
    const Qent::SafeFile::ReadResult read = Qent::SafeFile::Read(folder, name, kMaxFileBytes);
    if (read.status == Qent::SafeFile::ReadStatus::Missing) return false;
    if (!read.ok()) {
        // Said loudly: the built-in pack then decides the progress digest.
        Qent::LogError("Settings file " + path + " could not be read (" + read.error +
                       "); using the built-in settings");
        return false;
    }
    // Said, but still read line by line: dropping the whole file would drop its pack too.
    if (!Qent::IsValidUtf8(read.content) || read.content.find('\0') != std::string::npos)
        Qent::LogError("Settings file " + path + " is not plain UTF-8 text; reading the lines that make sense");
    Parse(read.content, path);
    return true;
}

void QentConfig::Parse(std::string_view text, std::string_view origin) {
    int lineNo = 0;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would become part of the first line's key, and that setting would
    // not be found.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    while (!text.empty()) {
        const auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // The last line may have no line break. Adding 1 to npos would wrap to 0 and read the same
        // text for ever.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNo;
        line = Trim(line);
        if (line.empty() || line.front() == '#') continue;
        const auto eq = line.find('=');
        const std::string_view key =
            eq == std::string_view::npos ? std::string_view{} : Trim(line.substr(0, eq));
        // Covers both a line without "=" and one with nothing before it, such as "=5".
        if (key.empty()) {
            Qent::LogWarning(std::string(origin) + ":" + std::to_string(lineNo) +
                             ": ignored a line that is not key=value");
            continue;
        }
        // Only the first "=" splits the line, so "a=b=c" stores "b=c" under "a". "a=" stores an
        // empty value, which still counts as set.
        Set(key, Trim(line.substr(eq + 1)));
    }
}

bool QentConfig::Has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::optional<std::string> QentConfig::Find(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string QentConfig::Get(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

int QentConfig::GetInt(std::string_view key, int fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string& v = it->second;
    int out = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // The number must use up the whole value: "12x", an empty value and a number too large for an
    // int all give the fallback.
    if (ec != std::errc() || end != v.data() + v.size()) {
        Qent::LogWarning("Setting " + std::string(key) + "=" + v + " is not a whole number; using " +
                         std::to_string(fallback));
        return fallback;
    }
    return out;
}

std::string QentConfig::Get(std::initializer_list<std::string_view> names, std::string_view fallback) const {
    for (const std::string_view name : names) {
        // A name set to an empty value still wins over the later names.
        if (auto value = Find(name)) return *value;
    }
    return std::string(fallback);
}

int QentConfig::GetInt(std::initializer_list<std::string_view> names, int fallback) const {
    // From the last name back, so each earlier name that holds a whole number wins over the later ones.
    int value = fallback;
    // Each result is the fallback for the name before it. With a=x, b=7 and fallback 1, b gives 7,
    // then a fails with a warning and keeps 7.
    for (auto it = std::rbegin(names); it != std::rend(names); ++it) value = GetInt(*it, value);
    return value;
}

void QentConfig::Set(std::string_view key, std::string_view value) {
    // A repeated key replaces the earlier value, so the last line in a file wins, and values set
    // after loading override the file.
    values_.insert_or_assign(std::string(key), std::string(value));
}

}  // namespace QentGame
