/*
 * Forwards process-wide choices to the individual services: one call turns on advert overlays and
 * installs the clipboard setter, the other runs the reset of five services in turn. It keeps no
 * state itself.
 */
#include "platform/services/Services.h"

#include "platform/services/Adverts.h"
#include "platform/services/Clipboard.h"
#include "platform/services/GameServices.h"
#include "platform/services/NativePopup.h"
#include "platform/services/ShareSheet.h"

namespace Qent {

void Services::UseDesktopPresentation(std::function<void(const std::string&)> clipboardSetter) {
    Adverts::Script().useOverlay = true;
    Clipboard::SetBackend(std::move(clipboardSetter));
}

void Services::ResetForTests() {
    Adverts::ResetForTests();
    GameServices::ResetForTests();
    NativePopup::ResetForTests();
    Clipboard::ResetForTests();
    ShareSheet::ResetForTests();
}

}  // namespace Qent
