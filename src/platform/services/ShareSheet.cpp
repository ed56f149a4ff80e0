#include "platform/services/ShareSheet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"
#include "platform/engine/Application.h"
#include "platform/services/Clipboard.h"

namespace Qent {

namespace fs = std::filesystem;

namespace {

// Far above any screenshot the game takes.
constexpr size_t kMaxImageBytes = 64u << 20;

std::vector<ShareRequest>& RequestLog() {
    static std::vector<ShareRequest> log;
    return log;
}

bool IsPng(const fs::path& path) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::ifstream in(path, std::ios::binary);
    unsigned char head[8] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    return std::equal(std::begin(head), std::end(head), std::begin(kSignature));
}

// The image's place in the data folder: where it is when it already lies there, else a copy under its
// own file name. Empty when it cannot be shared.
std::string KeepImage(std::string_view imagePath) {
    std::error_code ec;
    fs::path source(imagePath);
    if (!fs::is_regular_file(source, ec) || !IsPng(source)) {
        LogWarning("Share: no PNG image at " + std::string(imagePath) + "; sharing the text only");
        return {};
    }
    fs::path canonical = fs::weakly_canonical(source, ec);
    if (ec) return {};
    fs::path folder = fs::weakly_canonical(fs::path(Application::persistentDataPath()), ec);
    if (ec) return {};
    if (canonical.parent_path() == folder) return canonical.string();
    fs::path target = folder / canonical.filename();
    fs::create_directories(folder, ec);
    // Read and written by the data folder's rules: the copy replaces whatever sits under its name
    // (a planted link is not followed) and a huge file is not pulled into memory.
    const auto [sourceFolder, sourceName] = SafeFile::SplitPath(canonical.string());
    const SafeFile::ReadResult image = SafeFile::Read(sourceFolder, sourceName, kMaxImageBytes);
    std::optional<std::string> error = image.ok() ? std::nullopt : std::optional<std::string>(image.error);
    if (!error) error = SafeFile::Replace(folder.string(), canonical.filename().string(), image.content);
    if (error) {
        LogWarning("Share: could not keep the image in " + folder.string() + ": " + *error);
        return {};
    }
    return target.string();
}

}  // namespace

ShareRequest ShareSheet::Share(std::string_view text, std::string_view imagePath, std::string_view title) {
    ShareRequest request;
    request.text = std::string(text);
    request.imagePath = std::string(imagePath);
    request.title = std::string(title);
    if (!text.empty()) request.textCopied = Clipboard::SetText(text);
    if (!imagePath.empty()) request.keptImagePath = KeepImage(imagePath);
    RequestLog().push_back(request);
    return request;
}

const std::vector<ShareRequest>& ShareSheet::Requests() {
    return RequestLog();
}
void ShareSheet::ResetForTests() {
    RequestLog().clear();
}

}  // namespace Qent
