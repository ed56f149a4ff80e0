#pragma once
// Writes captured frames as PNG files. The file appears complete or not at all: it is written next to
// its final name and renamed into place.
#include <string>

#include "platform/engine/IRenderBackend.h"

namespace Qent {

class PngWriter {
public:
    // image rows run bottom to top (as GL reads them); the file is written top row first.
    static bool Write(const std::string& path, const CapturedImage& image, std::string* error = nullptr);
};

}  // namespace Qent
