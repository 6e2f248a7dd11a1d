#include "platform/services/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace nadi {

FolderLock::FolderLock(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        problem = "the data folder " + folder + " cannot be made: " + ec.message();
        return;
    }
    // The folder itself is locked first: it can be opened whatever stands at
    // "nadi.lock" (a dangling link, another user's file), so two copies never
    // both run because the lock file could not be opened.
    folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        problem = "the data folder " + folder + " cannot be opened: " + std::strerror(errno);
        return;
    }
    if (!Take(folderFd, folder)) return;
    // The lock file as well, which earlier versions of the game look at.
    const std::string path = folder + "/" + FileName;
    // Never through a link: the lock file is only ever a plain file of ours.
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);  // a folder we may not write
    if (fd < 0) {
        problem =
            path + " cannot be opened (" + std::strerror(errno) + "); the folder itself is locked instead";
        outcome = Outcome::Held;
        return;
    }
    if (!Take(fd, folder)) return;
    outcome = Outcome::Held;
}

bool FolderLock::Take(int lockFd, const std::string& folder) {
    if (::flock(lockFd, LOCK_EX | LOCK_NB) == 0) return true;
    const int error = errno;
    Release();
    if (error == EWOULDBLOCK) {
        outcome = Outcome::HeldElsewhere;
        problem = "another copy of the game is using " + folder;
    } else {
        outcome = Outcome::Unavailable;
        problem = "the data folder " + folder + " cannot be locked: " + std::strerror(error);
    }
    return false;
}

void FolderLock::Release() {
    if (fd >= 0) ::close(fd);  // closing lets go of the lock
    if (folderFd >= 0) ::close(folderFd);
    fd = folderFd = -1;
}

FolderLock::~FolderLock() {
    Release();
}

}  // namespace nadi
