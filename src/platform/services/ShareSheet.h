#pragma once
// Stand-in for the system's share sheet. The text goes to the clipboard; the image, a PNG file named by
// the caller, is kept in the data folder (copied there when it lies elsewhere) and its path recorded.
// A missing or non-PNG image is left out of the share with a warning; the text is shared anyway.
#include <string>
#include <string_view>
#include <vector>

namespace Qent {

struct ShareRequest {
    std::string text;
    std::string imagePath;      // as the caller gave it
    std::string keptImagePath;  // the PNG in the data folder; empty when there is none
    std::string title;
    bool textCopied = false;
};

class ShareSheet {
public:
    static ShareRequest Share(std::string_view text, std::string_view imagePath, std::string_view title = {});
    static const std::vector<ShareRequest>& Requests();
    static void ResetForTests();
};

}  // namespace Qent
