// The board search on the sizes the puzzle uses: a roomy 12 x 12 board and a
// tight 10 x 10 one with filter words, which makes every placement and every
// filled cell run the filter check.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "tarvo/BoardConfig.h"
#include "tarvo/BoardCreator.h"

namespace {

// Ten words of five letters each, 50 letters for 144 cells, so even with no letters shared about
// two thirds of the board is left to fill.
nadi::BoardConfig OrdinaryWords() {
    nadi::BoardConfig config;
    config.rowSize = 12;
    config.columnSize = 12;
    config.words = {u"apple", u"house", u"water", u"chair", u"table",
                    u"bread", u"green", u"music", u"river", u"happy"};
    return config;
}

// The sixteen words hold 76 letters for 100 cells.
nadi::BoardConfig FilteredAnimals() {
    nadi::BoardConfig config;
    config.rowSize = 10;
    config.columnSize = 10;
    config.words = {u"cat",   u"dog",   u"horse", u"zebra", u"tiger", u"lion",  u"monkey", u"rabbit",
                    u"mouse", u"sheep", u"goat",  u"camel", u"panda", u"koala", u"eagle",  u"whale"};
    config.filterWords = {u"bad", u"dumb", u"ugly"};
    return config;
}

// Each iteration searches with the next seed, starting from 1, so the timing covers many different
// boards, yet the sequence of seeds is the same in each run.
void Run(benchmark::State& state, const nadi::BoardConfig& base) {
    std::uint64_t seed = 1;
    std::int64_t attempts = 0;
    std::int64_t placed = 0;
    for (auto _ : state) {
        // A fresh copy for each search, because the search reorders the words it is given; the
        // copy is part of the measured time.
        nadi::BoardConfig config = base;
        nadi::BoardCreator::SearchStats stats;
        auto board = nadi::BoardCreator::Search(config, nadi::SystemClock(), seed++, &stats);
        benchmark::DoNotOptimize(board);
        attempts += stats.attempts;
        // A search that gives no board adds nothing here, though its attempts are counted above.
        if (board) placed += std::int64_t(board->usedWords.size());
    }
    // kAvgIterations divides the sum by the number of iterations: 10, 10 and 9 words placed in
    // three searches show as 9.67.
    state.counters["attempts"] = benchmark::Counter(double(attempts), benchmark::Counter::kAvgIterations);
    state.counters["placed"] = benchmark::Counter(double(placed), benchmark::Counter::kAvgIterations);
}

void BM_Search12x12Ordinary10(benchmark::State& state) {
    Run(state, OrdinaryWords());
}
void BM_Search10x10Animals16Filtered(benchmark::State& state) {
    Run(state, FilteredAnimals());
}

}  // namespace

BENCHMARK(BM_Search12x12Ordinary10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Search10x10Animals16Filtered)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
