/*
 * Converts between JSON text and the JsonValue tree, with the nlohmann library kept inside the two
 * recursive helpers and their callers. Reading measures bracket depth first, then lets the library
 * parse, then copies its tree into JsonValue nodes. Writing goes the other way, through a
 * temporary library tree. Library exceptions stop at Parse and Dump, so callers see an empty
 * optional or a fallback string instead. The remaining methods work on the node itself, and its
 * kind decides which of the value fields counts.
 */
#include "platform/json/Json.h"

#include <cmath>
#include <exception>

#include <nlohmann/json.hpp>

namespace nadi {

namespace {

using Ordered = nlohmann::ordered_json;

// Deepest bracket nesting outside strings; the library would take any depth,
// but the conversions below recurse.
int NestingDepth(std::string_view text) {
    // Both bracket kinds share one counter, since mismatched pairs are left for the parser to
    // reject. For [{"a":"[["}] the result is 2, because the brackets in the string are skipped.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        if (inString) {
            // The character after a backslash is consumed here, so an escaped quote does not end
            // the string.
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
            continue;
        }
        if (ch == '"')
            inString = true;
        else if (ch == '[' || ch == '{')
            deepest = std::max(deepest, ++depth);
        else if (ch == ']' || ch == '}')
            --depth;
    }
    return deepest;
}

// Recurses once per nesting level, which is why Parse checks the depth before calling it.
JsonValue FromLibrary(const Ordered& value) {
    switch (value.type()) {
        case Ordered::value_t::boolean:
            return JsonValue(value.get<bool>());
        case Ordered::value_t::number_integer:
            return JsonValue(value.get<std::int64_t>());
        // The library stores non-negative literals as unsigned, so a plain 5 arrives here too.
        // Values up to 2^63-1 stay exact integers; 2^63 and above become doubles and may lose low
        // digits.
        case Ordered::value_t::number_unsigned: {
            const std::uint64_t u = value.get<std::uint64_t>();
            if (u <= std::uint64_t(INT64_MAX)) return JsonValue(std::int64_t(u));
            return JsonValue(double(u));
        }
        case Ordered::value_t::number_float:
            return JsonValue(value.get<double>());
        case Ordered::value_t::string:
            return JsonValue(value.get<std::string>());
        case Ordered::value_t::array: {
            JsonValue::Array items;
            items.reserve(value.size());
            for (const Ordered& item : value) items.push_back(FromLibrary(item));
            return JsonValue(std::move(items));
        }
        case Ordered::value_t::object: {
            JsonValue::Object members;
            members.reserve(value.size());
            for (auto it = value.begin(); it != value.end(); ++it)
                members.emplace_back(it.key(), FromLibrary(it.value()));
            return JsonValue(std::move(members));
        }
        // Covers null, along with the library's kinds that have no counterpart in JsonValue.
        default:
            return JsonValue();
    }
}

Ordered ToLibrary(const JsonValue& value) {
    switch (value.GetKind()) {
        case JsonValue::Kind::Null:
            return nullptr;
        case JsonValue::Kind::Bool:
            return value.AsBool();
        case JsonValue::Kind::Number:
            if (!std::isfinite(value.AsDouble())) return nullptr;  // JSON has no NaN or infinity
            // The form is checked as well as the value, so a double 2.0 is written as 2.0 and
            // reads back as a Double, not as an Integer.
            if (auto whole = value.AsInteger(); whole && value.Form() == JsonValue::NumberForm::Integer)
                return *whole;
            return value.AsDouble();
        case JsonValue::Kind::String:
            return value.AsString();
        case JsonValue::Kind::Array: {
            Ordered out = Ordered::array();
            for (const JsonValue& item : value.Items()) out.push_back(ToLibrary(item));
            return out;
        }
        case JsonValue::Kind::Object: {
            Ordered out = Ordered::object();
            // Assignment by key folds repeated keys into one member: it keeps the first one's
            // place and takes the last one's value.
            for (const auto& [key, member] : value.Members()) out[key] = ToLibrary(member);
            return out;
        }
    }
    return nullptr;
}

}  // namespace

std::optional<JsonValue> JsonValue::Parse(std::string_view text, std::string* error, int maxDepth) {
    const auto fail = [&](std::string message) -> std::optional<JsonValue> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    // Must come before the parse, because both the copy into JsonValue and its recursion happen
    // after it. With maxDepth 1, [1] passes and [[1]] is refused.
    if (NestingDepth(text) > maxDepth)
        return fail("nested deeper than " + std::to_string(maxDepth) + " levels");
    try {
        return FromLibrary(Ordered::parse(text.begin(), text.end()));
    } catch (const std::exception& e) {
        return fail(e.what());
    } catch (...) {
        return fail("unknown error");
    }
}

std::string JsonValue::Dump() const {
    try {
        // The -1 asks for no line breaks or indentation, and false leaves non-ASCII characters as
        // UTF-8. The replace handler matters because the default one throws on broken UTF-8.
        return ToLibrary(*this).dump(-1, ' ', false, Ordered::error_handler_t::replace);
    } catch (...) {
        return "null";  // only when memory runs out
    }
}

std::optional<std::int64_t> JsonValue::AsInteger() const {
    if (kind != Kind::Number) return std::nullopt;
    // Returned from the integer field, since the double copy is exact only up to 2^53 in size.
    if (form == NumberForm::Integer) return integer;
    // 2^63 is exactly representable; anything at or past it is not an int64.
    if (!std::isfinite(number) || std::trunc(number) != number || number < -9223372036854775808.0 ||
        number >= 9223372036854775808.0)
        return std::nullopt;
    // The range test above has to come first: converting an out-of-range double to an integer is
    // undefined. So 3.0 gives 3, while 3.5 and 1e19 give nothing.
    return std::int64_t(number);
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    if (kind != Kind::Object) return nullptr;
    for (const auto& [name, value] : members)
        if (name == key) return &value;
    return nullptr;
}

// Does not look for an existing key, so a second member of the same name is stored but Find keeps
// returning the first. The returned reference lasts only until the member list next grows.
JsonValue& JsonValue::Add(std::string key, JsonValue value) {
    // Replaces the whole value, so a former string, number or array is lost.
    if (kind != Kind::Object) *this = JsonValue(Object{});
    members.emplace_back(std::move(key), std::move(value));
    return members.back().second;
}

JsonValue& JsonValue::Append(JsonValue value) {
    if (kind != Kind::Array) *this = JsonValue(Array{});
    items.push_back(std::move(value));
    return items.back();
}

// Arrays and objects compare element by element in order, so the same members in another order are
// unequal.
bool operator==(const JsonValue& a, const JsonValue& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case JsonValue::Kind::Null:
            return true;
        case JsonValue::Kind::Bool:
            return a.boolean == b.boolean;
        case JsonValue::Kind::Number:
            // Two integers compare exactly, as 2^53 and 2^53+1 would look equal as doubles. In
            // mixed forms the doubles decide, which makes integer 1 equal to 1.0.
            if (a.form == JsonValue::NumberForm::Integer && b.form == JsonValue::NumberForm::Integer)
                return a.integer == b.integer;
            return a.number == b.number;
        case JsonValue::Kind::String:
            return a.text == b.text;
        case JsonValue::Kind::Array:
            return a.items == b.items;
        case JsonValue::Kind::Object:
            return a.members == b.members;
    }
    return false;
}

}  // namespace nadi
