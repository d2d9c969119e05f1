/*
 * Helpers that let tests read an export back through libxml. They copy libxml's allocated text and
 * attribute strings into std::string and free them, give an element's name with its namespace
 * prefix, and list the items under the channel.
 */
#include "xml_nodes.h"

std::string contentOf(const xmlNode* node) {
    xmlChar* text = xmlNodeGetContent(node);
    // A null result, such as a missing content, becomes an empty string.
    std::string value = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return value;
}

std::string attributeOf(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

std::string nameOf(const xmlNode* node) {
    std::string name = reinterpret_cast<const char*>(node->name);
    // An element without a namespace, or whose namespace has no prefix, keeps its bare name.
    if (node->ns && node->ns->prefix) name = reinterpret_cast<const char*>(node->ns->prefix) + (":" + name);
    return name;
}

std::vector<const xmlNode*> itemNodes(const xmlDoc* document) {
    std::vector<const xmlNode*> items;
    // The document must have a root element. The channel is its first element child named
    // "channel"; text and comment nodes are skipped.
    const xmlNode* channel = xmlDocGetRootElement(document)->children;
    while (channel && (channel->type != XML_ELEMENT_NODE || nameOf(channel) != "channel")) channel = channel->next;
    // With no channel, the list is empty.
    for (const xmlNode* node = channel ? channel->children : nullptr; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && nameOf(node) == "item") items.push_back(node);
    }
    return items;
}
