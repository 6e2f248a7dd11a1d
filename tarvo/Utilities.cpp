#include "tarvo/Utilities.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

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
            ? std::to_chars(buffer, buffer + sizeof buffer, float(number), std::chars_format::fixed)
            : std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
    if (result.ec == std::errc()) {
        out.append(buffer, result.ptr);
    } else {
        // Only huge doubles overflow the buffer in fixed notation.
        const auto general = std::to_chars(buffer, buffer + sizeof buffer, number);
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
    for (char16_t& ch : out) {
        if (ch >= u'a' && ch <= u'z')
            ch = char16_t(ch - 32);
        else if (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7)
            ch = char16_t(ch - 32);  // à..þ, not ÷
        else if (ch >= 0xFF41 && ch <= 0xFF5A)
            ch = char16_t(ch - 32);  // ａ..ｚ
    }
    return out;
}

std::string Utilities::PathBelow(const Node& root, const Node* target) {
    if (!target) return {};
    if (target == &root) return ".";
    std::string path;
    for (const Node* n = target; n; n = n->Parent()) {
        if (n == &root) return path;
        path = path.empty() ? n->name : n->name + "/" + path;
    }
    return {};  // not below the root
}

Node* Utilities::NodeBelow(const Node& root, std::string_view path) {
    if (path.empty()) return nullptr;
    if (path == ".") return const_cast<Node*>(&root);
    return root.Find(path);
}

}  // namespace nadi
