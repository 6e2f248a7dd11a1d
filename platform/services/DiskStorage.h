#pragma once
#include <string>

#include "platform/services/IStorage.h"

namespace nadi {

// The data folder on disk. Created on first write. Opening it clears what an
// interrupted write left behind (temp files of our own naming only).
class DiskStorage final : public IStorage {
public:
    explicit DiskStorage(std::string folder);
    std::string DataFolder() const override { return folder; }
    bool Exists(std::string_view name) const override;
    std::optional<std::string> ReadText(std::string_view name) const override;
    bool WriteText(std::string_view name, std::string_view text) override;
    std::optional<std::string> MoveAside(std::string_view name) override;
    bool Remove(std::string_view name) override;

    // Replaces `path` atomically: a fresh temporary file in the same folder
    // (created exclusively, never through a link), flush to disk, rename over
    // the old one. The old file is untouched on any failure.
    static bool WriteFileAtomic(const std::string& path, std::string_view text);
    // True for the names WriteFileAtomic gives its temporary files
    // ("<name>.tmp-XXXXXX", and "<name>.tmp-<pid>" of older versions).
    static bool IsTempFileName(std::string_view fileName);
    // Removes the temporary files a killed write left in `folder`; returns how many.
    static int RemoveStaleTempFiles(const std::string& folder);
    static std::optional<std::string> ReadFile(const std::string& path);
    // Renames a broken file to "<path>.broken-<n>"; returns the new path.
    static std::optional<std::string> MoveFileAside(const std::string& path);

private:
    std::string PathOf(std::string_view name) const { return folder + "/" + std::string(name); }
    std::string folder;
};

}  // namespace nadi
