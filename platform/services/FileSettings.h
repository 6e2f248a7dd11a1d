#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/services/ISettings.h"

namespace nadi {

class IStorage;

// Settings kept in a small text file in the data folder: one "value<TAB>key"
// line per float, "=key<TAB>text" for text settings. Every change is written
// at once, atomically, so progress survives a crash or a pulled plug. A file
// that cannot be read gives the defaults and a warning, and is moved aside.
class FileSettings final : public ISettings {
public:
    FileSettings(std::shared_ptr<IStorage> storage, std::string fileName = "settings.txt");

    float GetFloat(std::string_view key, float defaultValue = 0) const override;
    std::optional<float> Find(std::string_view key) const override;
    void SetFloat(std::string_view key, float value) override;
    void DeleteKey(std::string_view key) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value);

    static std::string Escape(std::string_view s);
    static bool Unescape(std::string_view s, std::string& out);

private:
    void Load();
    void Save();
    std::shared_ptr<IStorage> storage;
    std::string fileName;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, std::string, std::less<>> strings;
};

}  // namespace nadi
