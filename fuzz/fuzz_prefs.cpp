// The preference file is read back from disk at every start, whatever state a crash or an editor
// left it in: parsing must never crash, and what it accepts must survive a save unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/PrefStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto map = Qent::PrefStore::Parse(text);
    if (!map) return 0;
    // Compared as text: a stored NaN never equals itself.
    const std::string saved = Qent::PrefStore::Serialize(*map);
    const auto again = Qent::PrefStore::Parse(saved);
    if (!again || Qent::PrefStore::Serialize(*again) != saved) std::abort();
    return 0;
}
