#include "net/protocol/MessageSalt.h"

#include "net/protocol/WireText.h"
#include "platform/core/SafeFile.h"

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
    // Read like the game reads its data files: a FIFO or a device in its place neither blocks the start nor
    // floods memory, and a link is not followed.
    const auto [folder, name] = Qent::SafeFile::SplitPath(path);
    auto read = Qent::SafeFile::Read(folder, name, kMaxFileBytes);
    if (!read.ok()) {
        if (error) *error = "cannot read the salt file " + path + ": " + read.error;
        return std::nullopt;
    }
    auto salt = FromText(read.content);
    if (!salt && error) *error = "the salt file " + path + " holds no usable salt";
    return salt;
}

}  // namespace QentGame
