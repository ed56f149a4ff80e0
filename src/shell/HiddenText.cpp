/*
 * Turns enciphered byte blocks into text with a public-key power operation and decides which key
 * record to use. The record in use sits in one static slot, filled by SetKeyRecord or, on first
 * need, from the setting or the built-in constant. Decode takes exponent and modulus from that
 * record, works through the blocks in order and checks the joined result as a whole. A failure at
 * any step discards the text gathered so far and returns an empty string.
 */
#include "shell/HiddenText.h"

#include <algorithm>

#include "platform/core/BigInt.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "shell/QentConfig.h"

namespace QentGame {

namespace {

// Public half of the game's configuration key (exponent at 16..18, modulus at 20..147, both
// little-endian).
constexpr std::string_view kBuiltInKeyHex =
    "0602000000a40000525341310004000001000100dda525b64e15161b25f909d1"
    "d89829dbc54d9bb5075bfa7eae76617362012e2ec5ac796f3df8fa74cfa42098"
    "f3f4878868d8ae0a4dee411bdffb0ef4c347084246e7abd57c3f6b9771685801"
    "d7452be444ddbf831a5de49aed0b6f065db8e92123c7d5331217a7f9ce8063c5"
    "6cad70eb1e3c19e646439c1cf774fe88ddcda4c5";

// Empty means no record has been chosen yet. A function-local static is built on first use, so it
// does not depend on the initialisation order of other files.
std::optional<std::vector<uint8_t>>& OverrideSlot() {
    static std::optional<std::vector<uint8_t>> slot;
    return slot;
}

// Copies the half-open range from..to and reverses it, since the record stores numbers
// little-endian while the arithmetic here reads them big-endian. The caller must make sure the
// range lies inside the vector.
std::string ReversedBytes(const std::vector<uint8_t>& v, size_t from, size_t to) {
    std::string out(v.begin() + static_cast<std::ptrdiff_t>(from),
                    v.begin() + static_cast<std::ptrdiff_t>(to));
    std::reverse(out.begin(), out.end());
    return out;
}

std::string_view DropLeadingZeros(std::string_view s) {
    const auto first = s.find_first_not_of('\0');
    return first == std::string_view::npos ? std::string_view{} : s.substr(first);
}

// Big-endian byte strings compare as numbers once leading zeros are gone.
bool BelowModulus(std::string_view c, std::string_view n) {
    c = DropLeadingZeros(c);
    n = DropLeadingZeros(n);
    if (c.size() != n.size()) return c.size() < n.size();
    // The bytes are compared as unsigned; where char is signed, 0x80 would otherwise sort below
    // 0x7F.
    return std::lexicographical_compare(c.begin(), c.end(), n.begin(), n.end(),
                                        [](char a, char b) { return uint8_t(a) < uint8_t(b); });
}

}  // namespace

std::optional<std::vector<uint8_t>> HiddenText::FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::vector<uint8_t> out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = nibble(hex[i]);
        const int lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // For example "a4" gives 10 * 16 + 4 = 164.
        out.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return out;
}

const std::vector<uint8_t>& HiddenText::BuiltInKeyRecord() {
    static const std::vector<uint8_t> record = *FromHex(kBuiltInKeyHex);
    return record;
}

const std::vector<uint8_t>& HiddenText::KeyRecord() {
    auto& slot = OverrideSlot();
    if (!slot) {
        // The built-in record goes in first, so a missing or bad setting leaves a usable one. The
        // choice is then kept: a later change of the setting has no effect until ResetRunState
        // empties the slot.
        slot = BuiltInKeyRecord();
        if (auto hex = QentConfig::Current().Find("hiddenTextKey")) {
            auto bytes = FromHex(*hex);
            if (bytes && bytes->size() == kKeyRecordSize) {
                slot = std::move(*bytes);
            } else {
                Qent::LogWarning("Setting hiddenTextKey is not a " + std::to_string(kKeyRecordSize * 2) +
                                 "-digit hex key record; using the built-in key");
            }
        }
    }
    return *slot;
}

// Takes any size; Decode checks the length and gives empty text when it is wrong.
void HiddenText::SetKeyRecord(std::vector<uint8_t> record) {
    OverrideSlot() = std::move(record);
}

void HiddenText::ResetRunState() {
    OverrideSlot().reset();
}

std::string HiddenText::Decode(const std::vector<uint8_t>& bytes, bool strip) {
    return Decode(bytes, strip, KeyRecord());
}

std::string HiddenText::Decode(const std::vector<uint8_t>& bytes, bool strip,
                               const std::vector<uint8_t>& keyRecord) {
    if (keyRecord.size() != kKeyRecordSize) {
        Qent::LogWarning("Hidden text: the key record has " + std::to_string(keyRecord.size()) +
                         " bytes, not " + std::to_string(kKeyRecordSize));
        return {};
    }
    // The end offsets are exclusive, so the exponent is the three bytes 16 to 18.
    const std::string exponent = ReversedBytes(keyRecord, 16, 19);
    const std::string modulus = ReversedBytes(keyRecord, 20, kKeyRecordSize);
    std::string joined;
    for (size_t at = 0; at < bytes.size(); at += kBlockSize) {
        // The last block may be short: 300 bytes are read as 128, 128 and 44.
        const size_t len = std::min(kBlockSize, bytes.size() - at);
        const std::string block(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                bytes.begin() + static_cast<std::ptrdiff_t>(at + len));
        if (!BelowModulus(block, modulus)) {
            Qent::LogWarning("Hidden text: block " + std::to_string(at / kBlockSize) +
                             " is not below the modulus");
            return {};
        }
        const auto plain = Qent::ModPow(block, exponent, modulus);
        if (!plain) {
            Qent::LogWarning("Hidden text: the key record has a zero modulus");
            return {};
        }
        // The power result is a number, so zero bytes in front carry no text and would otherwise
        // end up between the joined pieces.
        joined += Qent::StripLeadingZeroBytes(*plain);
    }
    // Checked after joining, because a multi-byte character may be split across two blocks.
    if (!Qent::IsValidUtf8(joined)) {
        Qent::LogWarning("Hidden text: the deciphered bytes are not UTF-8 text");
        return {};
    }
    if (!strip) return joined;
    // Counts characters rather than bytes, so a multi-byte first or last character is removed
    // whole: "[é]" has 3 characters and leaves "é". Fewer than two characters leave nothing.
    const size_t count = Qent::Utf8Length(joined);
    return count < 2 ? std::string{} : Qent::Utf8Substr(joined, 1, count - 2);
}

}  // namespace QentGame
