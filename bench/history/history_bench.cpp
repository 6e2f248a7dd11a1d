// What the history costs a frame: an answer only joins a queue; the write is
// the frame in which a game ends (its answers and its row, one transaction).
// The last one fills a file with 10,000 answers and reports its size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/SceneRegistry.h"
#include "platform/core/Log.h"
#include "platform/fakes/Harness.h"
#include "platform/history/SqliteHistory.h"
#include "platform/services/AssetResources.h"
#include "shell/TimedGameController.h"

using namespace nadi;
namespace fs = std::filesystem;

namespace {

struct Folder {
    fs::path path = fs::temp_directory_path() / ("nadi-history-bench-" + std::to_string(::getpid()));
    Folder() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
};

const char* const kWords[] = {"蘋果", "香蕉", "西瓜", "葡萄", "草莓", "鳳梨", "芒果", "櫻桃", "橘子", "檸檬"};

AnswerRecord Answer(int i) { return {"Nadi_Game3", i % 8, kWords[i % 10], i % 3 != 0, 1.25f}; }

}  // namespace

static void BM_AnswerDuringPlay(benchmark::State& state) {
    Log::SetPrinting(false);
    Folder folder;
    SqliteHistory history(folder.path.string());
    int i = 0;
    for (auto _ : state) {
        history.RecordAnswer(Answer(i++));
        if (history.Queued() >= 200) {  // a game's worth; the game end is measured below
            state.PauseTiming();
            history.RecordGame({"Nadi_Game3", 60, 1400});
            state.ResumeTiming();
        }
    }
}
// A fixed count: an answer costs well under a microsecond, so the library
// would otherwise ask for millions of them, each two hundred a game written
// outside the timing — minutes of writes and a file of a gigabyte.
BENCHMARK(BM_AnswerDuringPlay)->Iterations(20000);

// The frame a game ends in: `range(0)` answers and the game row written together.
static void BM_GameEndWrite(benchmark::State& state) {
    Log::SetPrinting(false);
    Folder folder;
    SqliteHistory history(folder.path.string());
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int a = 0; a < state.range(0); ++a) history.RecordAnswer(Answer(i++));
        state.ResumeTiming();
        history.RecordGame({"Nadi_Game3", 60, 1400});
    }
}
BENCHMARK(BM_GameEndWrite)->Arg(0)->Arg(30)->Arg(200)->Unit(benchmark::kMicrosecond);

// The progress page's two queries on a file of 10,000 answers, and the file's size.
static void BM_ProgressPageAfter10000Answers(benchmark::State& state) {
    Log::SetPrinting(false);
    Folder folder;
    SqliteHistory history(folder.path.string());
    for (int i = 0; i < 10000; ++i) {
        history.RecordAnswer(Answer(i));
        if (i % 30 == 29) history.RecordGame({"Nadi_Game" + std::to_string(1 + i / 30 % 10), 60, float(i % 1500)});
    }
    history.Flush();
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.Progress());
        benchmark::DoNotOptimize(history.MostMissed(6));
    }
    std::uintmax_t bytes = 0;
    for (const auto& e : fs::directory_iterator(folder.path)) bytes += e.file_size();
    state.counters["folder_bytes"] = double(bytes);
    state.counters["db_bytes"] = double(fs::file_size(folder.path / SqliteHistory::kFileName));
}
BENCHMARK(BM_ProgressPageAfter10000Answers)->Unit(benchmark::kMicrosecond);

// The engine frame in which a find-the-picture game runs out of time, with
// 30 answers waiting: range(0) 1 writes them and the game's row in that frame,
// 0 is the same frame with no history kept.
static void BM_FrameAGameEndsIn(benchmark::State& state) {
    Log::SetPrinting(false);
    Folder folder;
    Services services;
    services.resources = std::make_shared<AssetResources>(NADI_BENCH_ASSETS);
    std::shared_ptr<SqliteHistory> history;
    if (state.range(0)) services.history = history = std::make_shared<SqliteHistory>(folder.path.string());
    Harness h(services);
    RegisterAllScenes(h.engine());
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h->LoadSceneNow("Nadi_Game1");
        h.StepFrames(3);
        if (history)
            for (int a = 0; a < 30; ++a) history->RecordAnswer(Answer(i++));
        auto* game = h->FindComponent<TimedGameController>();
        game->GetCountdown().SetTimeLeft(0.001f);
        state.ResumeTiming();
        h.Step();
        benchmark::DoNotOptimize(game->IsGameOver());
    }
}
BENCHMARK(BM_FrameAGameEndsIn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
