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

// Told when nobody watches: each call does nothing.
struct Unwatched final : ExportObserver {};

Unwatched unwatched;

}  // namespace

ExportWriter::ExportWriter(TextFile& file, ExportObserver* observer)
    : file_(&file), observer_(observer ? observer : &unwatched) {}

ExportWriter::ExportWriter(ExportObserver& observer) : observer_(&observer) {}

UploadLinksObserver* ExportWriter::linkObserver() const { return observer_ == &unwatched ? nullptr : observer_; }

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

// A value is handed over with what comes before it, so that it stays
// where lastValue() shows it until the next write.
ExportWriter& ExportWriter::escaped(void (*append)(std::string&, std::string_view), std::string_view value) {
    flushWhenLong();
    valueStart_ = pending_.size();
    append(pending_, value);
    valueEnd_ = pending_.size();
    return *this;
}

ExportWriter& ExportWriter::inCdata(void (*append)(std::string&, std::string_view), std::string_view value) {
    flushWhenLong();
    pending_.append(cdataOpen);
    valueStart_ = pending_.size();
    append(pending_, value);
    valueEnd_ = pending_.size();
    pending_.append(cdataClose);
    return *this;
}

ExportWriter& ExportWriter::cdata(std::string_view value) {
    return inCdata([](std::string& out, std::string_view v) { CdataValueWriter(out, Entities::asTheyAre).append(v); },
                   value);
}

ExportWriter& ExportWriter::categoryName(const std::string& name) {
    return keptInUtf8(name) ? utf8Cdata(name) : cdata(name);
}

ExportWriter& ExportWriter::utf8Cdata(std::string_view value) { return inCdata(appendUtf8NameCdata, value); }

ExportWriter& ExportWriter::text(Field field, std::string_view value) {
    text(value);
    observer_->valueWritten(field, lastValue(), Escaping::xmlText);
    return *this;
}

ExportWriter& ExportWriter::title(std::string_view value) {
    escaped(appendTitleText, value);
    observer_->valueWritten(Field::title, lastValue(), Escaping::xmlText);
    return *this;
}

ExportWriter& ExportWriter::cdata(Field field, std::string_view value) {
    cdata(value);
    observer_->valueWritten(field, lastValue(), Escaping::cdata);
    return *this;
}

// A long body goes to the file as it grows, the observer told each piece
// on its way: a body may be a gigabyte.
ExportWriter& ExportWriter::html(Field field, ElementIterator first, Entities entities) {
    pending_.append(cdataOpen);
    // Where the value's bytes the observer has not seen start. Held apart
    // from the writer, so that the spill needs no allocation.
    struct Untold {
        Field field;
        size_t from;
    } untold{field, pending_.size()};
    {
        CdataValueWriter writer(pending_, entities, [this, &untold](std::string&) {
            observer_->htmlPieceWritten(untold.field, std::string_view(pending_).substr(untold.from));
            flushWhenLong();
            untold.from = pending_.size();
        });
        if (site_) {
            SiteLinks links(linkObserver(), *site_);
            rebuildHtmlInto(first, writer, &links);
        } else {
            UploadLinks links(linkObserver());
            rebuildHtmlInto(first, writer, &links);
        }
    }
    observer_->htmlPieceWritten(field, std::string_view(pending_).substr(untold.from));
    pending_.append(cdataClose);
    observer_->htmlWritten(field);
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
