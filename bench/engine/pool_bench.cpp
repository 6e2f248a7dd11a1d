// Taking every cell of a large board from the object pool: the time per cell
// must stay flat as the board grows (a take used to walk the whole pool).
#include <benchmark/benchmark.h>

#include "platform/fakes/Harness.h"
#include "platform/tools/ObjectPool.h"

namespace {

void BM_PoolTakeAll(benchmark::State& state) {
    const int cells = int(state.range(0));
    nadi::Harness h;
    nadi::Node* prefab = nullptr;
    nadi::Node* holder = nullptr;
    h->LoadFixture("Pool", [&](nadi::Node& root) {
        prefab = root.AddChild("Cell");
        holder = root.AddChild("Holder");
    });
    nadi::ObjectPool pool(*prefab, 25, *holder);
    for (auto _ : state) {
        for (int i = 0; i < cells; ++i) pool.GetObject()->Show();
        state.PauseTiming();
        pool.ReturnAllObjectsToPool();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * cells);
}

}  // namespace

BENCHMARK(BM_PoolTakeAll)->Arg(100)->Arg(10000)->Arg(90000)->Unit(benchmark::kMillisecond);
