// The puzzle's save file, loaded into a real puzzle controller with a letter
// grid, then played on: a few selections and frames of the countdown. A save
// that does not fit the modes, difficulties and categories must be set aside,
// never reach a setting that is not there.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "platform/fakes/Harness.h"
#include "tarvo/CharacterGrid.h"
#include "tarvo/SaveFile.h"
#include "tarvo/TarvoController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace nadi;
    Log::SetPrinting(false);
    Harness h;
    h.log.Clear();
    h.storage->files[SaveFile::FileName] = std::string(reinterpret_cast<const char*>(data), size);
    h->LoadFixture("Puzzle", [](Node& root) {
        Node* gridNode = root.AddChild("Grid");
        gridNode->EditRect().Place({0.5f, 0.5f}, {0, 0}, {640, 640});
        auto* grid = gridNode->AddComponent<CharacterGrid>();
        grid->maxCellSize = 80;
        grid->letterFontSize = 40;
        auto* controller = root.AddChild("Controller")->AddComponent<TarvoController>();
        controller->characterGrid = grid;
        controller->modeInfos = {{"free", SortType::Alphabetical, false, false},
                                 {"timed", SortType::Random, true, false},
                                 {"one", SortType::Length, false, true}};
        controller->difficultyInfos = {{"easy", 6, 6, 5, 4, 60, 5}, {"hard", 10, 10, 8, 4, 90, 3}};
        controller->categoryInfos = {{"animals", nullptr, "cat\ndog\nab"}, {"fruit", nullptr, "fig"}};
    });
    h.StepFrames(3);  // the restore, when there is one, runs at the ends of these frames
    TarvoController* c = h->FindComponent<TarvoController>();
    if (!c) __builtin_trap();
    for (const auto& [from, to] :
         {std::pair<Position, Position>{{0, 0}, {0, 1}}, {{0, 0}, {1, 1}}, {{2, 2}, {0, 0}}})
        c->OnWordSelected(from, to);
    h.StepFrames(2);
    // Whatever it holds now is written back as a save that reads again.
    std::string problem;
    c->Save();
    if (!SaveFile::Read(h.storage->files.at(SaveFile::FileName), problem)) __builtin_trap();
    return 0;
}
