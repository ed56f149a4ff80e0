#pragma once
// Decoder for the few configuration names the game keeps enciphered. Each 128-byte block is a number
// raised to the public exponent modulo the public modulus of one 148-byte key record; only the public
// half of the key ever ships.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QentGame {

class HiddenText {
public:
    static constexpr size_t kKeyRecordSize = 148;
    static constexpr size_t kBlockSize = 128;

    // Deciphers `bytes` block by block with the current key record and joins the UTF-8 texts; with
    // `strip` the first and last character go. Bad input (a block not below the modulus, text that is
    // not UTF-8, a bad key record) gives empty text and a warning.
    static std::string Decode(const std::vector<uint8_t>& bytes, bool strip);
    static std::string Decode(const std::vector<uint8_t>& bytes, bool strip,
                              const std::vector<uint8_t>& keyRecord);

    // The key record in use: the setting "hiddenTextKey" (296 hex digits) when it is valid, else the
    // built-in one.
    static const std::vector<uint8_t>& KeyRecord();
    static const std::vector<uint8_t>& BuiltInKeyRecord();
    static void SetKeyRecord(std::vector<uint8_t> record);
    static void ResetRunState();  // drops the record SetKeyRecord gave

    // Hex digits (either case) to bytes; nothing for odd lengths or other characters.
    static std::optional<std::vector<uint8_t>> FromHex(std::string_view hex);
};

}  // namespace QentGame
