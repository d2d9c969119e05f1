/*
 * Parses a page once, then hands out each tag node's attribute table, building it on first request
 * and caching it by node.
 */
#include "extract/parsed_page.h"

ParsedPage::ParsedPage(const std::string& text) : root_(parser_.parseTree(text).begin().node) {}

const AttributeTable& ParsedPage::attributes(const DomNode* node) {
    auto found = tables_.find(node);
    if (found != tables_.end()) return found->second;
    static const AttributeTable none;
    // Nodes that are not tags all share one empty table and are never cached.
    if (!node->data.isTag()) return none;
    return tables_.emplace(node, buildAttributeTable(node->data.text())).first->second;
}
