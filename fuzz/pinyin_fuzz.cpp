// The pronunciation table ships with the content and can be edited; the
// text it reads comes from every content file. The input is split in two at
// its first NUL byte: a table, then a text to read with it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/espeak/PinyinTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nadi::Log::SetPrinting(false);
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\0');
    const std::string_view table = input.substr(0, cut);
    const std::string_view text = cut == input.npos ? table : input.substr(cut + 1);
    nadi::PinyinTable pinyin;
    pinyin.LoadWords(table, "fuzz.tsv");
    pinyin.LoadUnihanText(table);
    pinyin.ToPinyin(text);
    nadi::PinyinTable::ToneNumbered(text.substr(0, 16));
    return 0;
}
