// A puzzle killed mid-board (a crash, the system, a flat battery) keeps every
// word the child found: the next start on the same data folder offers the
// board to continue, with that word found. The game runs in a child process
// on a real data folder and is killed with SIGKILL, so no end of scene, no
// going to the background and no quit ever saves it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "PuzzleScene.h"
#include "platform/services/DiskStorage.h"
#include "tarvo/TextCodec.h"

namespace nadi {
namespace {

namespace fs = std::filesystem;

Services OnDisk(const fs::path& folder) {
    Services s = test::RealAssets();
    s.storage = std::make_shared<DiskStorage>(folder.string());
    return s;
}

// The child: starts a board, finds its first word, reports the word down the
// pipe and plays on until it is killed. Exit codes say where it went wrong.
[[noreturn]] void FindAWordAndPlayOn(const fs::path& folder, int reportFd) {
    Log::SetPrinting(false);
    Harness h(OnDisk(folder));
    h.ads->fillInterstitials = false;  // no ad holds the level start
    RegisterAllScenes(h.engine());
    h->LoadSceneNow("Nadi_Puzzle");
    h.Step();
    TarvoController& c = *TarvoController::Instance(h.engine());
    c.StartCategory(0);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (c.ActiveBoardState != BoardState::BoardActive && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::yield();
        h.Step();
    }
    if (!c.ActiveBoard) ::_exit(3);
    const WordPlacement p = c.ActiveBoard->wordPlacements.front();
    const std::int32_t last = std::int32_t(p.word.size()) - 1;
    const Position end{p.startingPosition.row + last * p.verticalDirection,
                       p.startingPosition.col + last * p.horizontalDirection};
    if (c.OnWordSelected(p.startingPosition, end) != p.word) ::_exit(4);
    const std::string report = ToUtf8(p.word) + "\n";
    if (::write(reportFd, report.data(), report.size()) != ssize_t(report.size())) ::_exit(5);
    for (;;) h.Step();
}

TEST(PuzzleKill, AKillMidBoardKeepsTheWordsFoundAndTheNextStartOffersTheBoard) {
    const fs::path folder = fs::temp_directory_path() / ("nadi-puzzle-kill-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        FindAWordAndPlayOn(folder, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    std::string word;
    for (char ch; ::read(pipeFds[0], &ch, 1) == 1 && ch != '\n';) word += ch;
    ::close(pipeFds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_FALSE(word.empty()) << "the child ended with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    ASSERT_TRUE(WIFSIGNALED(status));

    Harness again(OnDisk(folder));
    RegisterAllScenes(again.engine());
    again->LoadSceneNow("Nadi_Puzzle");
    again.StepFrames(3);
    TarvoController& c = *TarvoController::Instance(again.engine());
    EXPECT_EQ(c.ActiveBoardState, BoardState::BoardActive);
    ASSERT_TRUE(c.ActiveBoard);
    EXPECT_EQ(c.FoundWords, std::set<std::u16string>{ToUtf16(word)});
    Node* panel = again->ResolvePath(std::string(testing::kMain) + "ContinuePanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveInHierarchy());
    fs::remove_all(folder);
}

}  // namespace
}  // namespace nadi
