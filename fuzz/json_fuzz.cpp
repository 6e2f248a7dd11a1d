// The JSON reader takes the save file, which a user (or a broken disk) may
// have changed: it must answer every text without crashing, and what it
// reads must survive being written and read again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/json/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nadi::Log::SetPrinting(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto value = nadi::JsonValue::Parse(text, &error)) {
        const std::string dumped = value->Dump();
        auto again = nadi::JsonValue::Parse(dumped, &error);
        if (!again || again->Dump() != dumped) __builtin_trap();
    }
    return 0;
}
