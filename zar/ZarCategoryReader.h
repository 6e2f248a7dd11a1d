#pragma once
// The wheel's categories from a question document, downloaded or the game's
// own: one for each "category" element (its attributes "name", "icon" and
// "color"), or one for the whole document when it has none. Each category's
// questions stay in the document, which is parsed once (ZarXmlReader::Parse)
// and never copied. A category inside another would ask its questions twice
// and make every record the reading of each category above it: such a
// document is refused as a whole.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/xml/Xml.h"
#include "zar/ZarXmlReader.h"

namespace nadi {

class Category;
class IResources;
class Node;

class ZarCategoryReader {
public:
    // A category the wheel can offer has a question with answers; the others
    // are left off. The categories are made under `holder` (one child node
    // each); nothing is made when the document is refused or memory runs out.
    static std::vector<Category*> Read(const std::shared_ptr<const XmlDocument>& document, Node& holder,
                                       IResources* resources, const ZarXmlReadOptions& options,
                                       const std::string& wholeName, Color fallbackColour);

    // "#RRGGBB" in hex digits of either case; anything else is the fallback.
    static Color ParseColour(std::string_view hex, Color fallback);
};

}  // namespace nadi
