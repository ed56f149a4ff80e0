// Format strings come from the translation table and numbers and names from other devices:
// formatting, parsing and UTF-8 handling must survive any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/Format.h"
#include "platform/core/Utf8.h"

// Runs each input as text through the formatter, the number parsers and the UTF-8 functions, and
// aborts when results that must agree do not.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::string formatted = Qent::Format(text, 3, -7.25f, 0.1, "name", true, 123456789012LL);
    (void)formatted;

    int i = 0;
    float f = 0;
    double d = 0;
    // Compares the parsed value, not the input text, so an accepted but unusual spelling does not
    // abort.
    if (Qent::ParseInt(text, i) && Qent::ToString(i) != std::to_string(i)) std::abort();
    if (Qent::ParseFloat(text, f)) (void)Qent::FormatGeneral(f);
    (void)Qent::ParseDouble(text, d);

    const auto decoded = Qent::DecodeUtf8(text);
    if (decoded.has_value() != Qent::IsValidUtf8(text)) std::abort();
    // Encoding must restore the exact bytes, so a decoder that took an overlong form would abort
    // here.
    if (decoded && Qent::EncodeUtf8(*decoded) != text) std::abort();
    const size_t length = Qent::Utf8Length(text);
    if (length > size) std::abort();
    // A size of 12 passes 5 and 2; cutting valid text must never split a character.
    const std::string part = Qent::Utf8Substr(text, size % 7, size % 5);
    if (decoded && !Qent::IsValidUtf8(part)) std::abort();
    const std::string upper = Qent::ToUpperInvariant(text);
    if (decoded && !Qent::IsValidUtf8(upper)) std::abort();
    (void)Qent::ToLowerInvariant(text);
    return 0;
}
