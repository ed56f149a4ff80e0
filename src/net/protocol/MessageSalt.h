#pragma once
// The message salt that signs service requests and guards peer datagrams. Every device and the room service
// must use the same value; deployments override the built-in one. The value is never written to any log.
#include <optional>
#include <string>
#include <string_view>

namespace QentGame {

class MessageSalt {
public:
    // The key under which qent.conf (key=value lines) holds the salt.
    static constexpr std::string_view kConfKey = "message_salt";

    // The value the devices ship with.
    static const std::string& Default();

    // Reads a salt file: either qent.conf-style lines with "message_salt=...", or a file whose first line is
    // the salt itself. Nothing when the file is missing, not a regular file (a link, a FIFO, a folder), too
    // large, not UTF-8 or yields an empty salt.
    // `error` gets a reason that never contains the value.
    static std::optional<std::string> LoadFile(const std::string& path, std::string* error = nullptr);
    // The same rules on text already read.
    static std::optional<std::string> FromText(std::string_view text);
};

}  // namespace QentGame
