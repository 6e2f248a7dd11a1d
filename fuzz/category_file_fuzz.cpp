// A level's category file is edited by parents and teachers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/kit/CategoryFile.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nadi::Log::SetPrinting(false);
    nadi::CategoryFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.tsv");
    return 0;
}
