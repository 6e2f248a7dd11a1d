// The first draw of a quiz question too long for its panel: the renderer
// fits the wrapped text to the box (shrinking it) and makes its picture.
// Each round draws with a new renderer, so nothing is found in a cache; the
// text grows to show how the cost grows with its length.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/fakes/Harness.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Text.h"

using namespace nadi;

namespace {

std::string Question(int characters) {
    // Characters a question is made of, punctuation included, so the breaks
    // fall where they do in a real question.
    static const char* const kWords[] = {"小朋友", "，", "請問", "下面", "哪一種", "動物", "會", "在", "水裡",
                                         "游泳", "呢", "？", "牠們", "住在", "大海", "和", "河流", "裡", "。",
                                         "「", "魚", "」", "有", "鰭", "也", "有", "尾巴", "、"};
    std::string out;
    int count = 0;
    for (int i = 0; count < characters; ++i) {
        const std::string word = kWords[i % (sizeof kWords / sizeof *kWords)];
        out += word;
        count += int(word.size() / 3);
    }
    return out;
}

void BM_FirstDrawOfALongQuestion(benchmark::State& state) {
    SDL_Init(0);
    Harness h;
    const std::string words = Question(int(state.range(0)));
    const bool zhuyin = state.range(1) != 0;
    h->LoadFixture("Question", [&](Node& root) {
        Node* box = root.AddChild("Text");
        box->EditRect().Place({0, 0}, {340, 308}, {580, 384},
                              {0, 0});  // the question panel without a picture
        Text* t = box->AddComponent<Text>();
        t->SetText(words);
        t->Edit().fontSize = 60;
        t->Edit().bold = true;
        t->Edit().zhuyin = zhuyin;
    });
    for (auto _ : state) {
        state.PauseTiming();
        auto renderer = SdlRenderer::CreateOffscreen(1280, 720, NADI_BENCH_ASSETS);
        state.ResumeTiming();
        renderer->Render(h.engine());
        benchmark::DoNotOptimize(renderer->Surface()->pixels);
        state.PauseTiming();
        renderer.reset();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(state.range(0)) + " characters" + (zhuyin ? ", 注音" : ""));
}
BENCHMARK(BM_FirstDrawOfALongQuestion)->Args({300, 0})->Args({300, 1})->Args({2000, 0})->Args({16000, 0})->Unit(benchmark::kMillisecond);

// A clock that shows a new time each second beside labels of other sizes
// (so the faces are set to another size between them): the frame of a tick,
// which draws the clock's new words and takes everything else as it was.
void BM_AClockTicks(benchmark::State& state) {
    SDL_Init(0);
    Harness h;
    Text* clock = nullptr;
    h->LoadFixture("Clock", [&](Node& root) {
        for (int i = 0; i < 6; ++i) {
            Node* label = root.AddChild("Label");
            label->EditRect().Place({0, 0}, {100, 60.0f + 100 * float(i)}, {500, 90}, {0, 0});
            Text* t = label->AddComponent<Text>();
            t->SetText(i % 2 ? "已尋得: 3/16" : "動物");
            t->Edit().fontSize = 30.0f + 8 * float(i);
            t->Edit().bold = i % 3 == 0;
        }
        Node* box = root.AddChild("Clock");
        box->EditRect().Place({0, 0}, {900, 600}, {200, 80}, {0, 0});
        clock = box->AddComponent<Text>();
        clock->Edit().fontSize = 48;  // as the puzzle's clock: bold, white
        clock->Edit().bold = true;
    });
    auto renderer = SdlRenderer::CreateOffscreen(1280, 720, NADI_BENCH_ASSETS);
    int second = 0;
    for (auto _ : state) {
        // Never the same time twice, as a clock's time: no picture of it is kept yet.
        char shown[16];
        std::snprintf(shown, sizeof shown, "%d:%02d", second / 60, second % 60);
        clock->SetText(shown);
        ++second;
        renderer->Render(h.engine());
        benchmark::DoNotOptimize(renderer->Surface()->pixels);
    }
}
BENCHMARK(BM_AClockTicks)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
