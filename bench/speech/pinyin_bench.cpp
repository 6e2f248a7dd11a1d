// Reading text into pinyin: the time per character should stay flat as the
// text grows and as the table's longest word grows.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/espeak/PinyinTable.h"

using namespace nadi;

namespace {
PinyinTable MakeTable(int longestWord) {
    PinyinTable table;
    table.AddWord("蘋果", "ping2 guo3");
    table.AddWord("香蕉", "xiang1 jiao1");
    std::string longWord;
    for (int i = 0; i < longestWord; ++i) longWord += "蘋";
    longWord += "梨";  // so no text below ever matches it whole
    table.AddWord(longWord, "x");
    table.LoadUnihanText("U+860B\tkMandarin\tpíng\nU+679C\tkMandarin\tguǒ\n");
    return table;
}

void BM_ToPinyin(benchmark::State& state) {
    const int characters = int(state.range(0));
    const PinyinTable table = MakeTable(int(state.range(1)));
    std::string text;
    for (int i = 0; i < characters; ++i) text += "蘋";  // walks deep into the long word at every place
    Log::SetPrinting(false);
    for (auto _ : state) benchmark::DoNotOptimize(table.ToPinyin(text));
    state.SetItemsProcessed(state.iterations() * characters);
    Log::SetPrinting(true);
}
BENCHMARK(BM_ToPinyin)->ArgsProduct({{2000, 4000, 8000}, {4, 64}})->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
