#ifndef ROZOVURAR_TESTS_DEPTH_RECORDING_PARSER_H
#define ROZOVURAR_TESTS_DEPTH_RECORDING_PARSER_H

#include <htmlcxx/html/ParserDom.h>

#include <algorithm>
#include <cstddef>

// htmlcxx's DOM parser, recording how many elements it ever holds open at
// once: what the nesting guard must predict.
class DepthRecordingParser : public htmlcxx::HTML::ParserDom {
public:
    size_t deepest = 0;

protected:
    void foundTag(htmlcxx::HTML::Node node, bool isEnd) override {
        ParserDom::foundTag(node, isEnd);
        deepest = std::max(deepest, static_cast<size_t>(mHtmlTree.depth(mCurrentState)));
    }
};

#endif
