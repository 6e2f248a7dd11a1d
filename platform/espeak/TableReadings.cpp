#include "platform/espeak/TableReadings.h"

#include <system_error>

#include "platform/core/Log.h"

namespace nadi {

TableReadings::TableReadings(const std::string& pronunciationFile, std::string unihanPath,
                             std::function<bool()> shownSwitch)
    : shown(std::move(shownSwitch)) {
    if (!pronunciationFile.empty()) words.LoadWordsFile(pronunciationFile);
    if (unihanPath.empty()) unihanPath = PinyinTable::FindUnihan();
    if (unihanPath.empty()) {
        Log::Warning("[Readings] No Unihan readings installed (unicode-data); 注音 only for the content's own words.");
        return;
    }
    try {
        loader = std::thread([this, path = unihanPath] {
            unihan.LoadUnihan(path);
            unihanReady.store(true, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        // No threads here (a browser page): read at once, before the first scene.
        unihan.LoadUnihan(unihanPath);
        unihanReady.store(true, std::memory_order_release);
    }
}

// The loader writes to members of this object, and destroying a thread that is still joinable
// would end the program.
TableReadings::~TableReadings() { WaitUntilLoaded(); }

void TableReadings::WaitUntilLoaded() const {
    if (loader.joinable()) loader.join();
}

std::vector<std::string> TableReadings::CharacterReadings(std::string_view text) const {
    std::vector<std::string> out = words.CharacterReadings(text);
    if (!unihanReady.load(std::memory_order_acquire)) return out;
    // Characters outside the content's words are read one by one from the
    // character table; table words keep their own readings (垃圾 le4 se4).
    std::vector<std::string> single;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (!out[i].empty()) continue;
        if (single.empty()) single = unihan.CharacterReadings(text);
        if (i < single.size()) out[i] = single[i];
    }
    return out;
}

}  // namespace nadi
