#pragma once
// The progress file: world w's record text sits at byte 50 * w. A write touches only the bytes of the
// new text, so a shorter text leaves the old tail behind it (the reader only looks at the first three
// comma-separated numbers). The file lives in the data folder and is read and replaced only through
// the safe-file rules (a regular file, no link followed, capped in size); a replacement still on its
// way to the disk is what reads see. Errors are returned, never thrown.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/SafeFile.h"
#include "platform/core/SaveWriter.h"

namespace QentGame {

class LevelDataFile {
public:
    static constexpr int kSlotSize = 50;
    // Twelve worlds of 50 bytes: anything longer was not written by the game.
    static constexpr size_t kMaxBytes = static_cast<size_t>(kSlotSize) * 12;

    explicit LevelDataFile(const std::string& path);
    const std::string& folder() const { return folder_; }
    const std::string& name() const { return name_; }
    std::string path() const { return folder_ + "/" + name_; }

    // The content (a queued replacement first, else the file on disk).
    Qent::SafeFile::ReadResult Read() const;
    // The whole file; nothing when it cannot be read.
    std::optional<std::string> ReadAll() const;
    // The commit that replaces the content, for the save writer (alone, or guarded by a digest).
    Qent::SaveFile Replacement(std::string content) const;
    // `content` with `text` written at the start of the world's slot (zero bytes fill any gap).
    static std::string WithSlot(std::string content, int world, std::string_view text);
    // The 50 bytes of a slot in `content`, zero bytes where it ends.
    static std::string Slot(std::string_view content, int world);

private:
    std::string folder_;
    std::string name_;
};

}  // namespace QentGame
