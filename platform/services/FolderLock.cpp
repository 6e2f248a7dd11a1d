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
    const std::string path = folder + "/" + FileName;
    // Never through a link: the lock file is only ever a plain file of ours.
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);  // a folder we may not write
    if (fd < 0) {
        problem = "no lock file can be made in " + folder + ": " + std::strerror(errno);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        outcome = Outcome::Held;
        return;
    }
    const int error = errno;
    ::close(fd);
    fd = -1;
    if (error == EWOULDBLOCK) {
        outcome = Outcome::HeldElsewhere;
        problem = "another copy of the game is using " + folder;
    } else {
        problem = "the data folder " + folder + " cannot be locked: " + std::strerror(error);
    }
}

FolderLock::~FolderLock() {
    if (fd >= 0) ::close(fd);  // closing lets go of the lock
}

}  // namespace nadi
