#include "net/protocol/MessageSalt.h"

#include <fstream>

#include "net/protocol/WireText.h"

namespace QentGame {

namespace {

constexpr size_t kMaxFileBytes = 64 * 1024;
constexpr size_t kMaxSaltBytes = 256;

std::string_view TrimLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    return line;
}

std::optional<std::string> Checked(std::string_view salt) {
    if (salt.empty() || salt.size() > kMaxSaltBytes) return std::nullopt;
    return std::string(salt);
}

}  // namespace

const std::string& MessageSalt::Default() {
    static const std::string value = "qent-p2p-v1";
    return value;
}

std::optional<std::string> MessageSalt::FromText(std::string_view text) {
    if (!WireText::IsValidUtf8(text) || text.size() > kMaxFileBytes) return std::nullopt;
    bool confForm = false;
    std::optional<std::string_view> firstLine;
    for (const auto raw : WireText::Split(text, '\n')) {
        const auto line = TrimLine(raw);
        if (line.empty() || line.front() == '#') continue;  // comments, as in qent.conf
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            if (!firstLine) firstLine = line;
            continue;
        }
        confForm = true;
        if (TrimLine(line.substr(0, eq)) == kConfKey) return Checked(TrimLine(line.substr(eq + 1)));
    }
    // A conf file without the key has no salt; a bare salt file holds the value on its first line.
    if (confForm || !firstLine) return std::nullopt;
    return Checked(*firstLine);
}

std::optional<std::string> MessageSalt::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open the salt file " + path;
        return std::nullopt;
    }
    std::string text;
    text.resize(kMaxFileBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes) {
        if (error) *error = "the salt file " + path + " is too large";
        return std::nullopt;
    }
    auto salt = FromText(text);
    if (!salt && error) *error = "the salt file " + path + " holds no usable salt";
    return salt;
}

}  // namespace QentGame
