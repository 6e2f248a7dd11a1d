#pragma once
// The readings written beside the words as 注音, from the voice's own tables:
// the content's pronunciation table (read at once, it is small) and the
// Unihan character table, which takes a few hundred milliseconds to unpack
// and so is read on a thread of its own. Until it is in, words of the
// content's table have their readings and other characters none; then the
// generation moves on and the renderer lays those texts out again.
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "platform/espeak/PinyinTable.h"
#include "platform/services/IReadings.h"

namespace nadi {

class TableReadings final : public IReadings {
public:
    // pronunciationFile: <assets>/pronunciation.tsv. unihanPath: empty finds
    // the unicode-data package's. shown: the player's switch (null: always shown).
    TableReadings(const std::string& pronunciationFile, std::string unihanPath, std::function<bool()> shown);
    ~TableReadings() override;
    TableReadings(const TableReadings&) = delete;
    TableReadings& operator=(const TableReadings&) = delete;

    std::vector<std::string> CharacterReadings(std::string_view text) const override;
    bool Shown() const override { return !shown || shown(); }
    int Generation() const override { return unihanReady.load(std::memory_order_acquire) ? 1 : 0; }
    // Blocks until the character table is in (or has failed): a screenshot or
    // a test that must show every reading waits for it.
    void WaitUntilLoaded() const;

private:
    PinyinTable words;    // the content's table only; ready from the start
    PinyinTable unihan;   // written by the loader until unihanReady, then only read
    std::function<bool()> shown;
    std::atomic<bool> unihanReady{false};
    mutable std::thread loader;
};

}  // namespace nadi
