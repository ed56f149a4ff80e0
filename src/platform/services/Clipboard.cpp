/*
 * Keeps accepted texts in a process-wide list and hands each one to the installed setter, if any;
 * reads are served from that list, never from the setter.
 */
#include "platform/services/Clipboard.h"

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

namespace Qent {

namespace {
std::vector<std::string>& History() {
    static std::vector<std::string> h;
    return h;
}
std::function<void(const std::string&)>& Backend() {
    static std::function<void(const std::string&)> fn;
    return fn;
}
}  // namespace

bool Clipboard::SetText(std::string_view text) {
    if (!IsValidUtf8(text)) {
        LogWarning("Clipboard: text refused, it is not valid UTF-8");
        return false;
    }
    History().emplace_back(text);
    // The text is stored first, so the setter gets the owned string in the history, not the
    // caller's view.
    if (Backend()) Backend()(History().back());
    return true;
}

std::string Clipboard::text() {
    return History().empty() ? std::string() : History().back();
}
const std::vector<std::string>& Clipboard::history() {
    return History();
}
void Clipboard::SetBackend(std::function<void(const std::string&)> setter) {
    Backend() = std::move(setter);
}

void Clipboard::ResetForTests() {
    History().clear();
    Backend() = nullptr;
}

}  // namespace Qent
