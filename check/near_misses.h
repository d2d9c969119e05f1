#ifndef ROZOVURAR_CHECK_NEAR_MISSES_H
#define ROZOVURAR_CHECK_NEAR_MISSES_H

#include <string>
#include <vector>

#include "parser/parsed_page.h"
#include "parser/queries.h"

// An element the writer plainly meant as one the converter looks for, which
// its exact matching passes over: "<DIV CLASS='articulo destacado'>".
struct NearMiss {
    ElementIterator element;
    // The start tag as written, cut to its first 200 bytes (page bytes,
    // Windows-1252: one byte a character).
    std::string spelling;
    size_t wanted = 0;  // which of the matchers asked for it missed it
};

// A near miss of a matcher `exact`: a tag of the page that `exact` does
// not match but a lenient reading of its start tag would: the tag
// name in any letter case; the first attribute of that name, in any letter
// case, after white space, with white space around its "=", its value bare,
// in double or in single quotes; and the wanted value as one of the value's
// white-space-separated words, in any ASCII case. A matcher that wants no
// value finds nothing here.
//
// A search appends to `found`, in document order, the near misses of
// several matchers in one pass over a page, each naming its matcher by its
// place in `wanted`; it is prepared once for every page.
class NearMissSearch {
public:
    explicit NearMissSearch(std::vector<const ElementMatcher*> wanted);
    void find(const ParsedPage& page, std::vector<NearMiss>& found) const;

private:
    std::vector<const ElementMatcher*> wanted_;
    // The spelling each takes, as most pages write it: such a tag needs no
    // closer look.
    std::vector<std::string> plain_;
    // Most tags are passed over by the length and first letter of their
    // name, read straight off the node.
    bool nameLengths_[8] = {};
    bool firstLetters_[256] = {};
};

// How the exact matching wants an element written: <p class="tags">.
std::string writtenAsWanted(const ElementMatcher& exact);

// The nearest element around `at` that `matcher` takes, among its first 64
// ancestors (so that a page of deeply nested misses stays linear);
// invalid when there is none.
ElementIterator enclosingMatch(const ElementIterator& at, const ElementMatcher& matcher);

#endif
