#include "export/export_writer.h"

#include <charconv>

#include "chars/windows1252.h"
#include "export/site_links.h"
#include "export/upload_links.h"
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

ExportWriter& ExportWriter::text(std::string_view value) { return escaped(appendXmlText, value); }

ExportWriter& ExportWriter::escaped(void (*append)(std::string&, std::string_view), std::string_view value) {
    const size_t start = pending_.size();
    append(pending_, value);
    if (observer_) readBack_ = readBackXmlText(std::string_view(pending_).substr(start));
    flushWhenLong();
    return *this;
}

ExportWriter& ExportWriter::cdata(std::string_view value) {
    pending_.append(cdataOpen);
    const size_t start = pending_.size();
    CdataValueWriter(pending_, Entities::asTheyAre).append(value);
    if (observer_) readBack_ = readBackCdata(std::string_view(pending_).substr(start));
    pending_.append(cdataClose);
    flushWhenLong();
    return *this;
}

ExportWriter& ExportWriter::categoryName(const std::string& name) {
    return keptInUtf8(name) ? utf8Cdata(name) : cdata(name);
}

ExportWriter& ExportWriter::utf8Cdata(std::string_view value) {
    pending_.append(cdataOpen);
    const size_t start = pending_.size();
    appendUtf8NameCdata(pending_, value);
    if (observer_) readBack_ = readBackCdata(std::string_view(pending_).substr(start));
    pending_.append(cdataClose);
    flushWhenLong();
    return *this;
}

ExportWriter& ExportWriter::text(Field field, std::string_view value) {
    text(value);
    if (observer_) observer_->valueWritten(field, readBack_, readBack_.size());
    return *this;
}

ExportWriter& ExportWriter::title(std::string_view value) {
    escaped(appendTitleText, value);
    if (observer_) observer_->valueWritten(Field::title, readBack_, readBack_.size());
    return *this;
}

ExportWriter& ExportWriter::cdata(Field field, std::string_view value) {
    cdata(value);
    if (observer_) observer_->valueWritten(field, readBack_, readBack_.size());
    return *this;
}

ExportWriter& ExportWriter::html(Field field, ElementIterator first, Entities entities) {
    pending_.append(cdataOpen);
    if (observer_) {
        htmlTold(field, first, entities);
    } else {
        // A long body goes to the file as it grows.
        CdataValueWriter writer(pending_, entities, [this](std::string&) { flushWhenLong(); });
        if (site_) {
            SiteLinks links(nullptr, *site_);
            rebuildHtmlInto(first, writer, &links);
        } else {
            UploadLinks links;
            rebuildHtmlInto(first, writer, &links);
        }
    }
    pending_.append(cdataClose);
    if (observer_) observer_->valueWritten(field, readBack_, htmlSizeReadBack_);
    flushWhenLong();
    return *this;
}

// The same with an observer, which is told the value piece by piece as it
// goes and then whole, kept only when asked for or while it is short: a
// body may be a gigabyte.
void ExportWriter::htmlTold(Field field, ElementIterator first, Entities entities) {
    // Read back and told whole when at most 64 bytes long: what WordPress
    // takes for an empty body or comment ("", "0") is far shorter.
    constexpr size_t shortValue = 64;
    constexpr size_t shortWritten = 1024;  // room for a short value's line ends and "]]>" splits
    const bool keepWhole = observer_->wantsWholeValues();
    std::string written;
    size_t untold = pending_.size();  // where the value's bytes the observer has not seen start
    const auto tell = [&] {
        const std::string_view piece = std::string_view(pending_).substr(untold);
        observer_->htmlPieceWritten(field, piece);
        if (keepWhole || written.size() + piece.size() <= shortWritten) written.append(piece);
    };
    {
        CdataValueWriter writer(pending_, entities, [&](std::string&) {
            tell();
            flushWhenLong();
            untold = pending_.size();
        });
        writer.countSizeReadBack();
        if (site_) {
            SiteLinks links(observer_, *site_);
            rebuildHtmlInto(first, writer, &links);
        } else {
            UploadLinks links(observer_);
            rebuildHtmlInto(first, writer, &links);
        }
        htmlSizeReadBack_ = writer.sizeReadBack();
    }
    tell();
    readBack_.clear();
    if (htmlSizeReadBack_ <= shortValue || keepWhole) readBack_ = readBackCdata(written);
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
