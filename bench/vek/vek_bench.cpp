// The reveal game's costly moments on the real scene and pictures: loading
// "Nadi_Vek" up to its first frame, the frame that sets up a picture (words
// dealt, buttons mixed), and a frame of the colour fade.
#include <benchmark/benchmark.h>

#include "app/SceneRegistry.h"
#include "platform/fakes/Harness.h"
#include "platform/services/AssetResources.h"
#include "vek/VekGameController.h"

using namespace nadi;

namespace {

// Reads the pictures and data from the real asset folder; both ways of building a harness below
// start from it.
Services RealAssets() {
    Services s;
    s.resources = std::make_shared<AssetResources>(NADI_BENCH_ASSETS);
    return s;
}

// Brings the scene to a running game before any timing: load, one frame, unpause, one more frame.
// The harness is a member, so it is built before the constructor body uses it.
struct VekScene {
    Harness h{RealAssets()};
    VekScene() {
        RegisterAllScenes(h.engine());
        h->LoadSceneNow("Nadi_Vek");
        h.Step();
        h->Find("GameController")->Get<VekGameController>()->Unpause();
        h.Step();
    }
    VekGameController& Controller() { return *h->Find("GameController")->Get<VekGameController>(); }
};

}  // namespace

// The engine and its scene list are made once, outside the timing. From the second round on, each
// load starts with the scene from the round before already in the engine.
static void BM_LoadNadiVekToItsFirstFrame(benchmark::State& state) {
    Harness h{RealAssets()};
    RegisterAllScenes(h.engine());
    for (auto _ : state) {
        h->LoadSceneNow("Nadi_Vek");
        h.Step();
        benchmark::DoNotOptimize(h->Find("GameController"));
    }
}
BENCHMARK(BM_LoadNadiVekToItsFirstFrame)->Unit(benchmark::kMillisecond);

static void BM_FrameThatSetsUpAPicture(benchmark::State& state) {
    VekScene scene;
    VekGameController& c = scene.Controller();
    for (auto _ : state) {
        // Both the start of the routine and the frame after it are timed.
        c.StartRoutine(c.UpdateLevel());
        scene.h.Step();
        benchmark::DoNotOptimize(c.TimeRunning());
    }
}
BENCHMARK(BM_FrameThatSetsUpAPicture)->Unit(benchmark::kMicrosecond);

static void BM_FrameOfTheColourFade(benchmark::State& state) {
    VekScene scene;
    VekGameController& c = scene.Controller();
    for (auto _ : state) {
        state.PauseTiming();
        // Starting and stopping the fade are left out of the time. Each round begins a new fade
        // and stops it after one frame, so fades don't pile up and the frame measured is the one
        // right after the start.
        Routine reveal = c.StartRoutine(c.RevealObject());
        state.ResumeTiming();
        scene.h.Step();
        state.PauseTiming();
        c.StopRoutine(reveal);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameOfTheColourFade)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
