#pragma once
// An XML document as a plain tree of nodes that game code can walk without
// seeing the library behind it. Elements, character data (text and CDATA),
// comments and processing instructions are kept in document order; text that
// is only white space between elements is not a node. Entity and character
// references are decoded; text is never trimmed. No DTD is processed and no
// outside entity is ever fetched.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nadi {

struct XmlNode {
    enum class Kind { Element, Text, Comment, Instruction };
    Kind kind = Kind::Element;
    std::string name;   // elements and instructions
    std::string value;  // text, comments, instructions
    std::vector<std::pair<std::string, std::string>> attributes;  // in start-tag order
    std::vector<XmlNode> children;

    bool IsElement() const { return kind == Kind::Element; }
    bool IsElement(std::string_view n) const { return kind == Kind::Element && name == n; }
    // All character data inside, in order, as one string.
    std::string InnerText() const;
    // Every element with this name at any depth below, in document order.
    void CollectElements(std::string_view elementName, std::vector<const XmlNode*>& out) const;
};

struct XmlDocument {
    XmlNode root;  // the one root element

    // Never throws: a text that is not one well-formed document gives nothing
    // and, when asked, a one-line reason with the offset.
    static std::optional<XmlDocument> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace nadi
