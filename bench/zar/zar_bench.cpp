// One quiz frame while the question list is being downloaded, with the
// window's settings (no frame waits on the network). "longest_us" is the
// slowest single frame seen; the server takes the request and never answers,
// so every measured frame has the transfer under way.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "app/SceneRegistry.h"
#include "platform/download/CurlDownload.h"
#include "platform/fakes/Harness.h"
#include "tests/zar/LocalHttpServer.h"
#include "zar/ZarGameController.h"

using namespace nadi;

// Steps one frame an iteration and reports the longest frame as "longest_us".
static void StepFramesTimingTheLongest(benchmark::State& state, Harness& h) {
    double longest = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        h.Step();
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        if (us > longest) longest = us;
    }
    state.counters["longest_us"] = longest;
}

static void BM_QuizFrameWhileDownloading(benchmark::State& state) {
    ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    test::LocalHttpServer server({200, "", true});
    Services services;
    services.download = std::make_shared<CurlDownload>(0);
    services.run.questionsUrl = server.Url();
    Harness h(services);
    h.resources->texts["quiz/questions.xml"] = "<quiz/>";
    RegisterAllScenes(h.engine());
    h->LoadSceneNow("Nadi_Quiz");
    h.Step();
    h.Tap("StartCanvas/ButtonStart");
    auto* quiz = h->FindComponent<ZarGameController>();
    StepFramesTimingTheLongest(state, h);
    state.counters["under_way"] = quiz && quiz->DownloadUnderWay() ? 1 : 0;
}
BENCHMARK(BM_QuizFrameWhileDownloading)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The same frames with no download, for comparison: a question open, its countdown running.
static void BM_QuizFrameAskingAQuestion(benchmark::State& state) {
    Harness h;
    h.resources->texts["quiz/questions.xml"] =
        "<quiz><record><Question>q</Question><Bonus>100</Bonus><Time>100000</Time><Answers>"
        "<Answer a='true' b=''>1</Answer><Answer a='false' b=''>2</Answer></Answers></record></quiz>";
    RegisterAllScenes(h.engine());
    h->LoadSceneNow("Nadi_Quiz");
    h.Step();
    h.Tap("StartCanvas/ButtonStart");
    h.StepFrames(60);
    StepFramesTimingTheLongest(state, h);
}
BENCHMARK(BM_QuizFrameAskingAQuestion)->Iterations(3000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
