#ifndef ROZOVURAR_TESTS_XML_NODES_H
#define ROZOVURAR_TESTS_XML_NODES_H

#include <libxml/tree.h>

#include <string>
#include <vector>

// An export read back with libxml, as WordPress's importer reads it.

std::string contentOf(const xmlNode* node);
std::string attributeOf(const xmlNode* node, const char* name);
// "wp:post_date" for an element of the wp namespace.
std::string nameOf(const xmlNode* node);
// The <item> elements of the document's channel, in order.
std::vector<const xmlNode*> itemNodes(const xmlDoc* document);

#endif
