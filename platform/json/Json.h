#pragma once
// A JSON value (null, bool, number, string, array, object) that game code can
// build, read and print without seeing the library behind it. Objects keep
// their members in insertion order, as they were read or added.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nadi {

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };
    // How a number was made, so that a writer can print a float the way a
    // float prints (1.1, not 1.100000023841858). Reading gives Integer for
    // integral literals and Double otherwise.
    enum class NumberForm { Integer, Single, Double };
    using Array = std::vector<JsonValue>;
    using Member = std::pair<std::string, JsonValue>;
    using Object = std::vector<Member>;

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : kind(Kind::Bool), boolean(value) {}
    JsonValue(int value) : JsonValue(std::int64_t(value)) {}
    JsonValue(std::int64_t value)
        : kind(Kind::Number), form(NumberForm::Integer), number(double(value)), integer(value) {}
    JsonValue(float value) : kind(Kind::Number), form(NumberForm::Single), number(double(value)) {}
    JsonValue(double value) : kind(Kind::Number), form(NumberForm::Double), number(value) {}
    JsonValue(std::string value) : kind(Kind::String), text(std::move(value)) {}
    JsonValue(std::string_view value) : kind(Kind::String), text(value) {}
    JsonValue(const char* value) : kind(Kind::String), text(value) {}
    JsonValue(Array value) : kind(Kind::Array), items(std::move(value)) {}
    JsonValue(Object value) : kind(Kind::Object), members(std::move(value)) {}

    // Reads a whole document. Never throws: on any problem it returns nothing
    // and, when asked, says what was wrong. Nesting deeper than `maxDepth` is
    // refused rather than risking the stack.
    static std::optional<JsonValue> Parse(std::string_view text, std::string* error = nullptr,
                                          int maxDepth = 256);
    // Compact standard JSON (UTF-8; broken UTF-8 in strings becomes U+FFFD).
    std::string Dump() const;

    Kind GetKind() const { return kind; }
    bool IsNull() const { return kind == Kind::Null; }
    bool IsBool() const { return kind == Kind::Bool; }
    bool IsNumber() const { return kind == Kind::Number; }
    bool IsString() const { return kind == Kind::String; }
    bool IsArray() const { return kind == Kind::Array; }
    bool IsObject() const { return kind == Kind::Object; }

    bool AsBool() const { return boolean; }
    double AsDouble() const { return number; }
    NumberForm Form() const { return form; }
    // The number as a whole 64-bit integer, when it is one.
    std::optional<std::int64_t> AsInteger() const;
    const std::string& AsString() const { return text; }
    const Array& Items() const { return items; }
    Array& Items() { return items; }
    const Object& Members() const { return members; }
    Object& Members() { return members; }

    // The first member with this key, or null (also for non-objects).
    const JsonValue* Find(std::string_view key) const;
    // Appends a member (objects) or an element (arrays); anything else turns
    // into an object or array first.
    JsonValue& Add(std::string key, JsonValue value);
    JsonValue& Append(JsonValue value);

    friend bool operator==(const JsonValue&, const JsonValue&);

private:
    Kind kind = Kind::Null;
    NumberForm form = NumberForm::Integer;
    bool boolean = false;
    double number = 0;
    std::int64_t integer = 0;
    std::string text;
    Array items;
    Object members;
};

}  // namespace nadi
