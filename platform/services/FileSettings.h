#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/ISettings.h"

namespace nadi {

class IStorage;

// Settings kept in a small text file in the data folder: one "value<TAB>key"
// line per float, "=key<TAB>text" for text settings. Every change is written
// at once, atomically, so progress survives a crash or a pulled plug. A write
// that fails (a full disk) stays due: it is tried again at the next change,
// even one to the value already held, at every save point and at the exit.
//
// The file may have been edited by hand or by another tool: Windows line
// endings and a UTF-8 byte-order mark are accepted, and a line that cannot be
// read is logged and skipped while every other line is kept. Whenever anything
// was dropped, the original file is first moved aside, so nothing in it is
// lost. A file over `kMaxFileBytes` is not read at all (defaults, a warning,
// the file moved aside), and at most `kMaxKeys` settings are kept, so that a
// runaway file can neither exhaust memory nor make every save slow. A file
// with more keys than that (so not written by the game) is cut down to
// `kMaxKeysRead`, leaving room for the game's own scores.
class FileSettings final : public ISettings {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;
    static constexpr size_t kMaxKeys = 4096;
    static constexpr size_t kRoomForTheGame = 256;
    static constexpr size_t kMaxKeysRead = kMaxKeys - kRoomForTheGame;

    FileSettings(std::shared_ptr<IStorage> storage, std::string fileName = "settings.txt");
    // A change that could not be written (a full disk) is tried once more.
    ~FileSettings() override;
    FileSettings(const FileSettings&) = delete;
    FileSettings& operator=(const FileSettings&) = delete;

    float GetFloat(std::string_view key, float defaultValue = 0) const override;
    std::optional<float> Find(std::string_view key) const override;
    void SetFloat(std::string_view key, float value) override;
    void DeleteKey(std::string_view key) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value);
    void Flush() override;
    // A change made but not yet on disk: the last write failed.
    bool Due() const { return due; }

    static std::string Escape(std::string_view s);
    static bool Unescape(std::string_view s, std::string& out);

private:
    void Load();
    enum class LineResult { Read, Unreadable, NoRoom };
    LineResult ReadLine(std::string_view line);
    size_t KeyCount() const { return floats.size() + strings.size(); }
    bool HasRoomFor(std::string_view key, bool isText) const;
    void KeepAside(const std::string& why);
    void Save();
    std::shared_ptr<IStorage> storage;
    std::string fileName;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, std::string, std::less<>> strings;
    std::vector<std::pair<bool, std::string>> readOrder;  // while loading: text?, key
    bool due = false;
};

}  // namespace nadi
