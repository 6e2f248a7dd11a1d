// Engine hot paths: building a dense grid, one frame of it (with and without a
// focus ring to follow), path lookups, and the settings file at its limits.
#include <benchmark/benchmark.h>

#include "platform/fakes/Harness.h"
#include "platform/services/FileSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDispatcher.h"
#include "platform/ui/Text.h"

using namespace nadi;

namespace {
// A cell like the games use: image, button, label child; parked hidden.
void BuildGridScene(Node& root) {
    Node* grid = root.AddChild("Grid");
    grid->EditRect().Stretch(20, 20, 20, 20);
    auto* layout = grid->AddComponent<GridLayout>();
    layout->cellSize = {30, 30};
    layout->spacing = {2, 2};
    Node* cell = root.AddChild("Cell");
    cell->AddComponent<Image>();
    cell->AddComponent<Button>()->AddListener([] {});
    cell->AddChild("Text")->AddComponent<Text>()->SetText("字");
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

// The same frame with a focus manager, so the focus ring looks for the screen
// on top and follows the selected cell every frame.
static void BM_FrameOf1200CellsWithFocusRing(benchmark::State& state) {
    Harness h;
    h->LoadFixture("Grid", [](Node& root) {
        BuildGridScene(root);
        root.AddChild("EventSystem")->AddComponent<FocusManager>();
    });
    CloneCells(h, 1200);
    h.Step();
    h->CurrentFocus()->SetSelected(h->Find("Grid")->ChildAt(600));
    const Vec2 probe = h->Find("Grid")->WorldCenter();
    for (auto _ : state) {
        h.Step();
        benchmark::DoNotOptimize(PointerDispatcher::HitTest(h.engine(), probe));
    }
}
BENCHMARK(BM_FrameOf1200CellsWithFocusRing)->Unit(benchmark::kMicrosecond);

namespace {
// A settings file of `keys` high scores, Windows line endings.
std::string SettingsText(size_t keys) {
    std::string text;
    for (size_t i = 0; i < keys; ++i) text += "1400\tNadi_Game" + std::to_string(i) + "HighScore\r\n";
    return text;
}
}  // namespace

// Reading the largest file the game accepts: the key cap's worth of settings
// padded with comments up to the size cap.
static void BM_SettingsLoadAtTheCaps(benchmark::State& state) {
    auto storage = std::make_shared<MemoryStorage>();
    std::string text = SettingsText(FileSettings::kMaxKeys);
    while (text.size() + 80 < FileSettings::kMaxFileBytes) text += "# " + std::string(76, 'x') + "\n";
    for (auto _ : state) {
        storage->files["settings.txt"] = text;
        FileSettings settings(storage);
        benchmark::DoNotOptimize(settings.GetFloat("Nadi_Game1HighScore"));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_SettingsLoadAtTheCaps)->Unit(benchmark::kMillisecond);

// One stored high score with the key cap's worth of settings: every change is
// written whole, so this is what a save costs at the most.
static void BM_SettingsSaveAtTheKeyCap(benchmark::State& state) {
    auto storage = std::make_shared<MemoryStorage>();
    storage->files["settings.txt"] = SettingsText(FileSettings::kMaxKeys);
    FileSettings settings(storage);
    float score = 0;
    for (auto _ : state) settings.SetFloat("Nadi_Game1HighScore", score += 1);
}
BENCHMARK(BM_SettingsSaveAtTheKeyCap)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
