// The level table is edited by parents and teachers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"
#include "shell/LevelTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nadi::Log::SetPrinting(false);
    nadi::LevelTable::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.tsv");
    return 0;
}
