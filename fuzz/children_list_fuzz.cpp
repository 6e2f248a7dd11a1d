// The list of children (children.tsv) may be edited by hand; what it names
// becomes folder names, so every read is checked, and what is written reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/Log.h"
#include "shell/ChildProfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nadi::Log::SetPrinting(false);
    const auto children = nadi::ChildProfiles::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (children.size() > nadi::ChildProfiles::kMaxChildren) std::abort();
    for (const auto& c : children)
        if (c.id < 1 || c.id > 999) std::abort();
    if (nadi::ChildProfiles::Parse(nadi::ChildProfiles::Format(children)).size() != children.size()) std::abort();
    return 0;
}
