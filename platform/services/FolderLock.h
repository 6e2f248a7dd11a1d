#pragma once
// One running game per data folder. Two copies on one folder (a child
// double-clicking the launcher twice) would each rewrite the settings from
// what they hold in memory, and one's start-up would clear the other's temp
// files mid-write; so the folder is locked while a game uses it, with an
// advisory lock on the folder and on "nadi.lock" inside it that the system
// lets go of however the program ends.
#include <string>

namespace nadi {

class FolderLock {
public:
    static constexpr const char* FileName = "nadi.lock";

    enum class Outcome {
        Held,           // this program has the folder
        HeldElsewhere,  // another running program has it
        Unavailable,    // no lock can be made there (the folder cannot be made or written)
    };

    // Makes the folder if need be and tries the lock at once, never waiting.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Outcome Result() const { return outcome; }
    // Why the lock is not held, for the log; empty when it is held in full.
    const std::string& Problem() const { return problem; }

private:
    bool Take(int lockFd, const std::string& folder);
    void Release();
    int folderFd = -1;
    int fd = -1;
    Outcome outcome = Outcome::Unavailable;
    std::string problem;
};

}  // namespace nadi
