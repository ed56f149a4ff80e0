/*
 * Filters raw bytes by size and encoding before dividing them, because the division counts
 * characters and expects valid UTF-8.
 */
#include "net/protocol/Datagram.h"

#include "net/protocol/WireText.h"

namespace QentGame {

bool Datagram::Acceptable(std::string_view bytes) {
    return bytes.size() <= kMaxBytes && WireText::IsValidUtf8(bytes);
}

CodeAndBody Datagram::SplitCode(std::string_view message) {
    if (WireText::CharCount(message) < kCodeChars) return {"000", ""};
    // The cut is a byte offset: three two-byte characters give 6, not 3.
    const size_t cut = WireText::PrefixBytes(message, kCodeChars);
    return {std::string(message.substr(0, cut)), std::string(message.substr(cut))};
}

std::optional<CodeAndBody> Datagram::Read(std::string_view bytes) {
    if (!Acceptable(bytes)) return std::nullopt;
    return SplitCode(bytes);
}

}  // namespace QentGame
