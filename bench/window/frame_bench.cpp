// A frame of the level menu and of "Nadi_Game1" at its densest level (the
// smallest cells), on the headless engine with the off-screen renderer:
// the engine step alone, a frame that changes nothing (planned, compared, not
// drawn), a frame where the countdown moved, and a frame drawn whole. Each
// reports the heap allocations a frame makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/SceneRegistry.h"
#include "kip/KipGameController.h"
#include "platform/fakes/Harness.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/AssetResources.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace nadi;

namespace {

struct Scene {
    Harness h;
    std::unique_ptr<SdlRenderer> renderer;
    explicit Scene(const char* name) : h(Assets()) {
        RegisterAllScenes(h.engine());
        h->LoadSceneNow(name);
        if (auto* game = h->FindComponent<KipGameController>()) {
            game->imageSize = game->minimumImageSize;  // the densest grid
            h.StepSeconds(0.1);
        }
        renderer = SdlRenderer::CreateOffscreen(1280, 720, NADI_BENCH_ASSETS);
        h->SetRenderer(renderer.get());
        h.StepSeconds(1.5);  // past the cells' entrance
    }
    ~Scene() { h->SetRenderer(nullptr); }
    static Services Assets() {
        Services s;
        s.resources = std::make_shared<AssetResources>(NADI_BENCH_ASSETS);
        return s;
    }
};

enum class Mode { StepOnly, Unchanged, Playing, Whole };

void RunFrames(benchmark::State& state, const char* scene, Mode mode) {
    Scene s(scene);
    if (mode == Mode::StepOnly) s.h->SetRenderer(nullptr);
    if (mode == Mode::Unchanged) s.h->SetTimeScale(0);  // the countdown stands still
    long drawn = s.renderer->FramesDrawn();
    const long before = allocations.load();
    for (auto _ : state) {
        if (mode == Mode::Whole) s.renderer->Invalidate();
        s.h.Step();
    }
    const double frames = double(state.iterations());
    state.counters["allocs/frame"] = double(allocations.load() - before) / frames;
    state.counters["drawn/frame"] = double(s.renderer->FramesDrawn() - drawn) / frames;
    state.counters["calls"] = s.renderer->LastDrawCalls();
}

}  // namespace

static void BM_MenuStep(benchmark::State& st) {
    RunFrames(st, "Nadi_StartMenu", Mode::StepOnly);
}
static void BM_MenuUnchanged(benchmark::State& st) {
    RunFrames(st, "Nadi_StartMenu", Mode::Unchanged);
}
static void BM_MenuWhole(benchmark::State& st) {
    RunFrames(st, "Nadi_StartMenu", Mode::Whole);
}
static void BM_Game1Step(benchmark::State& st) {
    RunFrames(st, "Nadi_Game1", Mode::StepOnly);
}
static void BM_Game1Unchanged(benchmark::State& st) {
    RunFrames(st, "Nadi_Game1", Mode::Unchanged);
}
static void BM_Game1Playing(benchmark::State& st) {
    RunFrames(st, "Nadi_Game1", Mode::Playing);
}
static void BM_Game1Whole(benchmark::State& st) {
    RunFrames(st, "Nadi_Game1", Mode::Whole);
}
BENCHMARK(BM_MenuStep);
BENCHMARK(BM_MenuUnchanged);
BENCHMARK(BM_MenuWhole);
BENCHMARK(BM_Game1Step);
BENCHMARK(BM_Game1Unchanged);
BENCHMARK(BM_Game1Playing);
BENCHMARK(BM_Game1Whole);
BENCHMARK_MAIN();
