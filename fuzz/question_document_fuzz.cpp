// The quiz's question document arrives from a web address: whatever the text,
// the reader must answer without crashing, and a read that succeeds must
// give one question per record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/fakes/Fakes.h"
#include "zar/ZarXmlReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nadi::Log::SetPrinting(false);
    static nadi::FakeResources resources;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nadi::ZarXmlReadOptions options;
    options.answerButtons = 4;
    const nadi::ZarXmlReadResult r = nadi::ZarXmlReader::Read(text, &resources, options);
    if (r.ok && (!r.questions || r.questions->size() != r.records.size())) __builtin_trap();
    return 0;
}
