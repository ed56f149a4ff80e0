#pragma once
// Deployment settings from "qent.conf" in the data folder: one key=value per line, "#" starts a
// comment line. Every setting has a built-in default at its point of use, so a missing file or key
// changes nothing; a file that cannot be read is reported as an error and a line that is not
// key=value is ignored with a warning.
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace QentGame {

class QentConfig {
public:
    // Settings of the running game: loaded on first use from qent.conf in the data folder; flags
    // given on the command line are set on top.
    static QentConfig& Current();
    // Drops the current settings so the next Current() reads the file again.
    static void ResetRunState();

    // A settings file is a few lines; anything larger is not one.
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    // Reads a file (a regular file, no link followed, at most kMaxFileBytes); false when it does
    // not exist or cannot be read (nothing changes then; the reason is logged as an error).
    bool LoadFile(const std::string& path);
    // Adds the lines of `text`; `origin` names the source in warnings.
    void Parse(std::string_view text, std::string_view origin);

    bool Has(std::string_view key) const;
    std::optional<std::string> Find(std::string_view key) const;
    std::string Get(std::string_view key, std::string_view fallback) const;
    // The fallback also when the value is not a whole number (with a warning).
    int GetInt(std::string_view key, int fallback) const;
    // A setting known by more than one name: the first name that is set (for GetInt, set to a whole
    // number) gives the value, else `fallback`.
    std::string Get(std::initializer_list<std::string_view> names, std::string_view fallback) const;
    int GetInt(std::initializer_list<std::string_view> names, int fallback) const;
    void Set(std::string_view key, std::string_view value);

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace QentGame
