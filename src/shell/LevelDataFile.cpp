#include "shell/LevelDataFile.h"

#include <sys/stat.h>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

namespace QentGame {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

bool LevelDataFile::Exists() const {
    struct stat st {};
    return ::stat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> LevelDataFile::ReadAll() const {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

bool LevelDataFile::WriteAll(std::string_view content) const {
    File f(std::fopen(path_.c_str(), "wb"));
    if (!f) return false;
    if (!content.empty() && std::fwrite(content.data(), 1, content.size(), f.get()) != content.size())
        return false;
    return std::fflush(f.get()) == 0;
}

std::optional<std::string> LevelDataFile::ReadSlot(int world) const {
    if (world < 0) return std::nullopt;
    File f(std::fopen(path_.c_str(), "rb"));
    if (!f) return std::nullopt;
    std::string slot(kSlotSize, '\0');
    if (std::fseek(f.get(), static_cast<long>(world) * kSlotSize, SEEK_SET) != 0) return slot;
    const size_t got = std::fread(slot.data(), 1, slot.size(), f.get());
    (void)got;  // a short read leaves the zero bytes in place
    return slot;
}

bool LevelDataFile::WriteSlot(int world, std::string_view text) const {
    if (world < 0 || text.size() > static_cast<size_t>(kSlotSize)) return false;
    File f(std::fopen(path_.c_str(), "r+b"));
    if (!f) f.reset(std::fopen(path_.c_str(), "w+b"));
    if (!f) return false;
    // Seeking past the end and writing fills the gap with zero bytes.
    if (std::fseek(f.get(), static_cast<long>(world) * kSlotSize, SEEK_SET) != 0) return false;
    if (std::fwrite(text.data(), 1, text.size(), f.get()) != text.size()) return false;
    return std::fflush(f.get()) == 0;
}

}  // namespace QentGame
