/*
 * Parses XML text with pugixml and copies the result into plain XmlNode values. Parse loads the
 * text, insists on a single root element, and lets Convert copy the tree from there down. One
 * Budget is shared by the whole recursion; it counts the nodes and keeps the reason when a limit
 * is passed. InnerText and CollectElements walk the finished copy.
 */
#include "platform/xml/Xml.h"

#include <pugixml.hpp>

namespace nadi {

namespace {

// Deep documents are refused rather than risking the stack while copying,
// and large ones as soon as their tree would pass its limit (attributes
// count as nodes: a start tag may carry any number of them).
struct Budget {
    const XmlLimits& limits;
    std::size_t nodes = 0;
    std::string why;

    // The root is at depth 0, so a limit of 2 still admits the root's grandchildren but not their
    // child elements.
    bool TakeElement(int depth) {
        if (depth > limits.maxDepth) {
            why = "XML is nested too deeply (more than " + std::to_string(limits.maxDepth) + " levels)";
            return false;
        }
        return Take();
    }
    bool Take() {
        // Counted before the comparison, so a tree of exactly maxNodes is accepted.
        if (++nodes > limits.maxNodes) {
            why = "XML has too many nodes (more than " + std::to_string(limits.maxNodes) + ")";
            return false;
        }
        return true;
    }
};

// On false `to` is left partly filled; the failure passes straight up through each level and Parse
// discards the tree.
bool Convert(const pugi::xml_node& from, XmlNode& to, int depth, Budget& budget) {
    if (!budget.TakeElement(depth)) return false;
    to.name = from.name();
    for (const pugi::xml_attribute& a : from.attributes()) {
        if (!budget.Take()) return false;
        to.attributes.emplace_back(a.name(), a.value());
    }
    for (const pugi::xml_node& child : from.children()) {
        XmlNode node;
        switch (child.type()) {
            case pugi::node_element:
                node.kind = XmlNode::Kind::Element;
                if (!Convert(child, node, depth + 1, budget)) return false;
                break;
            case pugi::node_pcdata:
            case pugi::node_cdata:
                node.kind = XmlNode::Kind::Text;
                node.value = child.value();
                break;
            case pugi::node_comment:
                node.kind = XmlNode::Kind::Comment;
                node.value = child.value();
                break;
            case pugi::node_pi:
                node.kind = XmlNode::Kind::Instruction;
                node.name = child.name();
                node.value = child.value();
                break;
            default:
                // Skips the push below, so other node types are left out and cost nothing.
                continue;
        }
        // An element has already paid for itself in its own Convert call; charging it here would
        // count it twice.
        if (node.kind != XmlNode::Kind::Element && !budget.Take()) return false;
        to.children.push_back(std::move(node));
    }
    return true;
}

}  // namespace

// An element with the text "a", a child element holding "b" and the text "c" gives "abc". Comments
// and instructions give an empty string.
std::string XmlNode::InnerText() const {
    if (kind == Kind::Text) return value;
    std::string out;
    if (kind != Kind::Element) return out;
    for (const XmlNode& c : children) {
        if (c.kind == Kind::Text) out += c.value;
        else if (c.kind == Kind::Element) out += c.InnerText();
    }
    return out;
}

// Adds to `out` without clearing it, and does not test this node itself. The pointers lead into
// this tree, so they hold only while it is alive and unchanged. Pushing a match before going into
// it gives document order.
void XmlNode::CollectElements(std::string_view elementName, std::vector<const XmlNode*>& out) const {
    for (const XmlNode& c : children) {
        if (c.kind != Kind::Element) continue;
        if (c.name == elementName) out.push_back(&c);
        c.CollectElements(elementName, out);
    }
}

std::optional<XmlDocument> XmlDocument::Parse(std::string_view text, std::string* error, const XmlLimits& limits) {
    auto fail = [&](std::string why) -> std::optional<XmlDocument> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // Lives only for this call; Convert copies names and values into strings, so the returned tree
    // does not depend on it.
    pugi::xml_document doc;
    const unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_declaration |
                             pugi::parse_doctype;
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result)
        return fail(std::string("XML is not well-formed: ") + result.description() + " at offset " +
                    std::to_string(result.offset));
    pugi::xml_node rootElement;
    int elements = 0;
    for (const pugi::xml_node& top : doc.children()) {
        if (top.type() == pugi::node_element) {
            rootElement = top;
            ++elements;
        } else if (top.type() == pugi::node_pcdata || top.type() == pugi::node_cdata) {
            return fail("XML is not well-formed: text outside the root element");
        }
    }
    if (elements != 1)
        return fail(elements == 0 ? "XML is not well-formed: no root element"
                                  : "XML is not well-formed: more than one root element");
    XmlDocument out;
    out.root.kind = XmlNode::Kind::Element;
    Budget budget{limits, 0, {}};
    if (!Convert(rootElement, out.root, 0, budget)) return fail(budget.why);
    return out;
}

}  // namespace nadi
