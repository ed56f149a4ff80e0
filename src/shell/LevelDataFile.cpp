/*
 * Reads the progress file and builds new content for it without writing anything itself. WithSlot
 * edits a copy of the content, and Replacement wraps the result as a commit for the save writer.
 */
#include "shell/LevelDataFile.h"

namespace QentGame {

LevelDataFile::LevelDataFile(const std::string& path) {
    auto [folder, name] = Qent::SafeFile::SplitPath(path);
    folder_ = std::move(folder);
    name_ = std::move(name);
}

Qent::SafeFile::ReadResult LevelDataFile::Read() const {
    // A queued replacement is newer than the disk, so reading the file first would lose it on the
    // next edit.
    if (auto pending = Qent::SaveWriter::Shared().Pending(folder_, name_)) {
        Qent::SafeFile::ReadResult r;
        r.status = Qent::SafeFile::ReadStatus::Ok;
        r.content = std::move(*pending);
        return r;
    }
    return Qent::SafeFile::Read(folder_, name_, kMaxBytes);
}

std::optional<std::string> LevelDataFile::ReadAll() const {
    auto r = Read();
    if (!r.ok()) return std::nullopt;
    return std::move(r.content);
}

Qent::SaveFile LevelDataFile::Replacement(std::string content) const {
    return Qent::SaveFile{folder_, name_, std::move(content)};
}

std::string LevelDataFile::WithSlot(std::string content, int world, std::string_view text) {
    const size_t at = static_cast<size_t>(world) * kSlotSize;
    // For world 2 a five-byte text covers bytes 100 to 104, so shorter content grows to 105 bytes
    // first.
    if (content.size() < at + text.size()) content.resize(at + text.size(), '\0');
    content.replace(at, text.size(), text);
    return content;
}

std::string LevelDataFile::Slot(std::string_view content, int world) {
    std::string slot(kSlotSize, '\0');
    const size_t at = static_cast<size_t>(world) * kSlotSize;
    if (at < content.size()) {
        const std::string_view part = content.substr(at, kSlotSize);
        slot.replace(0, part.size(), part);
    }
    return slot;
}

}  // namespace QentGame
