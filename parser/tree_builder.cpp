#include "parser/tree_builder.h"

#include <algorithm>

#include "chars/work_counters.h"

namespace {

// Tag names are ASCII letters and digits: as in short-name keys. htmlcxx
// compares them with strcasecmp, in the "C" locale: ASCII case only.
char lowerAlnum(char c) { return static_cast<char>(c | 0x20); }

}  // namespace

void TreeBuilder::begin(std::string_view page, std::vector<PageNode>& nodes) {
    // A page that failed half-way (out of memory) left its counts behind.
    if (!open_.empty()) std::fill(openCount_.begin(), openCount_.end(), 0);
    page_ = page;
    nodes_ = &nodes;
    nodes.clear();
    pendingCount_ = 0;
    // The root, as ParserDom::beginParsing makes it: a tag with no name and
    // no text. No end tag matches it: htmlcxx's search stops below it, and
    // here no end tag's name is empty.
    nodes.push_back(PageNode());
    open_.clear();
    open_.push_back({0, nameId(std::string_view(), 0)});
    ++openCount_[open_.back().name];
}

void TreeBuilder::appendLeaf(size_t start, size_t end, NodeKind kind) {
    PageNode node;
    node.textStart = static_cast<uint32_t>(start);
    node.textLength = static_cast<uint32_t>(end - start);
    node.subtreeEnd = static_cast<NodeIndex>(nodes_->size() + 1);
    node.kind = kind;
    nodes_->push_back(node);
}

uint32_t TreeBuilder::nameId(std::string_view name, uint64_t key) {
    if (key != 0) return shortNameId(key);
    std::string longName(name);
    for (char& c : longName) c = lowerAlnum(c);
    auto found = longNames_.emplace(std::move(longName), static_cast<uint32_t>(openCount_.size()));
    if (found.second) openCount_.push_back(0);
    return found.first->second;
}

void TreeBuilder::growShortNames() {
    std::vector<ShortName> old(shortNames_.empty() ? size_t{64} : 2 * shortNames_.size());
    old.swap(shortNames_);
    shortNameBits_ = 0;
    while ((size_t{1} << shortNameBits_) < shortNames_.size()) ++shortNameBits_;
    // Pages use a few dozen names: the table stays small and at most half
    // full, for short probes. A large one may fill to three quarters: a page
    // of millions of names then needs half the memory. Either way a probe
    // looks at a handful of slots on average, and the table has at most
    // max(64, 4 x names) slots of 16 bytes.
    deferNames_ = shortNames_.size() >= largeNameTable;
    growAt_ = deferNames_ ? shortNames_.size() / 4 * 3 : shortNames_.size() / 2;
    const size_t mask = shortNames_.size() - 1;
    for (const ShortName& entry : old) {
        if (entry.key == 0) continue;
        size_t slot = homeSlot(entry.key);
        while (shortNames_[slot].key != 0) slot = (slot + 1) & mask;
        shortNames_[slot] = entry;
    }
}

uint32_t TreeBuilder::shortNameId(uint64_t key) {
    if (shortNamesUsed_ >= growAt_) growShortNames();
    const size_t mask = shortNames_.size() - 1;
    uint64_t probes = 1;
    for (size_t slot = homeSlot(key);; slot = (slot + 1) & mask, ++probes) {
        ShortName& entry = shortNames_[slot];
        if (entry.key == key) {
            workCounters.nameProbes += probes;
            return entry.id;
        }
        if (entry.key == 0) {
            workCounters.nameProbes += probes;
            entry.key = key;
            entry.id = static_cast<uint32_t>(openCount_.size());
            openCount_.push_back(0);
            ++shortNamesUsed_;
            return entry.id;
        }
    }
}

// The start tag branch of htmlcxx's ParserDom::foundTag: every start tag is
// appended to the current element and becomes current. htmlcxx knows no void
// elements and ignores a closing "/": "<br>" or "<img />" holds what follows
// until an end tag flattens it or the page ends, where a browser's stays
// empty.
void TreeBuilder::startTag(size_t start, size_t end, size_t nameLength, uint64_t nameKey) {
    PageNode node;
    node.textStart = static_cast<uint32_t>(start);
    node.textLength = static_cast<uint32_t>(end - start);
    node.nameLength = static_cast<uint32_t>(nameLength);
    node.kind = NodeKind::tag;
    if (deferNames_ && nameKey != 0) {
        deferName(nameKey);
    } else {
        const uint32_t name = nameId(page_.substr(start + 1, nameLength), nameKey);
        ++openCount_[name];
        open_.push_back({static_cast<NodeIndex>(nodes_->size()), name});
    }
    nodes_->push_back(node);
}

void TreeBuilder::deferName(uint64_t key) {
    if (pendingCount_ == pending_.size()) numberPendingNames();
    __builtin_prefetch(&shortNames_[homeSlot(key)]);
    pending_[pendingCount_++] = {key, open_.size()};
    open_.push_back({static_cast<NodeIndex>(nodes_->size()), 0});
}

void TreeBuilder::numberPendingNames() {
    for (size_t i = 0; i < pendingCount_; ++i) {
        const uint32_t name = shortNameId(pending_[i].key);
        ++openCount_[name];
        open_[pending_[i].openIndex].name = name;
    }
    pendingCount_ = 0;
}

// The end tag branch of htmlcxx's ParserDom::foundTag, in three steps:
// 1. walk from the current element up to the root, root excluded, for one
//    whose name equals the end tag's (strcasecmp);
// 2. on a match, give it the end tag as closingText, make its parent
//    current, and flatten (tree::flatten) every element passed on the way,
//    innermost first: each one's children become its following siblings;
// 3. with no match, append the end tag to the current element as a comment
//    (isTag false, isComment true), its tagName the bare name.
// A browser would leave the passed elements' children inside them, and drop
// a stray end tag.
void TreeBuilder::endTag(size_t start, size_t end, size_t nameLength, uint64_t nameKey) {
    if (pendingCount_ != 0) numberPendingNames();
    const uint32_t name = nameId(page_.substr(start + 2, nameLength), nameKey);
    // Step 1 finds no match when no element of the name is open: the count
    // says so without the walk. Step 3.
    if (openCount_[name] == 0) {
        appendLeaf(start, end, NodeKind::strayEndTag);
        nodes_->back().nameLength = static_cast<uint32_t>(nameLength);
        return;
    }
    const NodeIndex after = static_cast<NodeIndex>(nodes_->size());
    // Steps 1 and 2. An open element of this name exists, so this walk ends
    // on it; every element it passes is closed for good, so all walks
    // together are linear.
    for (;;) {
        const OpenElement element = open_.back();
        open_.pop_back();
        --openCount_[element.name];
        PageNode& node = (*nodes_)[element.node];
        if (element.name == name) {
            node.subtreeEnd = after;
            node.closingStart = static_cast<uint32_t>(start);
            node.closingLength = static_cast<uint32_t>(end - start);
            return;
        }
        // Flattened: what it held now follows it, inside the matched element.
        // Its closingText stays empty, as htmlcxx's does.
        node.subtreeEnd = element.node + 1;
    }
}

void TreeBuilder::finish() {
    numberPendingNames();
    const NodeIndex after = static_cast<NodeIndex>(nodes_->size());
    for (const OpenElement& element : open_) {
        (*nodes_)[element.node].subtreeEnd = after;
        --openCount_[element.name];
    }
    open_.clear();

    // Parents follow from the subtree ends, in one pass with a stack of the
    // enclosing elements.
    PageNode* const nodes = nodes_->data();
    nodes[0].parent = noNode;
    enclosing_.assign(1, 0);
    walkInDocumentOrder(
        nodes, 1, after, enclosing_,
        [this, nodes](NodeIndex at) {
            nodes[at].parent = enclosing_.back();
            return nodes[at].subtreeEnd > at + 1;
        },
        [](NodeIndex) {});
}
