/*
 * Reads, writes, lists and clears the files of one folder. The methods that take a name check it
 * with IsSafeName before joining it to the folder, then mostly hand the full path to static
 * functions that do the work and need no object. The constructor and WriteText record in
 * writeProblem how writing stands. The temporary names made by WriteFileAtomic are the ones
 * IsTempFileName recognises when the folder is opened, so the two must change together.
 */
#include "platform/services/DiskStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/core/Log.h"

namespace nadi {

namespace fs = std::filesystem;

// Trailing slashes go because PathOf adds its own; the length test keeps a bare "/" from becoming
// empty.
DiskStorage::DiskStorage(std::string folder_, std::string notKept) : folder(std::move(folder_)) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // Known at once when the folder cannot be written, so the menu can say
    // so before the first score is lost.
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        writeProblem = ProblemOf(ec.value());
        Log::Warning("The folder " + folder + " cannot be made (" + ec.message() + "); " + notKept + ".");
        return;
    }
    // A folder that cannot be written may still be read, so this records the problem and carries
    // on instead of returning.
    if (::access(folder.c_str(), W_OK) != 0) {
        writeProblem = ProblemOf(errno);
        Log::Warning("The folder " + folder + " cannot be written (" + std::strerror(errno) + "); " + notKept +
                     ".");
    }
    RemoveStaleTempFiles(folder);
}

// Sorts an errno into the few kinds of problem a caller can tell apart. ENOTDIR and EEXIST belong
// with the unwritable ones: they arise when a plain file stands where a folder is needed.
WriteProblem DiskStorage::ProblemOf(int error) {
    switch (error) {
        case 0: return WriteProblem::None;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return WriteProblem::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
        case ENOTDIR:
        case EEXIST:
        case ENOENT:
        case EISDIR: return WriteProblem::NotWritable;
        default: return WriteProblem::Other;
    }
}

bool DiskStorage::IsGameFileName(std::string_view name) {
    if (std::any_of(std::begin(kGameFiles), std::end(kGameFiles), [&](const char* own) { return name == own; }))
        return true;
    // The dated copies kept before starting over: "<stem>-backup-YYYYMMDD-HHMMSS<ending>".
    auto dated = [&](std::string_view stem, std::string_view ending) {
        // The length test demands at least one character between stem and ending, and keeps the
        // subtraction below from going under zero. "settings-backup-.txt" has 20 characters, 16 +
        // 4, and is refused.
        if (!name.starts_with(stem) || !name.ends_with(ending) || name.size() <= stem.size() + ending.size())
            return false;
        const std::string_view stamp = name.substr(stem.size(), name.size() - stem.size() - ending.size());
        return std::all_of(stamp.begin(), stamp.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
    };
    if (dated("settings-backup-", ".txt") || dated("save_data-backup-", ".json")) return true;
    // A parent's recording of a word, in a voice folder.
    return name.size() > 4 && name.ends_with(".wav") && name.find('/') == name.npos;
}

bool DiskStorage::IsTempFileName(std::string_view name) {
    // The last ".tmp-" splits the name: "settings.txt.tmp-a1B2c3" gives the base "settings.txt"
    // and the tail "a1B2c3". Both halves must pass, since a match may be deleted.
    const size_t at = name.rfind(".tmp-");
    if (at == name.npos || at == 0) return false;
    const std::string_view base = name.substr(0, at);
    if (!IsGameFileName(base)) return false;
    const std::string_view tail = name.substr(at + 5);
    if (tail.empty() || tail.size() > 10) return false;
    // mkstemp fills its six places from letters and digits; the old writer
    // used the process id.
    const bool digits = std::all_of(tail.begin(), tail.end(), [](char c) { return c >= '0' && c <= '9'; });
    const bool random = tail.size() == 6 && std::all_of(tail.begin(), tail.end(), [](char c) {
                            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                        });
    return digits || random;
}

int DiskStorage::RemoveStaleTempFiles(const std::string& folder) {
    std::error_code ec;
    int removed = 0;
    // The error_code forms keep a file system error from throwing. The increment sets ec afresh
    // before the condition looks at it, so one file that cannot be removed does not end the walk.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsTempFileName(name)) continue;
        // A link or a folder with that name is not ours to delete.
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        if (fs::remove(it->path(), ec)) ++removed;
    }
    if (removed > 0)
        Log::Info("Removed " + std::to_string(removed) + " unfinished temporary file(s) from " + folder + ".");
    return removed;
}

bool DiskStorage::Exists(std::string_view name) const {
    std::error_code ec;
    return IsSafeName(name) && fs::is_regular_file(PathOf(name), ec);
}

std::optional<std::string> DiskStorage::ReadFile(const std::string& path, std::uintmax_t maxBytes) {
    // O_NONBLOCK lets the open of a FIFO return at once instead of waiting for a writer, and
    // O_NOCTTY keeps a terminal from becoming the controlling one. Both matter here because the
    // kind of file is known only after fstat.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    // Closes the descriptor on every way out, the early returns included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st{};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    if (!S_ISREG(st.st_mode)) {
        Log::Warning(path + " is not a plain file; it is not read.");
        return std::nullopt;
    }
    auto tooLarge = [&](std::uintmax_t size) {
        Log::Warning(path + " is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
                     " it may be; it is not read.");
        return std::nullopt;
    };
    if (std::uintmax_t(st.st_size) > maxBytes) return tooLarge(std::uintmax_t(st.st_size));
    std::string text;
    text.resize(size_t(st.st_size));
    size_t got = 0;
    for (;;) {
        // A full buffer does not prove the end of the file; only a read of 0 bytes does. A
        // 100-byte file fills its buffer, which grows to 4096, and the next read returns 0. An
        // empty file needs the growth too, since a read into no space would also return 0. The cap
        // of maxBytes + 1 leaves room for the one byte that shows a file is too large, while a
        // file of exactly maxBytes still passes.
        if (got == text.size()) {
            if (text.size() > maxBytes) return tooLarge(text.size());
            text.resize(std::min<std::uintmax_t>(maxBytes + 1, std::max<size_t>(text.size() * 2, 4096)));
        }
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        got += size_t(n);
    }
    if (got > maxBytes) return tooLarge(got);
    text.resize(got);
    return text;
}

std::optional<std::string> DiskStorage::ReadText(std::string_view name) const {
    if (!IsSafeName(name)) return std::nullopt;
    return ReadFile(PathOf(name));
}

// Empty when the name is refused or the size cannot be had, as for a missing file; FileSettings
// takes that as a first start.
std::optional<std::uintmax_t> DiskStorage::SizeOf(std::string_view name) const {
    if (!IsSafeName(name)) return std::nullopt;
    std::error_code ec;
    const auto size = fs::file_size(PathOf(name), ec);
    if (ec) return std::nullopt;
    return size;
}

bool DiskStorage::WriteFileAtomic(const std::string& path, std::string_view text, int* error) {
    if (error) *error = 0;
    std::error_code ec;
    const fs::path target(path);
    // An error here is not looked at, because without the folder mkostemp fails next and reports
    // it.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // A fresh name made with O_EXCL: a link planted in a shared folder is
    // never opened, so the write cannot land in somebody else's file.
    std::string tmp = path + ".tmp-XXXXXX";
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    // mkostemp creates the file with mode 0600; this lets other users read the finished file.
    if (fd >= 0) ::fchmod(fd, 0644);
    if (fd < 0) {
        if (error) *error = errno;
        Log::Warning("Could not write " + path + ": " + std::strerror(errno));
        return false;
    }
    const char* p = text.data();
    size_t left = text.size();
    int failure = 0;  // the first errno, before cleaning up can change it
    while (left > 0) {
        // write may take fewer bytes than asked for, so the loop moves on by what was taken and
        // repeats a call that a signal broke off.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            failure = errno;
            break;
        }
        p += n;
        left -= size_t(n);
    }
    // The order matters: the data must be on disk before the rename, or a crash could leave the
    // new name on an incomplete file. Each step is skipped after a failure except close, which
    // always runs so that the descriptor is released.
    if (!failure && ::fsync(fd) != 0) failure = errno;
    if (::close(fd) != 0 && !failure) failure = errno;
    if (!failure && ::rename(tmp.c_str(), path.c_str()) != 0) failure = errno;
    if (failure) {
        if (error) *error = failure;
        Log::Warning("Could not write " + path + ": " + std::strerror(failure));
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    if (target.has_parent_path()) {
        // The new name is an entry in the folder, which needs its own fsync. A failure here is not
        // reported, as the file has already been replaced.
        const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return true;
}

bool DiskStorage::WriteText(std::string_view name, std::string_view text) {
    if (!IsSafeName(name)) {
        Log::Warning("Refused to write a file named '" + std::string(name) + "' outside the data folder.");
        return false;
    }
    int error = 0;
    const bool written = WriteFileAtomic(PathOf(name), text, &error);
    // EIO stands in for a failure without an errno, because ProblemOf(0) would say that nothing is
    // wrong. A refused name returns earlier and leaves writeProblem as it was.
    writeProblem = written ? WriteProblem::None : ProblemOf(error == 0 ? EIO : error);
    return written;
}

std::optional<std::string> DiskStorage::MoveFileAside(const std::string& path) {
    std::error_code ec;
    // Takes the first free number, so earlier broken copies stay. A failed rename gives up at once
    // instead of trying the next number, and nothing is moved when 1 to 999 are all in use.
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = path + ".broken-" + std::to_string(n);
        if (fs::exists(aside, ec)) continue;
        fs::rename(path, aside, ec);
        if (ec) return std::nullopt;
        return aside;
    }
    return std::nullopt;
}

std::optional<std::string> DiskStorage::MoveAside(std::string_view name) {
    if (!IsSafeName(name)) return std::nullopt;
    auto moved = MoveFileAside(PathOf(name));
    if (!moved) return std::nullopt;
    // Gives back the bare name, since callers of the storage work with names inside the folder.
    return fs::path(*moved).filename().string();
}

// False also when there was no such file to remove.
bool DiskStorage::Remove(std::string_view name) {
    std::error_code ec;
    return IsSafeName(name) && fs::remove(PathOf(name), ec);
}

// An empty prefix matches every name. The result is sorted because a directory is walked in no
// fixed order, and a folder that cannot be opened gives an empty list.
std::vector<std::string> DiskStorage::Names(std::string_view prefix) const {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code fileError;
        if (name.rfind(prefix, 0) == 0 && IsSafeName(name) && it->is_regular_file(fileError))
            out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace nadi
