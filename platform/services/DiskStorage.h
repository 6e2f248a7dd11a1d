#pragma once
#include <string>
#include <string_view>

#include "platform/services/IStorage.h"

namespace nadi {

// The data folder on disk, made when it is opened. Opening it clears what an
// interrupted write of the game left behind: the temp files of the game's
// own files only, never anything else in the folder.
class DiskStorage final : public IStorage {
public:
    // The files the game replaces in its data folder: the settings and the
    // puzzle's save. Only their temp files are ever cleared.
    static constexpr const char* kGameFiles[] = {"settings.txt", "save_data.json", "children.tsv"};
    // The files the game writes there: those above, the dated backups made
    // before starting over and the recordings of words ("<word>.wav").
    static bool IsGameFileName(std::string_view name);

    // `notKept` says what is lost, for the warning when the folder cannot be
    // made or written ("progress is not kept" for the data folder, "the
    // parent's recordings are not kept" for a voice folder).
    explicit DiskStorage(std::string folder, std::string notKept = "progress is not kept");
    std::string DataFolder() const override { return folder; }
    bool Exists(std::string_view name) const override;
    std::optional<std::string> ReadText(std::string_view name) const override;
    std::optional<std::uintmax_t> SizeOf(std::string_view name) const override;
    bool WriteText(std::string_view name, std::string_view text) override;
    std::optional<std::string> MoveAside(std::string_view name) override;
    bool Remove(std::string_view name) override;
    std::vector<std::string> Names(std::string_view prefix) const override;
    WriteProblem LastWriteProblem() const override { return writeProblem; }

    // Replaces `path` atomically: a fresh temporary file in the same folder
    // (created exclusively, never through a link), flush to disk, rename over
    // the old one. The old file is untouched on any failure.
    // `error`, when given, gets the errno of a failure.
    static bool WriteFileAtomic(const std::string& path, std::string_view text, int* error = nullptr);
    // True for the names WriteFileAtomic gives the temporary files of the
    // game's files ("settings.txt.tmp-XXXXXX", and "<name>.tmp-<pid>" of
    // older versions); another program's "thesis.doc.tmp-2024" is not one.
    static bool IsTempFileName(std::string_view fileName);
    static WriteProblem ProblemOf(int error);
    // Removes the temporary files a killed write left in `folder`; returns how many.
    static int RemoveStaleTempFiles(const std::string& folder);
    // The one way the game reads a file whole: a plain file (never a FIFO or
    // a device, which could block or never end) of at most `maxBytes`, checked
    // on the opened file and again while reading, so a file that grows meanwhile
    // is refused too. A refused file is logged.
    static std::optional<std::string> ReadFile(const std::string& path,
                                               std::uintmax_t maxBytes = kMaxFileBytes);
    // Renames a broken file to "<path>.broken-<n>"; returns the new path.
    static std::optional<std::string> MoveFileAside(const std::string& path);

private:
    std::string PathOf(std::string_view name) const { return folder + "/" + std::string(name); }
    std::string folder;
    WriteProblem writeProblem = WriteProblem::None;
};

}  // namespace nadi
