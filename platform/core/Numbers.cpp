#include "platform/core/Numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace nadi {

namespace {
// Digits and decimal exponent of `v` (> 0) with `precision` significant digits.
void Digits(double v, int precision, std::string& digits, int& exponent) {
    char buf[64];
    // One digit stands before the point, hence precision - 1. 1400 at precision 2 prints
    // "1.4e+03", giving digits "14" and exponent 3.
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, v);
    // d.ddddde±XX
    digits.clear();
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits.push_back(*p);
    exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}
}  // namespace

std::string ShortestDecimal(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Digits needs a value above 0; negative zero also ends here, without a sign.
    if (value == 0) return "0";
    const bool negative = value < 0;
    const double v = std::fabs(double(value));
    std::string digits;
    int exponent = 0;
    // The fewest digits that still read back as the same float.
    for (int precision = 1; precision <= 7; ++precision) {
        Digits(v, precision, digits, exponent);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, v);
        // Compared as float, so 0.1f stops at one digit. If nothing matches sooner, the
        // seven-digit form is kept.
        if (float(std::strtod(buf, nullptr)) == float(v)) break;
    }
    std::string out = negative ? "-" : "";
    // 0.05 gives -1, so one zero follows "0."; 1400 gives 4 against two digits, so two zeros are
    // appended; 7.5 gives 1, so the point splits "75".
    const int intDigits = exponent + 1;
    if (intDigits <= 0) {
        out += "0.";
        out.append(size_t(-intDigits), '0');
        out += digits;
    } else if (size_t(intDigits) >= digits.size()) {
        out += digits;
        out.append(size_t(intDigits) - digits.size(), '0');
    } else {
        out += digits.substr(0, size_t(intDigits));
        out += ".";
        out += digits.substr(size_t(intDigits));
    }
    return out;
}

long RoundHalfToEven(float value) {
    const double r = std::nearbyint(double(value));  // the default mode rounds halves to even
    // Where long has 64 bits, its maximum rounds up to 2^63 as a double, which no longer fits; >=
    // catches that value before the cast.
    if (r >= double(std::numeric_limits<long>::max())) return std::numeric_limits<long>::max();
    if (r <= double(std::numeric_limits<long>::min())) return std::numeric_limits<long>::min();
    return long(r);
}

long CeilToLong(float value) {
    const double r = std::ceil(double(value));
    if (r >= double(std::numeric_limits<long>::max())) return std::numeric_limits<long>::max();
    if (r <= double(std::numeric_limits<long>::min())) return std::numeric_limits<long>::min();
    return long(r);
}

std::uint64_t BitsOf(double value) {
    static_assert(sizeof(std::uint64_t) == sizeof(double));
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

namespace portable {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWithNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++p, ++word) {
        if (p == last) return false;
        char c = *p;
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != *word) return false;
    }
    return true;
}

// Where the number from_chars would read ends: an optional minus, digits
// with at most one point, an exponent only when digits follow its sign; or
// inf, infinity, nan, nan(...). `first` when there is none.
const char* NumberEnd(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (StartsWithNoCase(p, last, "infinity")) return p + 8;
    if (StartsWithNoCase(p, last, "inf")) return p + 3;
    if (StartsWithNoCase(p, last, "nan")) {
        const char* q = p + 3;
        if (q != last && *q == '(') {
            const char* r = q + 1;
            while (r != last && (IsDigit(*r) || (*r >= 'a' && *r <= 'z') || (*r >= 'A' && *r <= 'Z') || *r == '_')) ++r;
            if (r != last && *r == ')') return r + 1;
        }
        return q;
    }
    const char* digitsStart = p;
    while (p != last && IsDigit(*p)) ++p;
    bool any = p != digitsStart;
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        while (p != last && IsDigit(*p)) ++p;
        any = any || p != fraction;
    }
    if (!any) return first;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        const char* exponentStart = q;
        while (q != last && IsDigit(*q)) ++q;
        if (q != exponentStart) p = q;
    }
    return p;
}

template <class T>
std::from_chars_result Read(const char* first, const char* last, T& value) {
    const char* end = NumberEnd(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    const std::string text(first, end);
    errno = 0;
    char* stop = nullptr;
    const T parsed = std::is_same_v<T, float> ? T(std::strtof(text.c_str(), &stop)) : T(std::strtod(text.c_str(), &stop));
    if (stop != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
    // strtod reports a tiny result too; from_chars only one it could not hold at all.
    if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

template <class T>
T ReadBack(const char* text) {
    if constexpr (std::is_same_v<T, float>) return std::strtof(text, nullptr);
    else return std::strtod(text, nullptr);
}

// The digits one unit of the last place above or below `digits` (no point,
// first digit not 0), keeping their count; the exponent moves when they
// roll over (999 up is 100 one place higher, 100 down is 999 one lower).
void NextDigits(std::string& digits, int& exponent, bool up) {
    std::size_t i = digits.size();
    while (i-- > 0) {
        if (up ? digits[i] != '9' : digits[i] != '0') {
            digits[i] = char(digits[i] + (up ? 1 : -1));
            break;
        }
        digits[i] = up ? '0' : '9';
    }
    if (up && i == std::size_t(-1)) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exponent;
    } else if (!up && digits[0] == '0') {
        digits.erase(digits.begin());
        digits.push_back('9');
        --exponent;
    }
}

std::string Scientific(const std::string& digits, int exponent) {
    std::string text(1, digits[0]);
    if (digits.size() > 1) text += "." + digits.substr(1);
    return text + "e" + std::to_string(exponent);
}

// The fewest significant digits that read back as `v` (> 0, finite), the
// nearest to it of that many, and the decimal exponent of the first of them.
template <class T>
void ShortestDigits(T v, std::string& digits, int& exponent) {
    constexpr int kMost = std::numeric_limits<T>::max_digits10;
    char buf[64];
    for (int precision = 1; precision <= kMost; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, double(v));
        digits.clear();
        const char* p = buf;
        for (; *p && *p != 'e'; ++p)
            if (IsDigit(*p)) digits.push_back(*p);
        exponent = *p == 'e' ? std::atoi(p + 1) : 0;
        const T back = ReadBack<T>(buf);
        if (back == v || precision == kMost) break;
        // Next to a power of two the gap below is half the gap above, and
        // the nearest digits may fall outside it while the ones beyond v on
        // the other side still read back.
        std::string other = digits;
        int otherExponent = exponent;
        NextDigits(other, otherExponent, back < v);
        if (ReadBack<T>(Scientific(other, otherExponent).c_str()) == v) {
            digits = other;
            exponent = otherExponent;
            break;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (std::size_t(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

std::string Special(double v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    return v < 0 ? "-inf" : "inf";
}

std::string FixedText(double v, const std::string& digits, int exponent) {
    const bool negative = std::signbit(v);
    std::string out = negative ? "-" : "";
    const int intDigits = exponent + 1;
    if (intDigits > int(digits.size())) {
        // A whole number whose shortest digits end before its units: fixed
        // notation writes every digit of its integral part, as printf's %.0f.
        char exact[400];
        std::snprintf(exact, sizeof exact, "%.0f", v);
        return exact;
    }
    if (intDigits <= 0) {
        out += "0.";
        out.append(std::size_t(-intDigits), '0');
        out += digits;
    } else if (std::size_t(intDigits) >= digits.size()) {
        out += digits;
        out.append(std::size_t(intDigits) - digits.size(), '0');
    } else {
        out.append(digits, 0, std::size_t(intDigits));
        out += '.';
        out.append(digits, std::size_t(intDigits));
    }
    return out;
}

std::string ScientificText(bool negative, const std::string& digits, int exponent) {
    std::string out = negative ? "-" : "";
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out.append(digits, 1);
    }
    char e[16];
    std::snprintf(e, sizeof e, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    return out + e;
}

template <class T>
std::to_chars_result Fixed(char* first, char* last, T v) {
    if (!std::isfinite(v)) return Put(first, last, Special(double(v)));
    if (v == 0) return Put(first, last, std::signbit(v) ? "-0" : "0");
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(v), digits, exponent);
    return Put(first, last, FixedText(double(v), digits, exponent));
}
}  // namespace

std::from_chars_result ReadNumber(const char* first, const char* last, double& value) { return Read(first, last, value); }
std::from_chars_result ReadNumber(const char* first, const char* last, float& value) { return Read(first, last, value); }
std::to_chars_result WriteFixed(char* first, char* last, double value) { return Fixed(first, last, value); }
std::to_chars_result WriteFixed(char* first, char* last, float value) { return Fixed(first, last, value); }

std::to_chars_result WriteShortest(char* first, char* last, double v) {
    if (!std::isfinite(v)) return Put(first, last, Special(v));
    if (v == 0) return Put(first, last, std::signbit(v) ? "-0" : "0");
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(v), digits, exponent);
    const std::string fixed = FixedText(double(v), digits, exponent);
    const std::string scientific = ScientificText(std::signbit(v), digits, exponent);
    return Put(first, last, fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace portable

// libstdc++ and newer libc++ announce their floating-point conversions with
// this macro; without it only the integer ones can be counted on.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
std::from_chars_result ReadNumber(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result ReadNumber(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::to_chars_result WriteFixed(char* first, char* last, double value) {
    return std::to_chars(first, last, value, std::chars_format::fixed);
}
std::to_chars_result WriteFixed(char* first, char* last, float value) {
    return std::to_chars(first, last, value, std::chars_format::fixed);
}
std::to_chars_result WriteShortest(char* first, char* last, double value) { return std::to_chars(first, last, value); }
#else
std::from_chars_result ReadNumber(const char* first, const char* last, double& value) {
    return portable::ReadNumber(first, last, value);
}
std::from_chars_result ReadNumber(const char* first, const char* last, float& value) {
    return portable::ReadNumber(first, last, value);
}
std::to_chars_result WriteFixed(char* first, char* last, double value) { return portable::WriteFixed(first, last, value); }
std::to_chars_result WriteFixed(char* first, char* last, float value) { return portable::WriteFixed(first, last, value); }
std::to_chars_result WriteShortest(char* first, char* last, double value) {
    return portable::WriteShortest(first, last, value);
}
#endif

}  // namespace nadi
