// The preference file is read back from disk at every start, whatever state a crash or an editor
// left it in: parsing must never crash, and what it accepts must survive a save unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/PrefStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const auto map = Qent::PrefStore::Parse(text, &problems);
    // What was kept must survive a save unchanged and read back without a problem.
    const std::string saved = Qent::PrefStore::Serialize(map);
    std::vector<std::string> again;
    if (Qent::PrefStore::Serialize(Qent::PrefStore::Parse(saved, &again)) != saved || !again.empty()) std::abort();
    return 0;
}
