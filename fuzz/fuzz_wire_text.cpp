// Numbers, reals and the salt file: strict readers that never throw, and formats that read back.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include "net/protocol/MessageSalt.h"
#include "net/protocol/PeerAddress.h"
#include "net/protocol/WireText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace QentGame;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto v = WireText::ParseWhole(bytes, std::numeric_limits<int64_t>::min(),
                                            std::numeric_limits<int64_t>::max())) {
        if (std::to_string(*v) != bytes) std::abort();
    }
    if (const auto f = WireText::ParseReal(bytes)) {
        // Seven digits of a value near the float limits may round past them; the game never sends such
        // values.
        const float magnitude = std::fabs(*f);
        if (*f == 0 || (magnitude > 1e-30f && magnitude < 1e38f)) {
            if (!WireText::ParseReal(WireText::FormatGeneral(*f))) std::abort();
        }
    }
    if (const auto ip = PeerAddress::ParseIpv4(bytes)) {
        if (PeerAddress{*ip, 1}.Dotted() != bytes) std::abort();
    }
    if (const auto salt = MessageSalt::FromText(bytes)) {
        if (salt->empty()) std::abort();
    }
    if (size >= 4) {
        float f;
        std::memcpy(&f, data, sizeof f);
        (void)WireText::FormatGeneral(f);
        (void)WireText::FormatF5(f);
    }
    return 0;
}
