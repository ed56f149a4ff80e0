#pragma once
// Text formatting that reads the same on every device: "." is the decimal point whatever the
// process locale, and the format strings are the numbered-placeholder kind the game's texts use:
//   "{0}" "{1:D2}" "{0:F5}" "{0:00.00}" "{0,-8}" "{{" "}}"
// Standard specifiers: D X x (whole numbers only), F N E G P R (any number), with an optional
// precision of up to two digits. Anything else made of 0 # . , % ; E+0 \ and quotes is a custom
// pattern ("00.00", "#,##0.#", "0.0;(0.0);zero"). Halves round away from zero.
// Nothing here throws on bad input.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Qent {

class FormatArg {
public:
    enum class Kind { Int, UInt, Float, Double, Bool, Text };

    FormatArg(int v) : kind_(Kind::Int), i_(v) {}
    FormatArg(long v) : kind_(Kind::Int), i_(v) {}
    FormatArg(long long v) : kind_(Kind::Int), i_(v) {}
    FormatArg(unsigned v) : kind_(Kind::Int), i_(v) {}
    FormatArg(unsigned long v) : kind_(Kind::UInt), u_(v) {}
    FormatArg(unsigned long long v) : kind_(Kind::UInt), u_(v) {}
    FormatArg(float v) : kind_(Kind::Float), d_(v) {}
    FormatArg(double v) : kind_(Kind::Double), d_(v) {}
    FormatArg(bool v) : kind_(Kind::Bool), i_(v ? 1 : 0) {}
    FormatArg(char c) : kind_(Kind::Text), s_(&chars_[0], 1), chars_{c} {}
    FormatArg(const char* s) : kind_(Kind::Text), s_(s ? s : "") {}
    FormatArg(std::string_view s) : kind_(Kind::Text), s_(s) {}
    FormatArg(const std::string& s) : kind_(Kind::Text), s_(s) {}
    FormatArg(const FormatArg& o)
        : kind_(o.kind_), i_(o.i_), u_(o.u_), d_(o.d_), s_(o.s_), chars_{o.chars_[0]} {
        if (o.s_.data() == &o.chars_[0]) s_ = std::string_view(&chars_[0], 1);
    }
    FormatArg& operator=(const FormatArg&) = delete;

    Kind kind() const { return kind_; }
    int64_t intValue() const { return i_; }
    uint64_t uintValue() const { return u_; }
    double realValue() const { return d_; }
    std::string_view text() const { return s_; }

private:
    Kind kind_;
    int64_t i_ = 0;
    uint64_t u_ = 0;
    double d_ = 0;
    std::string_view s_;
    char chars_[1] = {0};
};

// Fills the placeholders. False (and `out` untouched) for a malformed format string, an index
// without an argument or a specifier the argument cannot take ("D2" of a real).
bool TryFormat(std::string_view fmt, std::span<const FormatArg> args, std::string& out);

// Same, but on any error it returns the format text unchanged, so a bad translation shows up as
// visible text rather than an empty label or a crash.
std::string FormatList(std::string_view fmt, std::span<const FormatArg> args);

template <class... A>
std::string Format(std::string_view fmt, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatList(fmt, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatList(fmt, std::span<const FormatArg>(list, sizeof...(A)));
    }
}

// One value with one specifier, as in "{0:spec}". False when the specifier does not apply.
bool TryFormatValue(const FormatArg& value, std::string_view spec, std::string& out);

// Shortest general form with up to 7 significant digits: 0.05f -> "0.05", 1e-05f -> "1E-05",
// 100 -> "100", 3.5 -> "3.5", 1e7 -> "1E+07". NaN and infinities read "NaN", "Infinity", "-Infinity".
std::string FormatGeneral(float v);
// The same with up to 15 significant digits.
std::string FormatGeneral(double v);
// Exactly `decimals` digits after the point (0..99), e.g. FormatFixed(3.5, 5) == "3.50000".
std::string FormatFixed(double v, int decimals);

std::string ToString(int v);
std::string ToString(long v);
std::string ToString(long long v);
std::string ToString(float v);   // FormatGeneral
std::string ToString(double v);  // FormatGeneral

// Whole text must be the number: optional surrounding spaces, optional sign, digits. No throw,
// false on anything else or on overflow; `out` is only written on success.
bool ParseInt(std::string_view text, int& out);
bool ParseInt64(std::string_view text, int64_t& out);
// Decimal point ".", optional exponent, or "NaN" / "Infinity" / "-Infinity". Values too large for
// the type are refused; values too small become zero.
bool ParseFloat(std::string_view text, float& out);
bool ParseDouble(std::string_view text, double& out);

}  // namespace Qent
