/*
 * Streams rebuilt HTML into a CDATA value: WriterSink passes each piece rebuildHtmlInto produces
 * straight to a CdataValueWriter, and printInnerHtml hands printPieces a callback that does this,
 * with withEntities choosing the encoding.
 */
#include "export/inner_html.h"

#include "text/rebuild_html.h"

namespace {

class WriterSink : public HtmlSink {
public:
    explicit WriterSink(CdataValueWriter& writer) : writer_(writer) {}
    void append(std::string_view piece) override { writer_.append(piece); }

private:
    // Held by reference: the sink lives only inside writeInnerHtml, while the writer it forwards
    // to exists.
    CdataValueWriter& writer_;
};

}  // namespace

void writeInnerHtml(CdataValueWriter& writer, ElementIterator first) {
    WriterSink sink(writer);
    rebuildHtmlInto(first, sink);
}

void printInnerHtml(ExportStream& out, ElementIterator first, bool withEntities) {
    out.printPieces(withEntities, [first](CdataValueWriter& writer) { writeInnerHtml(writer, first); });
}
