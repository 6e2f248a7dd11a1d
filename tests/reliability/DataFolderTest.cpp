// One data folder, one game: a second copy started on a folder that a
// running game holds says so and leaves without touching anything; start-up
// clears only the game's own temp files; and when the folder cannot be
// written, the level menu says that progress is not kept.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/DiskStorage.h"
#include "platform/services/FolderLock.h"
#include "tarvo/SaveFile.h"

using namespace nadi;
namespace fs = std::filesystem;

namespace {

struct Folder {
    fs::path path;
    Folder() {
        std::string templ = (fs::temp_directory_path() / "nadi-datafolder-XXXXXX").string();
        path = ::mkdtemp(templ.data());
    }
    ~Folder() {
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path, ec);
    }
    fs::path Data() const { return path / "data"; }
};

std::string ReadAll(const fs::path& file) {
    std::stringstream s;
    s << std::ifstream(file, std::ios::binary).rdbuf();
    return s.str();
}

// The real program, its standard input and output in our hands; standard
// error goes to a file.
class Program {
public:
    explicit Program(const std::string& arguments, const fs::path& errors, const std::string& shellPrefix = "") {
        // Close-on-exec, so that another program started later holds no end of these.
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0) ::dup2(err, STDERR_FILENO);
            ::close(in[1]);
            ::close(out[0]);
            const std::string command = shellPrefix + "exec '" + NADI_BINARY + "' " + arguments;
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        toProgram = in[1];
        fromProgram = out[0];
    }
    ~Program() {
        CloseInput();
        if (fromProgram >= 0) ::close(fromProgram);
        if (pid > 0) Wait();
    }
    // Sends one command and returns the program's answer, up to its "ok" or error line.
    std::string Ask(const std::string& command) {
        const std::string line = command + "\n";
        if (::write(toProgram, line.data(), line.size()) != ssize_t(line.size())) return "(no program)";
        std::string answer;
        for (char c; ::read(fromProgram, &c, 1) == 1;) {
            answer += c;
            if (c != '\n') continue;
            const size_t start = answer.rfind('\n', answer.size() - 2);
            const std::string last = answer.substr(start == std::string::npos ? 0 : start + 1);
            if (last == "ok\n" || last.rfind("error", 0) == 0) break;
        }
        return answer;
    }
    void CloseInput() {
        if (toProgram >= 0) ::close(toProgram);
        toProgram = -1;
    }
    int Wait() {
        CloseInput();
        int raw = 0;
        if (pid > 0 && ::waitpid(pid, &raw, 0) == pid) status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        pid = -1;
        return status;
    }

private:
    pid_t pid = -1;
    int toProgram = -1, fromProgram = -1;
    int status = -1;
};

std::string Control(const fs::path& data) { return "--control --seed 1 --data-dir '" + data.string() + "'"; }

TEST(DataFolder, ASecondCopyOnAHeldFolderSaysSoAndChangesNothing) {
    Folder f;
    Program first(Control(f.Data()), f.path / "first.err");
    ASSERT_EQ(first.Ask("setpref Nadi_Game1HighScore 900"), "ok\n");  // running, folder held

    // What the first copy may be in the middle of: a settings write not yet renamed.
    std::ofstream(f.Data() / "settings.txt.tmp-Ab12Cd") << "half a write";
    const std::string settings = ReadAll(f.Data() / "settings.txt");
    ASSERT_NE(settings.find("Nadi_Game1HighScore"), std::string::npos);

    Program second(Control(f.Data()), f.path / "second.err");
    EXPECT_EQ(second.Ask("setpref Nadi_Game1HighScore 5"), "") << "the second copy takes no command";
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(ReadAll(f.path / "second.err").find("遊戲已經開著了"), std::string::npos) << ReadAll(f.path / "second.err");
    EXPECT_TRUE(fs::exists(f.Data() / "settings.txt.tmp-Ab12Cd")) << "the first copy's write is left alone";
    EXPECT_EQ(ReadAll(f.Data() / "settings.txt"), settings);

    // The first plays on, and once it has ended the folder is free again.
    EXPECT_EQ(first.Ask("setpref Nadi_Game2HighScore 1400"), "ok\n");
    EXPECT_EQ(first.Wait(), 0);
    Program third(Control(f.Data()), f.path / "third.err");
    EXPECT_EQ(third.Ask("step 1"), "ok\n");
    EXPECT_EQ(third.Wait(), 0);
    EXPECT_FALSE(fs::exists(f.Data() / "settings.txt.tmp-Ab12Cd")) << "a start on a free folder clears it";
}

// The lock is the system's, so it holds between processes and goes with the
// one that held it, however that one ends.
TEST(DataFolder, TheLockHoldsAgainstAnotherProcessUntilItsHolderIsGone) {
    Folder f;
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        FolderLock lock(f.Data().string());
        const char held = lock.Result() == FolderLock::Outcome::Held ? 1 : 0;
        if (::write(ready[1], &held, 1) != 1) ::_exit(2);
        char c;
        if (::read(release[0], &c, 1) < 0) ::_exit(3);
        ::_exit(0);  // no destructor: the system lets go of the lock
    }
    ::close(ready[1]);
    ::close(release[0]);
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 1);
    {
        FolderLock second(f.Data().string());
        EXPECT_EQ(second.Result(), FolderLock::Outcome::HeldElsewhere);
        EXPECT_NE(second.Problem().find("another copy"), std::string::npos);
    }
    ::close(release[1]);
    int raw = 0;
    ASSERT_EQ(::waitpid(holder, &raw, 0), holder);
    FolderLock after(f.Data().string());
    EXPECT_EQ(after.Result(), FolderLock::Outcome::Held);

    // A folder that cannot be made gives no lock, and says why.
    std::ofstream(f.path / "a file") << "x";
    FolderLock nowhere((f.path / "a file" / "data").string());
    EXPECT_EQ(nowhere.Result(), FolderLock::Outcome::Unavailable);
    EXPECT_FALSE(nowhere.Problem().empty());
}

// Whatever stands where the lock file goes (a dangling link, another user's
// file) cannot switch the lock off: the folder itself is locked.
TEST(DataFolder, ALockFileThatCannotBeOpenedStillKeepsASecondCopyOut) {
    Folder f;
    fs::create_directories(f.Data());
    fs::create_symlink(f.path / "nowhere", f.Data() / FolderLock::FileName);
    FolderLock first(f.Data().string());
    EXPECT_EQ(first.Result(), FolderLock::Outcome::Held);
    EXPECT_NE(first.Problem().find("cannot be opened"), std::string::npos) << first.Problem();
    FolderLock second(f.Data().string());
    EXPECT_EQ(second.Result(), FolderLock::Outcome::HeldElsewhere);
    EXPECT_FALSE(fs::exists(f.path / "nowhere")) << "the link is never followed";
}

TEST(DataFolder, StartUpClearsOnlyTheGamesOwnTempFiles) {
    Folder f;
    fs::create_directories(f.Data());
    auto put = [&](const std::string& name) { std::ofstream(f.Data() / name) << "x"; };
    const char* ours[] = {"settings.txt.tmp-Ab12Cd", "settings.txt.tmp-4242", "save_data.json.tmp-x9Y8z7",
                          "children.tsv.tmp-Qw12Er", "settings-backup-20270104-101500.txt.tmp-a1B2c3",
                          "save_data-backup-20270104-101500.json.tmp-a1B2c4"};
    const char* theirs[] = {"thesis.doc.tmp-2024", "thesis.doc.tmp-abcdef", "notes.txt.tmp-123456",
                            "settings.txt.bak.tmp-123456", "mysettings.txt.tmp-123456", "nadi.lock"};
    for (const char* name : ours) put(name);
    for (const char* name : theirs) put(name);
    LogCapture log;
    DiskStorage storage(f.Data().string());
    for (const char* name : ours) EXPECT_FALSE(fs::exists(f.Data() / name)) << name;
    for (const char* name : theirs) EXPECT_TRUE(fs::exists(f.Data() / name)) << name;
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Removed 6 unfinished temporary file"));
    // The puzzle's save is one of the files whose temp files are the game's.
    EXPECT_NE(std::find_if(std::begin(DiskStorage::kGameFiles), std::end(DiskStorage::kGameFiles),
                           [](const char* n) { return std::string(n) == SaveFile::FileName; }),
              std::end(DiskStorage::kGameFiles));
}

// Root may write anywhere, so a folder that cannot be written is made here as
// a data folder path that runs through a file, and a full disk as a file size
// limit of nothing (whose signal the game must ignore itself, or it dies).
TEST(DataFolder, TheLevelMenuSaysWhenProgressCannotBeSaved) {
    struct Case {
        const char* what;
        std::string folder;  // relative to the test's folder
        std::string shellPrefix;
        std::string notice;
    };
    Folder f;
    std::ofstream(f.path / "a file") << "x";
    for (const Case& c : {Case{"a folder that can be written", "data", "", ""},
                          Case{"a folder that cannot be written", "a file/data", "", "進度無法儲存：資料夾不能寫入"},
                          Case{"a full disk", "full", "ulimit -f 0; ", "進度無法儲存：磁碟已滿"}}) {
        SCOPED_TRACE(c.what);
        Program game(Control(f.path / c.folder) + " --scene Nadi_StartMenu", f.path / "menu.err", c.shellPrefix);
        ASSERT_EQ(game.Ask("step 2"), "ok\n");
        const std::string dump = game.Ask("dump SaveNotice");
        EXPECT_NE(dump.find("text=\"" + c.notice + "\""), std::string::npos) << dump;
        EXPECT_EQ(game.Wait(), 0) << "play goes on: " << ReadAll(f.path / "menu.err");
    }
}

}  // namespace
