/*
 * Writes floats as plain decimals and rounds them to long. ShortestDecimal has Digits split the
 * value into significant digits and a decimal exponent, raising the precision until the text reads
 * back as the same float, then places the point itself. The rounding functions clamp to the range
 * of long before they cast.
 */
#include "platform/core/Numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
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

}  // namespace nadi
