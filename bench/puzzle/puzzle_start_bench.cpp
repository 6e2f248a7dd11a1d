// puzzle-start-bench: how long a child waits between tapping a category and
// seeing the board, per difficulty, in the real "Nadi_Puzzle" scene with the
// shipped content on the real clock (frames at 60 a second, the board search
// on its worker thread).
//
//   puzzle-start-bench [--boards N]     (default 30 per difficulty)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/SceneRegistry.h"
#include "platform/fakes/Harness.h"
#include "platform/services/AssetResources.h"
#include "tarvo/TarvoController.h"

int main(int argc, char** argv) {
    using namespace nadi;
    using Clock = std::chrono::steady_clock;
    int boards = 30;
    if (argc == 3 && std::string(argv[1]) == "--boards") boards = std::max(1, std::atoi(argv[2]));
    Log::SetPrintLevel(LogLevel::Error);

    Services services;
    services.resources = std::make_shared<AssetResources>(NADI_BENCH_ASSETS);
    services.clock = std::make_shared<SteadyClock>();
    Harness h(services);
    RegisterAllScenes(h.engine());
    h->LoadSceneNow("Nadi_Puzzle");
    h.Step();
    TarvoController& controller = *TarvoController::Instance(h.engine());
    const int categories = int(controller.categoryInfos.size());

    std::printf("difficulty  board  words  median ms  max ms  (%d boards each)\n", boards);
    for (int d = 0; d < int(controller.difficultyInfos.size()); ++d) {
        controller.SetSelectedDifficulty(d);
        std::vector<double> waits;
        for (int i = 0; i < boards; ++i) {
            const auto tapped = Clock::now();
            controller.StartCategory(i % categories);
            // One frame every 1/60 s of real time, as the window runs.
            auto next = tapped;
            while (controller.ActiveBoardState == BoardState::Generating) {
                next += std::chrono::microseconds(16667);
                std::this_thread::sleep_until(next);
                h.Step();
            }
            waits.push_back(std::chrono::duration<double, std::milli>(Clock::now() - tapped).count());
        }
        std::sort(waits.begin(), waits.end());
        const DifficultyInfo& info = controller.difficultyInfos[std::size_t(d)];
        std::printf("%-10s  %2dx%-2d  %5d  %9.1f  %6.1f\n", info.difficultyName.c_str(), info.boardRowSize,
                    info.boardColumnSize, info.maxWords, waits[waits.size() / 2], waits.back());
    }
    return 0;
}
