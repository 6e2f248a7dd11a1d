// The pick-the-intruder game builds a whole grid in one frame: every cell is
// copied from the template, given its picture and its tap handler, and laid
// out before the frame ends. This measures that frame in the real "Nadi_Lum"
// scene at its smallest cells (64, a finger's width) and at the game's
// default minimum of 20, the densest grid the game can build.
#include <benchmark/benchmark.h>

#include "app/SceneRegistry.h"
#include "lum/LumGameController.h"
#include "platform/fakes/Harness.h"
#include "platform/services/AssetResources.h"

using namespace nadi;

static void BM_LumBuildGridInOneFrame(benchmark::State& state) {
    Services services;
    services.resources = std::make_shared<AssetResources>(NADI_BENCH_ASSETS);
    Harness h(services);
    RegisterAllScenes(h.engine());
    h->LoadSceneNow("Nadi_Lum");
    h.Step();
    auto* controller = h->Find("GameController")->Get<LumGameController>();
    Node* grid = controller->gridObject.Get();
    controller->imageSize = float(state.range(0));
    controller->minimumImageSize = controller->imageSize;
    for (auto _ : state) {
        state.PauseTiming();
        grid->DestroyChildren();
        controller->GetCountdown().SetTimeLeft(1e9f);  // the clock never ends the game under the benchmark
        h.Step();  // the old cells go at the end of this frame
        state.ResumeTiming();
        // The level-up starts the build inside a frame; the frame then lays the cells out.
        controller->StartRoutine(controller->UpdateLevel());
        h.Step();
    }
    state.counters["cells"] = double(grid->ChildCount());
}
BENCHMARK(BM_LumBuildGridInOneFrame)->Arg(64)->Arg(20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
