/*
 * Checks a captured frame, flips its rows, encodes it as PNG in memory and hands the bytes to
 * SafeFile. Encoding finishes before the disk is touched, so an encoder failure leaves an existing
 * file alone.
 */
#include "platform/desktop/PngWriter.h"

#include <stb_image_write.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/SafeFile.h"

namespace Qent {

bool PngWriter::Write(const std::string& path, const CapturedImage& image, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (path.empty()) return fail("no file name");
    // Four bytes per pixel are required exactly, so a 2 by 2 image must hold 16; the row copies
    // below depend on it.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return fail("the image has no pixels");
    const size_t stride = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> topDown(image.rgba.size());
    // With height 3, output row 0 comes from source row 2.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&topDown[static_cast<size_t>(y) * stride],
                    &image.rgba[static_cast<size_t>(image.height - 1 - y) * stride], stride);
    std::string png;
    // The encoder may deliver its output in several pieces, so they are appended; the lambda
    // captures nothing, so it converts to a C callback.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, topDown.data(), static_cast<int>(stride)))
        return fail("cannot encode the image for " + path);
    // Replaced atomically and never written through a link planted under the name.
    const auto [folder, name] = SafeFile::SplitPath(path);
    if (auto why = SafeFile::Replace(folder, name, png)) return fail("cannot write " + path + ": " + *why);
    return true;
}

}  // namespace Qent
