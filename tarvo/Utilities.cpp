#include "tarvo/Utilities.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Numbers.h"

namespace nadi {

namespace {

void AppendEscaped(std::string& out, std::string_view text) {
    for (char ch : text) {
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(ch) < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", unsigned(static_cast<unsigned char>(ch)));
                    out += buffer;
                } else {
                    out.push_back(ch);
                }
        }
    }
}

void AppendNumber(std::string& out, const JsonValue& value) {
    const double number = value.AsDouble();
    // JSON has no NaN or infinity; a broken number must not break the file.
    if (!std::isfinite(number)) {
        out += "0";
        return;
    }
    if (value.Form() == JsonValue::NumberForm::Integer) {
        out += std::to_string(*value.AsInteger());
        return;
    }
    char buffer[64];
    // Fixed notation, shortest digits that read back to the same value.
    const auto result =
        value.Form() == JsonValue::NumberForm::Single
            ? WriteFixed(buffer, buffer + sizeof buffer, float(number))
            : WriteFixed(buffer, buffer + sizeof buffer, number);
    if (result.ec == std::errc()) {
        out.append(buffer, result.ptr);
    } else {
        // Only huge doubles overflow the buffer in fixed notation.
        const auto general = WriteShortest(buffer, buffer + sizeof buffer, number);
        out.append(buffer, general.ptr);
    }
}

void Write(std::string& out, const JsonValue& value) {
    switch (value.GetKind()) {
        case JsonValue::Kind::Object: {
            out.push_back('{');
            bool first = true;
            for (const auto& [key, member] : value.Members()) {
                if (!first) out.push_back(',');
                first = false;
                out.push_back('"');
                AppendEscaped(out, key);
                out += "\":";
                Write(out, member);
            }
            out.push_back('}');
            break;
        }
        case JsonValue::Kind::Array: {
            out.push_back('[');
            bool first = true;
            for (const JsonValue& item : value.Items()) {
                if (!first) out.push_back(',');
                first = false;
                Write(out, item);
            }
            out.push_back(']');
            break;
        }
        case JsonValue::Kind::String:
            out.push_back('"');
            AppendEscaped(out, value.AsString());
            out.push_back('"');
            break;
        case JsonValue::Kind::Bool:
            out += value.AsBool() ? "true" : "false";
            break;
        case JsonValue::Kind::Number:
            AppendNumber(out, value);
            break;
        case JsonValue::Kind::Null:
            out += "null";
            break;
    }
}

// The simple (one unit to one unit) upper case of the letters a word list is
// likely to hold: Latin with its accents, Greek, Cyrillic and full-width
// Latin. Letters without a single-unit capital (such as the sharp s) stay.
char16_t UpperOf(char16_t ch) {
    if (ch < 0x80) return ch >= u'a' && ch <= u'z' ? char16_t(ch - 32) : ch;
    if (ch == 0xB5) return 0x39C;                                       // micro sign
    if (ch >= 0xE0 && ch <= 0xFE) return ch == 0xF7 ? ch : char16_t(ch - 32);  // à..þ, not ÷
    if (ch == 0xFF) return 0x178;                                       // ÿ
    if (ch >= 0x100 && ch <= 0x17F) {
        if (ch == 0x131) return u'I';  // dotless i
        if (ch == 0x17F) return u'S';  // long s
        // Capitals and small letters alternate, the capital first; the run
        // from Ĺ to ň and from Ź to ž starts one later.
        const bool oddRun = (ch >= 0x139 && ch <= 0x148) || (ch >= 0x179 && ch <= 0x17E);
        if (ch == 0x138 || ch == 0x149) return ch;  // kra and ŉ have no capital
        const bool small = oddRun ? (ch % 2 == 0) : (ch % 2 == 1);
        return small ? char16_t(ch - 1) : ch;
    }
    if (ch >= 0x3B1 && ch <= 0x3CB) return ch == 0x3C2 ? char16_t(0x3A3) : char16_t(ch - 32);  // α..ϋ, final ς
    if (ch == 0x3AC) return 0x386;                                      // ά
    if (ch >= 0x3AD && ch <= 0x3AF) return char16_t(ch - 37);           // έ ή ί
    if (ch == 0x3CC) return 0x38C;                                      // ό
    if (ch == 0x3CD || ch == 0x3CE) return char16_t(ch - 63);           // ύ ώ
    if (ch >= 0x430 && ch <= 0x44F) return char16_t(ch - 32);           // а..я
    if (ch >= 0x450 && ch <= 0x45F) return char16_t(ch - 80);           // ѐ..џ
    if (ch >= 0xFF41 && ch <= 0xFF5A) return char16_t(ch - 32);         // ａ..ｚ
    return ch;
}

}  // namespace

double Utilities::SystemTimeInMilliseconds() {
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

double Utilities::SystemTimeInMilliseconds(const IClock& clock) {
    return clock.NowSeconds() * 1000.0;
}

float Utilities::WorldWidth(const Engine& engine) {
    return engine.ReferenceSize().x;
}

std::string Utilities::ConvertToJsonString(const JsonValue& data, bool addQuoteEscapes) {
    std::string out;
    Write(out, data);
    if (!addQuoteEscapes) return out;
    std::string nested;
    nested.reserve(out.size() + out.size() / 4);
    AppendEscaped(nested, out);
    return nested;
}

std::u16string Utilities::ToUpper(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& ch : out) ch = UpperOf(ch);
    return out;
}

}  // namespace nadi
