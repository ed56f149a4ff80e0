#pragma once
// The system clipboard seam: the desktop backend installs the real setter; headless the texts are only
// recorded. Text must be valid UTF-8; anything else is refused with a warning.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Qent {

class Clipboard {
public:
    // Returns false (and changes nothing) for text that is not valid UTF-8.
    static bool SetText(std::string_view text);
    // The last text set (what a paste would give), empty before any.
    static std::string text();
    // Every text set, oldest first.
    static const std::vector<std::string>& history();

    // The desktop backend's setter; empty restores record-only.
    static void SetBackend(std::function<void(const std::string&)> setter);

    static void ResetForTests();
};

}  // namespace Qent
