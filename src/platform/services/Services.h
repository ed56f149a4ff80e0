#pragma once
// One place for what concerns every service stand-in at once.
#include <functional>
#include <string>

namespace Qent {

class Services {
public:
    // The desktop program: full-screen adverts become overlays the player answers, and shared text
    // reaches the system clipboard through `clipboardSetter`.
    static void UseDesktopPresentation(std::function<void(const std::string&)> clipboardSetter);
    // Every stand-in's script, call log, state and listeners back to a fresh process.
    static void ResetForTests();
};

}  // namespace Qent
