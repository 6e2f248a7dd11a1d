// From the release of the record button to a recording the game can play:
// the take trimmed and evened out, written as WAV, read back and decoded.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/services/DiskStorage.h"
#include "platform/services/VoiceRecordings.h"
#include "platform/services/VoiceTake.h"

namespace {

void BM_TakeToPlayable(benchmark::State& state) {
    constexpr int kRate = 48000;
    // Half a second of room, a two-second word, half a second of room.
    std::vector<float> raw(kRate / 2, 0.001f);
    for (int i = 0; i < 2 * kRate; ++i) raw.push_back(0.3f * std::sin(float(i) * 0.05f));
    raw.resize(raw.size() + kRate / 2, 0.001f);
    const auto folder = std::filesystem::temp_directory_path() / "nadi-voice-bench";
    nadi::VoiceRecordings voices({std::make_shared<nadi::DiskStorage>(folder.string())});
    size_t bytes = 0;
    for (auto _ : state) {
        const nadi::VoiceTake take = nadi::PrepareVoiceTake(raw, kRate);
        voices.Save("蘋果", take);
        auto clip = voices.Load("蘋果");
        benchmark::DoNotOptimize(clip);
        bytes = take.samples.size() * 2 + 44;
    }
    state.counters["file_bytes"] = double(bytes);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TakeToPlayable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
