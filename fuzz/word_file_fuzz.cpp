// The puzzle's word files are plain text a parent may edit.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "tarvo/TarvoController.h"

// Feeds the raw input as a word file to CheckCategoryWords, with a limit of 6 and two filter
// words, and traps if a returned word is empty or longer than 6.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nadi::Log::SetPrinting(false);
    const std::vector<std::u16string> filters{u"ab", u"笨"};
    auto words = nadi::TarvoController::CheckCategoryWords(
        "fuzz", std::string_view(reinterpret_cast<const char*>(data), size), 6, filters);
    for (const auto& w : words)
        if (w.empty() || w.size() > 6) __builtin_trap();
    return 0;
}
