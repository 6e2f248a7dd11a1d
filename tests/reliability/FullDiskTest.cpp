// A full disk and files that are too large. A write that failed stays due and
// goes in at the next save point, or at the exit, once there is room, and the
// notice that progress is not kept goes with it; a file is read whole only
// when it is a plain file within its bound.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/DiskStorage.h"
#include "platform/services/FileSettings.h"

using namespace nadi;
namespace fs = std::filesystem;

namespace {

struct Folder {
    fs::path path;
    Folder() {
        std::string templ = (fs::temp_directory_path() / "nadi-fulldisk-XXXXXX").string();
        path = ::mkdtemp(templ.data());
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

std::string ReadAll(const fs::path& file) {
    std::stringstream s;
    s << std::ifstream(file, std::ios::binary).rdbuf();
    return s.str();
}

// A disk with no room: a file size limit of nothing, with its signal ignored
// as the game ignores it, for as long as the object lives.
class NoRoom {
public:
    NoRoom() {
        getrlimit(RLIMIT_FSIZE, &before);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &oldAction);
        rlimit none = before;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoRoom() { Lift(); }
    void Lift() {
        if (lifted) return;
        lifted = true;
        setrlimit(RLIMIT_FSIZE, &before);
        sigaction(SIGXFSZ, &oldAction, nullptr);
    }

private:
    rlimit before{};
    struct sigaction oldAction {};
    bool lifted = false;
};

const char* kScore = "Nadi_Game1HighScore";

}  // namespace

TEST(FullDisk, AScoreThatCouldNotBeWrittenGoesInAtTheNextSavePointOrTheExit) {
    enum class Then { SameScoreAgain, SavePoint, Exit };
    for (Then then : {Then::SameScoreAgain, Then::SavePoint, Then::Exit}) {
        SCOPED_TRACE(int(then));
        Folder f;
        auto storage = std::make_shared<DiskStorage>(f.path.string());
        LogCapture log;
        {
            FileSettings settings(storage);
            {
                NoRoom full;
                settings.SetFloat(kScore, 1400);
                EXPECT_EQ(storage->LastWriteProblem(), WriteProblem::DiskFull);
                EXPECT_TRUE(settings.Due());
            }
            EXPECT_EQ(ReadAll(f.path / "settings.txt").find(kScore), std::string::npos);
            // Room again. The next game scores the same: no key changes, but the write is still due.
            if (then == Then::SameScoreAgain) settings.SetFloat(kScore, 1400);
            if (then == Then::SavePoint) settings.Flush();
            if (then != Then::Exit) {
                EXPECT_FALSE(settings.Due());
                EXPECT_EQ(storage->LastWriteProblem(), WriteProblem::None) << "the menu's notice goes";
            }
        }
        EXPECT_NE(ReadAll(f.path / "settings.txt").find(std::string("1400\t") + kScore), std::string::npos);
        EXPECT_EQ(FileSettings(storage).GetFloat(kScore), 1400);
    }
}

TEST(FullDisk, AFileIsReadWholeOnlyWhenItIsAPlainFileWithinItsBound) {
    Folder f;
    DiskStorage storage(f.path.string());
    LogCapture log;
    std::ofstream(f.path / "small.txt") << "hello";
    EXPECT_EQ(storage.ReadText("small.txt"), "hello");
    std::ofstream(f.path / "empty.txt").flush();
    EXPECT_EQ(storage.ReadText("empty.txt"), "");

    std::ofstream(f.path / "save_data.json").flush();
    fs::resize_file(f.path / "save_data.json", std::uintmax_t(3) << 30);  // 3 GiB, sparse
    EXPECT_FALSE(storage.ReadText("save_data.json")) << "never read into memory (nor copied as a backup)";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is 3221225472 bytes, more than the"));

    ASSERT_EQ(::mkfifo((f.path / "pipe.txt").c_str(), 0600), 0);
    EXPECT_FALSE(storage.ReadText("pipe.txt")) << "a FIFO with no writer would block for ever";

    const std::string limitOf10(10, 'x');
    std::ofstream(f.path / "ten.txt") << limitOf10;
    EXPECT_EQ(DiskStorage::ReadFile((f.path / "ten.txt").string(), 10), limitOf10);
    EXPECT_FALSE(DiskStorage::ReadFile((f.path / "ten.txt").string(), 9));
}

// A "voice" that is a file costs the parent's recordings, not the progress,
// and the warning says which.
TEST(FullDisk, AVoiceFolderThatCannotBeMadeSaysOnlyTheRecordingsAreNotKept) {
    Folder f;
    std::ofstream(f.path / "voice") << "x";
    LogCapture log;
    DiskStorage voice((f.path / "voice").string(), "the parent's recordings are not kept");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the parent's recordings are not kept"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "progress is not kept"));
}
