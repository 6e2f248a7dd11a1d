#pragma once
// The app's persistent data folder: whole-file text reads and atomic writes.
// Names are plain file names inside the folder; anything that would leave it
// ("..", "/", absolute paths) is refused.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nadi {

// Why writing into the data folder last failed, in the terms a notice to the
// player needs.
enum class WriteProblem {
    None,         // the last write worked, or nothing has been written yet
    DiskFull,     // no room left on the disk (or in the user's quota)
    NotWritable,  // the folder is read-only, not ours, or not a folder at all
    Other,
};

class IStorage {
public:
    virtual ~IStorage() = default;
    // No file the game keeps in its data folder comes near this; a larger one
    // (or one that is not a plain file) is not read whole by ReadText, which
    // gives nothing and logs why. Each reader may bound its file more tightly.
    static constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

    virtual std::string DataFolder() const = 0;
    virtual bool Exists(std::string_view name) const = 0;
    virtual std::optional<std::string> ReadText(std::string_view name) const = 0;
    // The file's size in bytes without reading it, or nothing when it is not
    // there; lets a reader refuse an oversized file before loading it whole.
    virtual std::optional<std::uintmax_t> SizeOf(std::string_view name) const {
        auto text = ReadText(name);
        return text ? std::optional<std::uintmax_t>(text->size()) : std::nullopt;
    }
    // Replaces the file as a whole: temporary file, flush, rename. On failure the
    // old file is untouched and false is returned.
    virtual bool WriteText(std::string_view name, std::string_view text) = 0;
    // Keeps a broken file for later inspection instead of overwriting it;
    // returns the new name, or nothing if it could not be moved.
    virtual std::optional<std::string> MoveAside(std::string_view name) = 0;
    virtual bool Remove(std::string_view name) = 0;
    // The names of the folder's own files that begin with `prefix`, sorted (a
    // folder that cannot list its files lists none).
    virtual std::vector<std::string> Names(std::string_view /*prefix*/) const { return {}; }
    // Whether progress can be kept: what stopped the last write (or, before
    // any write, what stops the folder being written at all).
    virtual WriteProblem LastWriteProblem() const { return WriteProblem::None; }

    static bool IsSafeName(std::string_view name);
};

}  // namespace nadi
