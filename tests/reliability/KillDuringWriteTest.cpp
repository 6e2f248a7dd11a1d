// The program may be killed at any moment: by a parent closing the laptop
// lid on a dying battery, by the system, by a crash elsewhere. Whatever was
// being written, the settings and the puzzle's save must read back as the
// old value or the new one, never as something broken, and the next start
// leaves no temp file behind.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/DiskStorage.h"
#include "platform/services/FileSettings.h"
#include "tarvo/SaveFile.h"

using namespace nadi;
namespace fs = std::filesystem;

namespace {

constexpr const char* kKey = "KillTestCounter";

SaveFile::Contents SaveWith(int n) {
    SaveFile::Contents c;
    c.activeSeqIndex = n;
    c.timeLeft = float(n);
    // Long enough that a write takes more than one system call's worth of time.
    for (int i = 0; i < 200; ++i) c.foundWords.push_back(u"蘋果香蕉" + std::u16string(1, char16_t(u'a' + i % 26)));
    return c;
}

// The child: writes the counter and the save, n + 1, n + 2, …, and reports
// each finished pair with one byte down the pipe, until it is killed.
[[noreturn]] void WriteForever(const std::string& folder, int start, int reportFd) {
    Log::SetPrinting(false);
    auto storage = std::make_shared<DiskStorage>(folder);
    FileSettings settings(storage);
    for (int n = start + 1;; ++n) {
        settings.SetFloat(kKey, float(n));
        storage->WriteText(SaveFile::FileName, SaveFile::Write(SaveWith(n)));
        const char done = 1;
        if (::write(reportFd, &done, 1) != 1) ::_exit(1);
    }
}

int Drain(int fd) {
    int count = 0;
    char buffer[256];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) count += int(n);
    return count;
}

}  // namespace

TEST(KillDuringWrite, EveryFileReadsBackOldOrNewAndNoTempFileOutlivesTheNextStart) {
    const fs::path folder = fs::temp_directory_path() / ("nadi-kill-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::mt19937 random(12345);
    LogCapture quiet;
    Log::SetPrinting(false);

    int value = 0;  // what both files hold before each round
    int killedMidWrite = 0;
    for (int round = 0; round < 300; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            WriteForever(folder.string(), value, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Let it finish a few pairs (0 to 2), then kill it somewhere in the
        // next one: after a random amount of busy work, no clock involved.
        int reported = 0;
        for (const int wanted = int(random() % 3); reported < wanted;) {
            char b;
            if (::read(pipeFds[0], &b, 1) != 1) break;
            ++reported;
        }
        volatile unsigned spin = 0;
        for (const unsigned until = random() % 400000; spin < until;) spin = spin + 1;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        reported += Drain(pipeFds[0]);
        ::close(pipeFds[0]);

        bool tempLeft = false;
        for (auto& e : fs::directory_iterator(folder))
            tempLeft |= DiskStorage::IsTempFileName(e.path().filename().string());
        killedMidWrite += tempLeft;

        // The next start.
        auto storage = std::make_shared<DiskStorage>(folder.string());
        for (auto& e : fs::directory_iterator(folder))
            ASSERT_FALSE(DiskStorage::IsTempFileName(e.path().filename().string())) << e.path();
        FileSettings settings(storage);
        const float counter = settings.GetFloat(kKey, 0);
        // Finished and reported, or the pair in flight got this far.
        ASSERT_TRUE(counter == float(value + reported) || counter == float(value + reported + 1))
            << "round " << round << ": " << counter << " after " << value << " + " << reported;
        ASSERT_FALSE(quiet.Contains(LogLevel::Warning, "cannot be read")) << "round " << round;
        ASSERT_FALSE(quiet.Contains(LogLevel::Warning, "was not taken as it stood")) << "round " << round;

        // Killed before the very first save: there is none yet, and that is all.
        const auto text = storage->ReadText(SaveFile::FileName);
        if (round > 0 || value + reported > 0 || text) {
            ASSERT_TRUE(text) << "round " << round;
            std::string problem;
            const auto save = SaveFile::Read(*text, problem);
            ASSERT_TRUE(save) << "round " << round << ": " << problem;
            ASSERT_TRUE(save->activeSeqIndex == value + reported || save->activeSeqIndex == value + reported + 1)
                << "round " << round;
            ASSERT_EQ(save->foundWords.size(), 200u);
            // The counter goes first: the save never runs ahead of it.
            ASSERT_LE(float(save->activeSeqIndex), counter);
        }
        value = int(counter);
        // Both files agree again before the next round.
        settings.SetFloat(kKey, float(value));
        storage->WriteText(SaveFile::FileName, SaveFile::Write(SaveWith(value)));
    }
    Log::SetPrinting(true);
    fs::remove_all(folder);
    // Not a pass condition (it depends on the machine's speed), but a run
    // where no kill ever landed inside a write would prove little.
    RecordProperty("KilledMidWrite", killedMidWrite);
    std::printf("kills that landed inside a write: %d of 300\n", killedMidWrite);
}
