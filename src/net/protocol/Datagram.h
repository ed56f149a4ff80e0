#pragma once
// Framing shared by every datagram: one message per datagram, UTF-8 text, a three-character code and a body.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace QentGame {

struct CodeAndBody {
    std::string code;
    std::string body;
};

class Datagram {
public:
    // Receivers read at most this many bytes; anything longer is dropped, never cut.
    static constexpr size_t kMaxBytes = 1024;
    static constexpr size_t kCodeChars = 3;

    // True when the bytes may be handled at all: not longer than kMaxBytes and valid UTF-8.
    static bool Acceptable(std::string_view bytes);
    // The first three characters are the code, the rest the body. A message shorter than three characters is
    // read as code "000" with an empty body. Expects valid UTF-8.
    static CodeAndBody SplitCode(std::string_view message);
    // Code and body of a received message, or nothing when the bytes are not acceptable.
    static std::optional<CodeAndBody> Read(std::string_view bytes);
};

}  // namespace QentGame
