// The category wheel reads the downloaded question document its own way: one
// category per "category" element, each with its name, icon and colour. Any
// text must give slices without crashing, within the reader's bounds, and
// every slice it gives must have a question to ask.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/OutsideText.h"
#include "platform/fakes/Harness.h"
#include "zar/Category.h"
#include "zar/ZarCategoryReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nadi::Log::SetPrinting(false);
    static nadi::Harness harness;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nadi::ZarXmlReadOptions options;
    options.answerButtons = 4;
    const auto document = nadi::ZarXmlReader::Parse(text);
    nadi::Node* holder = harness->SceneRoot().AddChild("Categories");
    const auto categories = nadi::ZarCategoryReader::Read(document, *holder, harness.resources.get(), options,
                                                          "題目", nadi::Color::White());
    if (!document && !categories.empty()) __builtin_trap();
    for (const nadi::Category* c : categories) {
        if (!c->questions || c->questions->empty()) __builtin_trap();
        std::string name = c->categoryName;
        if (nadi::OutsideText::Cut(name, nadi::OutsideText::kMaxNameCharacters)) __builtin_trap();
    }
    holder->Destroy();
    harness.Step();
    return 0;
}
