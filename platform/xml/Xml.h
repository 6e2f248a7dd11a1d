#pragma once
// An XML document as a plain tree of nodes that game code can walk without
// seeing the library behind it. Elements, character data (text and CDATA),
// comments and processing instructions are kept in document order; text that
// is only white space between elements is not a node. Entity and character
// references are decoded; text is never trimmed. No DTD is processed and no
// outside entity is ever fetched.
#include <cstddef>
#include <iterator>
#include <memory>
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

// How big a tree a document may make. Outside text is read with limits, so
// that a small document cannot grow into a huge tree.
struct XmlLimits {
    int maxDepth = 256;             // elements inside elements
    std::size_t maxNodes = 1 << 22;  // nodes of every kind, the root included
};

struct XmlDocument {
    XmlNode root;  // the one root element

    // Never throws: a text that is not one well-formed document, or one
    // beyond the limits, gives nothing and, when asked, a one-line reason.
    static std::optional<XmlDocument> Parse(std::string_view text, std::string* error = nullptr,
                                            const XmlLimits& limits = {});
};

// Nodes picked out of a document (the records of a question list), which
// stay in the document: the list keeps it alive, so that nothing is copied
// with everything under it, and nested picks cost nothing extra.
class XmlNodeList {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = XmlNode;
        using difference_type = std::ptrdiff_t;
        using pointer = const XmlNode*;
        using reference = const XmlNode&;
        explicit Iterator(const XmlNode* const* at_ = nullptr) : at(at_) {}
        const XmlNode& operator*() const { return **at; }
        const XmlNode* operator->() const { return *at; }
        Iterator& operator++() {
            ++at;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++at;
            return before;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const XmlNode* const* at;
    };

    XmlNodeList() = default;
    XmlNodeList(std::shared_ptr<const XmlDocument> document_, std::vector<const XmlNode*> nodes_)
        : document(std::move(document_)), nodes(std::move(nodes_)) {}

    std::size_t size() const { return nodes.size(); }
    bool empty() const { return nodes.empty(); }
    const XmlNode& operator[](std::size_t i) const { return *nodes[i]; }
    Iterator begin() const { return Iterator(nodes.data()); }
    Iterator end() const { return Iterator(nodes.data() + nodes.size()); }

private:
    std::shared_ptr<const XmlDocument> document;
    std::vector<const XmlNode*> nodes;
};

}  // namespace nadi
