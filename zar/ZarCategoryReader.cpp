/*
 * Turns a parsed question document into Category components under a holder node. Read gathers the
 * "category" elements, refuses the document if one lies inside another, then has ZarXmlReader read
 * the questions of each and keeps those with something to answer. Without such elements the
 * document's root is read as the one category.
 */
#include "zar/ZarCategoryReader.h"

#include <algorithm>
#include <exception>
#include <new>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/OutsideText.h"
#include "zar/Category.h"

namespace nadi {

namespace {

// The -1 for any other character is what makes ParseColour fall back.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Searches the whole subtree, so a category wrapped in other elements is found as well.
bool HasCategoryInside(const XmlNode& group) {
    for (const XmlNode& c : group.children)
        if (c.IsElement() && (c.name == "category" || HasCategoryInside(c))) return true;
    return false;
}

void Refuse(const std::string& why) {
    Log::Error("[Quiz] The wheel's categories could not be read: " + why);
}

}  // namespace

Color ZarCategoryReader::ParseColour(std::string_view hex, Color fallback) {
    if (hex.size() != 7 || hex[0] != '#') return fallback;
    int bytes[3];
    for (int i = 0; i < 3; ++i) {
        const int high = HexDigit(hex[size_t(1 + 2 * i)]), low = HexDigit(hex[size_t(2 + 2 * i)]);
        if (high < 0 || low < 0) return fallback;
        // Two digits make one byte: "#1E90FF" gives 1 * 16 + 14 = 30, then 9 * 16 + 0 = 144, then
        // 15 * 16 + 15 = 255.
        bytes[i] = high * 16 + low;
    }
    return Color::Bytes(bytes[0], bytes[1], bytes[2]);
}

std::vector<Category*> ZarCategoryReader::Read(const std::shared_ptr<const XmlDocument>& document,
                                               Node& holder, IResources* resources,
                                               const ZarXmlReadOptions& options, const std::string& wholeName,
                                               Color fallbackColour) {
    std::vector<Category*> categories;
    if (!document) return categories;
    try {
        std::vector<const XmlNode*> groups;
        document->root.CollectElements("category", groups);
        // Every group is checked before the first is built, so a refusal leaves no nodes under the
        // holder.
        for (const XmlNode* g : groups)
            if (HasCategoryInside(*g)) {
                Refuse("a \"category\" holds another \"category\"");
                return categories;
            }
        auto add = [&](const XmlNode& group, const std::string& fallbackName) {
            ZarXmlReadResult read = ZarXmlReader::ReadIn(document, group, resources, options);
            const QuestionList& questions = read.questions;
            // Also true for an empty list, so a group without questions is dropped here too,
            // before a node is made for it.
            if (!questions || std::none_of(questions->begin(), questions->end(),
                                           [](const Question& q) { return !q.answers.empty(); }))
                return;
            Category* c = holder.AddChild("Category")->AddComponent<Category>();
            // The fallbacks go in first and the attributes overwrite them, so a category without
            // "color" keeps fallbackColour.
            c->categoryName = fallbackName;
            c->categoryColor = fallbackColour;
            for (const auto& [key, value] : group.attributes) {
                if (key == "name")
                    c->categoryName = value;
                else if (key == "icon")
                    c->categoryIcon = ZarXmlReader::LoadPicture(resources, value);
                else if (key == "color")
                    c->categoryColor = ParseColour(value, fallbackColour);
            }
            // Cut after the attributes are read, so the limit holds for the fallback name as well.
            if (OutsideText::Cut(c->categoryName, OutsideText::kMaxNameCharacters))
                Log::Warning("[Quiz] A category's name is longer than " +
                             std::to_string(OutsideText::kMaxNameCharacters) +
                             " characters; only the first " +
                             std::to_string(OutsideText::kMaxNameCharacters) + " are shown.");
            c->questions = questions;
            c->xmlRecords = std::move(read.records);
            categories.push_back(c);
        };
        // An element without a "name" stays nameless; wholeName is used just for the root.
        for (const XmlNode* g : groups) add(*g, {});
        if (groups.empty()) add(document->root, wholeName);
    } catch (const std::bad_alloc&) {
        Refuse("there is not enough memory to read them");
        // The nodes must go before the list is cleared, as it holds the pointers that lead to
        // them.
        for (Category* c : categories) c->GetNode().Destroy();
        categories.clear();
    }
    return categories;
}

}  // namespace nadi
