// Engine hot paths: building a dense grid, one frame of it, and path lookups.
#include <benchmark/benchmark.h>

#include "platform/fakes/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDispatcher.h"
#include "platform/ui/Text.h"

using namespace nadi;

namespace {
// A cell like the games use: image, button, label child; parked hidden.
void BuildGridScene(Node& root) {
    Node* grid = root.AddChild("Grid");
    grid->rect.Stretch(20, 20, 20, 20);
    auto* layout = grid->AddComponent<GridLayout>();
    layout->cellSize = {30, 30};
    layout->spacing = {2, 2};
    Node* cell = root.AddChild("Cell");
    cell->AddComponent<Image>();
    cell->AddComponent<Button>()->AddListener([] {});
    cell->AddChild("Text")->AddComponent<Text>()->text = "字";
    cell->SetActive(false);
}

void CloneCells(Harness& h, int count) {
    Node* grid = h->Find("Grid");
    Node* tmpl = h->SceneRoot().Child("Cell");
    for (int i = 0; i < count; ++i) {
        Node* c = h->Instantiate(*tmpl, grid);
        c->SetActive(true);
    }
}
}  // namespace

static void BM_Clone1200CellsAndLayOut(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Harness h;
        h->LoadFixture("Grid", BuildGridScene);
        state.ResumeTiming();
        CloneCells(h, 1200);
        h->Find("Grid")->Get<GridLayout>()->Layout();
        benchmark::DoNotOptimize(h->Find("Grid")->ChildCount());
    }
}
BENCHMARK(BM_Clone1200CellsAndLayOut)->Unit(benchmark::kMillisecond);

static void BM_FrameOf1200Cells(benchmark::State& state) {
    Harness h;
    h->LoadFixture("Grid", BuildGridScene);
    CloneCells(h, 1200);
    h.Step();
    const Vec2 probe = h->Find("Grid")->WorldCenter();
    for (auto _ : state) {
        h.Step();  // update, routines, invokes, layout
        benchmark::DoNotOptimize(PointerDispatcher::HitTest(h.engine(), probe));
    }
}
BENCHMARK(BM_FrameOf1200Cells)->Unit(benchmark::kMicrosecond);

static void BM_FindByPathAmong5000(benchmark::State& state) {
    Harness h;
    h->LoadFixture("Deep", [](Node& root) {
        // 50 panels × 10 groups × 10 leaves = 5000 leaves (+ 550 inner nodes).
        for (int p = 0; p < 50; ++p) {
            Node* panel = root.AddChild("Panel" + std::to_string(p));
            for (int g = 0; g < 10; ++g) {
                Node* group = panel->AddChild("Group" + std::to_string(g));
                for (int l = 0; l < 10; ++l) group->AddChild("Leaf" + std::to_string(l));
            }
        }
    });
    for (auto _ : state) {
        benchmark::DoNotOptimize(h->Find("Panel49/Group9/Leaf9"));  // the last one, worst case
        benchmark::DoNotOptimize(h->SceneRoot().Find("Panel25/Group5/Leaf5"));
    }
}
BENCHMARK(BM_FindByPathAmong5000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
