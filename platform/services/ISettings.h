#pragma once
// The persistent key-value store. The game keeps only floats in it.
#include <optional>
#include <string>
#include <string_view>

namespace nadi {

class ISettings {
public:
    virtual ~ISettings() = default;
    virtual float GetFloat(std::string_view key, float defaultValue = 0) const = 0;
    virtual std::optional<float> Find(std::string_view key) const = 0;
    virtual bool HasKey(std::string_view key) const { return Find(key).has_value(); }
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // A save point (a scene change, the exit): a change that could not be
    // written when it was made is written now.
    virtual void Flush() {}
    // Text-valued configuration (ad unit identifiers, the store address). Not
    // written by the game; read with a default so the program runs unconfigured.
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const {
        (void)key;
        return std::string(defaultValue);
    }
};

}  // namespace nadi
