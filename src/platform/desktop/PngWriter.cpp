#include "platform/desktop/PngWriter.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Qent {

bool PngWriter::Write(const std::string& path, const CapturedImage& image, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (path.empty()) return fail("no file name");
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return fail("the image has no pixels");
    const size_t stride = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> topDown(image.rgba.size());
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&topDown[static_cast<size_t>(y) * stride],
                    &image.rgba[static_cast<size_t>(image.height - 1 - y) * stride], stride);
    const std::string temp = path + ".part";
    if (!stbi_write_png(temp.c_str(), image.width, image.height, 4, topDown.data(),
                        static_cast<int>(stride))) {
        std::remove(temp.c_str());
        return fail("cannot write " + temp);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        std::remove(temp.c_str());
        return fail("cannot rename " + temp + " to " + path + ": " + why);
    }
    return true;
}

}  // namespace Qent
