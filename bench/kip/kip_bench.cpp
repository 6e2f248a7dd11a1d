// The find-the-picture game's heaviest moment: building a level of the real
// first scene at the smallest cells, where the grid is densest.
#include <benchmark/benchmark.h>

#include "app/SceneRegistry.h"
#include "kip/KipGameController.h"
#include "platform/fakes/Harness.h"
#include "platform/services/AssetResources.h"

using namespace nadi;

static void BM_KipLevelAtSmallestCells(benchmark::State& state) {
    Log::SetPrinting(false);
    Services services;
    services.resources = std::make_shared<AssetResources>(NADI_BENCH_ASSETS);
    Harness h(services);
    RegisterAllScenes(h.engine());
    h->LoadSceneNow("Nadi_Game1");
    h.Step();
    auto& controller = *h->Find("GameController")->Get<KipGameController>();
    controller.imageSize = controller.minimumImageSize;
    controller.GetCountdown().SetTimeLeft(1e9f);
    Node& grid = *controller.gridObject;
    for (auto _ : state) {
        state.PauseTiming();
        grid.DestroyChildren();
        h.Step();
        state.ResumeTiming();
        controller.StartRoutine(controller.CreateLevel());  // runs to its end-of-frame wait
        benchmark::DoNotOptimize(grid.ChildCount());
    }
    state.counters["cells"] = double(grid.ChildCount());
}
BENCHMARK(BM_KipLevelAtSmallestCells)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
