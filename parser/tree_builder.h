#ifndef ROZOVURAR_PARSER_TREE_BUILDER_H
#define ROZOVURAR_PARSER_TREE_BUILDER_H

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "parser/parsed_page.h"

// Builds the tree from the tokens of a page, in the order they come. Tokens
// are given as [start, end) offsets into the page text.
//
// Each start tag opens an element under the innermost open one. An end tag
// closes the innermost open element of its name (ASCII case ignored); the
// open elements it passes over are flattened: their children move up to
// follow them, so they end childless. An end tag that matches no open
// element stays as a stray comment. These are the rules of htmlcxx's
// ParserDom::foundTag, on a nameless root tag as ParserDom::beginParsing
// makes it.
//
// One builder serves page after page: the numbers it gives tag names are
// kept from one page to the next, so its tables grow with the distinct names
// of all pages together, a page adding at most one a tag.
class TreeBuilder {
public:
    // Starts the tree of `page` in `nodes`, emptied first.
    void begin(std::string_view page, std::vector<PageNode>& nodes);

    void text(size_t start, size_t end) { appendLeaf(start, end, NodeKind::text); }
    void comment(size_t start, size_t end) { appendLeaf(start, end, NodeKind::comment); }
    // `nameKey` is the name's short-name key, or 0 for a longer name.
    void startTag(size_t start, size_t end, size_t nameLength, uint64_t nameKey);
    void endTag(size_t start, size_t end, size_t nameLength, uint64_t nameKey);

    // Names of up to eight letters and digits are packed into a number, one
    // byte a letter, lower-cased: setting bit 0x20 lower-cases a letter and
    // keeps a digit. A name holds no zero byte, so packing keeps names of
    // different lengths apart, and no name packs to 0. Eight bytes fill the
    // 64-bit key; nearly every HTML name fits, and longer ones go to a
    // string map at a cost linear in their length.
    static constexpr size_t shortNameLength = 8;
    static uint64_t addToShortNameKey(uint64_t key, char c) {
        return (key << 8) | static_cast<unsigned char>(c | 0x20);
    }
    // Closes the tree: elements still open keep everything after them
    // (htmlcxx's ParserDom::endParsing closes nothing).
    void finish();

private:
    struct OpenElement {
        NodeIndex node;
        uint32_t name;  // see nameId
    };
    struct ShortName {
        uint64_t key = 0;  // 0: an empty slot
        uint32_t id = 0;
    };

    void appendLeaf(size_t start, size_t end, NodeKind kind);
    // A number per lower-cased name, the same for every spelling of it, so
    // that names compare as numbers.
    uint32_t nameId(std::string_view name, uint64_t key);
    uint32_t shortNameId(uint64_t key);
    // Opens the element of a start tag whose name is numbered later.
    void deferName(uint64_t key);
    void numberPendingNames();
    void growShortNames();
    // Fibonacci hashing: the top bits of the product depend on every bit of
    // the key, and taking as many of them as the table has slots spreads the
    // keys over the whole table (a fixed shift would leave its upper part
    // empty once it grew past that many bits).
    static constexpr uint64_t fibonacciMultiplier = 0x9E3779B97F4A7C15ULL;
    size_t homeSlot(uint64_t key) const { return static_cast<size_t>((key * fibonacciMultiplier) >> (64 - shortNameBits_)); }

    std::string_view page_;
    std::vector<PageNode>* nodes_ = nullptr;
    std::vector<OpenElement> open_;  // the root first
    std::vector<NodeIndex> enclosing_;  // the walk that sets the parents
    // Open elements per name: an end tag that matches none is told apart
    // without walking the open elements. One count per distinct name, so at
    // most one per tag.
    std::vector<uint32_t> openCount_;
    // Short names by their key, in an open-addressing table a power of two
    // long.
    std::vector<ShortName> shortNames_;
    unsigned shortNameBits_ = 0;  // log2 of its size
    size_t shortNamesUsed_ = 0;
    size_t growAt_ = 0;  // the number of names at which it doubles
    // Once the table outgrows the caches (a page of millions of distinct
    // names), start tags wait here to be numbered until an end tag needs
    // the counts or this is full: the table's slots for them are fetched
    // from memory side by side, not one after another. 2^16 slots of 16
    // bytes are 1 MiB, about where the table leaves a core's L2 cache.
    static constexpr size_t largeNameTable = size_t{1} << 16;
    struct PendingName {
        uint64_t key;
        size_t openIndex;  // its element in open_
    };
    bool deferNames_ = false;
    // At most 16 wait: about as many fetches as a core keeps in flight, and
    // an end tag numbers at most 16 names before it looks.
    std::array<PendingName, 16> pending_{};
    size_t pendingCount_ = 0;
    std::unordered_map<std::string, uint32_t> longNames_;
};

#endif
