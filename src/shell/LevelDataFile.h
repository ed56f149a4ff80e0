#pragma once
// The progress file: world w's record text sits at byte 50 * w. A write touches only the bytes of the
// new text, so a shorter text leaves the old tail behind it (the reader only looks at the first three
// comma-separated numbers). Errors are returned, never thrown.
#include <optional>
#include <string>
#include <string_view>

namespace QentGame {

class LevelDataFile {
public:
    static constexpr int kSlotSize = 50;

    explicit LevelDataFile(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }

    bool Exists() const;
    // The whole file; nothing when it cannot be read.
    std::optional<std::string> ReadAll() const;
    // Replaces the content (truncating); false on failure.
    bool WriteAll(std::string_view content) const;
    // The 50 bytes of a slot, zero bytes where the file ends; nothing when the file cannot be read.
    std::optional<std::string> ReadSlot(int world) const;
    // Writes `text` at the start of the slot without truncating, creating the file when missing.
    bool WriteSlot(int world, std::string_view text) const;

private:
    std::string path_;
};

}  // namespace QentGame
