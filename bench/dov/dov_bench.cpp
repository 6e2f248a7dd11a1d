// The pair-matching game's heaviest frame: building its fullest board (eight
// pairs, sixteen buttons) in the real scene and laying it out, and an
// ordinary frame of play with that board on screen.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "app/SceneRegistry.h"
#include "dov/DovGameController.h"
#include "platform/fakes/Harness.h"

using namespace nadi;

namespace {

std::string AssetText(const std::string& name) {
    std::ifstream in(std::string(NADI_BENCH_ASSETS) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The real category list and level table (the board is the shipped one), with
// pictures made up in memory.
Services CategoryOnly() {
    auto resources = std::make_shared<FakeResources>();
    for (const char* name : {"categories/動物.tsv", "levels.tsv"}) resources->texts[name] = AssetText(name);
    Services s;
    s.resources = resources;
    return s;
}

DovGameController& Load(Harness& h) {
    RegisterAllScenes(h.engine());
    h->LoadSceneNow("Nadi_DovPictures");
    h.Step();
    // As the level-up leaves it: the first board hidden, the next one bigger.
    auto& c = *h->Find("GameController")->Get<DovGameController>();
    for (const Handle<Node>& button : c.PairsArray())
        if (button) button->Hide();
    c.pairsCount = 8;
    return c;
}

}  // namespace

static void BM_BuildFullestBoardAndLayOut(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Harness h(CategoryOnly());
        DovGameController& c = Load(h);
        state.ResumeTiming();
        c.UpdateLevel();
        h.Step();
        benchmark::DoNotOptimize(c.PairsLeft());
    }
}
BENCHMARK(BM_BuildFullestBoardAndLayOut)->Unit(benchmark::kMicrosecond);

static void BM_FrameWithFullestBoard(benchmark::State& state) {
    Harness h(CategoryOnly());
    DovGameController& c = Load(h);
    c.UpdateLevel();
    c.GetCountdown().SetTimeLeft(1e9f);
    h.Step();
    for (auto _ : state) h.Step();
    state.counters["buttons"] = double(c.PairsArray().size());
}
BENCHMARK(BM_FrameWithFullestBoard)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
