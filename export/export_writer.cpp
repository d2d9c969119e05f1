#include "export/export_writer.h"

#include <charconv>

#include "platform/failure.h"
#include "text/rebuild_html.h"

namespace {

// Long enough that the file gets few, large writes.
constexpr size_t handOverSize = 1 << 16;

constexpr std::string_view cdataOpen = "<![CDATA[";
constexpr std::string_view cdataClose = "]]>";

}  // namespace

ExportWriter::~ExportWriter() {
    if (!file_) return;
    try {
        file_->writeRaw(pending_.data(), pending_.size());
    } catch (...) {
        // Out of memory while a failure is already on its way: the file
        // keeps what it had.
    }
}

ExportWriter& ExportWriter::fixed(std::string_view markup) {
    TextFile::appendInFileForm(pending_, markup);
    flushWhenLong();
    return *this;
}

ExportWriter& ExportWriter::text(std::string_view value) {
    appendXmlText(pending_, value);
    flushWhenLong();
    return *this;
}

ExportWriter& ExportWriter::cdata(std::string_view value) {
    pending_.append(cdataOpen);
    CdataValueWriter(pending_, Entities::asTheyAre).append(value);
    pending_.append(cdataClose);
    flushWhenLong();
    return *this;
}

ExportWriter& ExportWriter::html(ElementIterator first, Entities entities) {
    pending_.append(cdataOpen);
    {
        // A long body goes to the file as it grows.
        CdataValueWriter writer(pending_, entities, [this](std::string&) { flushWhenLong(); });
        if (observer_) writer.countSizeReadBack();
        rebuildHtmlInto(first, writer);
        htmlSizeReadBack_ = writer.sizeReadBack();
    }
    pending_.append(cdataClose);
    flushWhenLong();
    return *this;
}

ExportWriter& ExportWriter::number(int value) {
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    pending_.append(digits, static_cast<size_t>(end - digits));
    return *this;
}

void ExportWriter::flushWhenLong() {
    if (pending_.size() >= handOverSize) flush();
}

void ExportWriter::flush() {
    if (file_) file_->writeRaw(pending_.data(), pending_.size());
    pending_.clear();
    if (file_ && file_->failed()) throw Failure(FailureKind::cannotWriteExport);
}
