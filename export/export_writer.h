#ifndef ROZOVURAR_EXPORT_EXPORT_WRITER_H
#define ROZOVURAR_EXPORT_EXPORT_WRITER_H

#include <string>
#include <string_view>

#include "export/export_observer.h"
#include "export/output_step.h"
#include "parser/queries.h"
#include "platform/text_file.h"

struct SiteExport;

// Writes the export file in the file's form (every line end CR LF). Each
// call names what it writes, and so how it is escaped:
// - fixed: program text, the document's own markup, as it stands;
// - text: a value escaped for XML outside CDATA;
// - title: a post title, escaped so that WordPress keeps it as text;
// - cdata: a value as a CDATA section, split where it holds "]]>";
// - html: the rebuilt HTML of a chain of page nodes as a CDATA section;
// - number: an int in decimal.
// Every value from a page passes the output step (output_step.h).
// A failed write raises FailureKind::cannotWriteExport.
class ExportWriter {
public:
    // Writes the file and tells `observer`, when there is one.
    explicit ExportWriter(TextFile& file, ExportObserver* observer = nullptr);
    // A writer whose bytes go nowhere, telling `observer` what it writes:
    // an export's dry run.
    explicit ExportWriter(ExportObserver& observer);
    // Hands what it still holds to the file, whose owner then puts it in
    // place or drops it (see TextFile).
    ~ExportWriter();
    ExportWriter(const ExportWriter&) = delete;
    ExportWriter& operator=(const ExportWriter&) = delete;

    ExportWriter& fixed(std::string_view markup);
    ExportWriter& text(std::string_view value);
    ExportWriter& cdata(std::string_view value);
    // A category's name, as a CDATA section: Windows-1252 as any value, or
    // kept in UTF-8 (see keptInUtf8) and written as it stands.
    ExportWriter& categoryName(const std::string& name);
    ExportWriter& number(int value);
    // A value in UTF-8 (a file's name), as a CDATA section: only its ASCII
    // runs take the output step.
    ExportWriter& utf8Cdata(std::string_view value);
    // The same, telling the observer the value as `field` (see
    // ExportObserver::valueWritten; html() tells it piece by piece, and of
    // the images and links it rebuilds too).
    ExportWriter& text(Field field, std::string_view value);
    ExportWriter& cdata(Field field, std::string_view value);
    ExportWriter& html(Field field, ElementIterator first, Entities entities);
    // Told as Field::title.
    ExportWriter& title(std::string_view value);

    // Hands everything written so far to the file.
    void flush();

    // The last value written by text(), title(), cdata(), categoryName()
    // or utf8Cdata() as the file holds it, without its CDATA markers:
    // valid until the next call that writes.
    std::string_view lastValue() const {
        return std::string_view(pending_).substr(valueStart_, valueEnd_ - valueStart_);
    }
    // The one told, which does nothing when nobody watches.
    ExportObserver& observer() const { return *observer_; }
    // The same, for the image and link rewriters; null when nobody
    // watches, so that they look at nothing for nobody.
    UploadLinksObserver* linkObserver() const;
    // The site the export is made for, whose rules html() rewrites by;
    // null (the default) for none. Owned by the caller.
    void setSite(SiteExport* site) { site_ = site; }
    SiteExport* site() const { return site_; }

private:
    ExportWriter& escaped(void (*append)(std::string&, std::string_view), std::string_view value);
    ExportWriter& inCdata(void (*append)(std::string&, std::string_view), std::string_view value);
    void flushWhenLong();

    TextFile* file_ = nullptr;  // null: the bytes are dropped
    ExportObserver* observer_;
    SiteExport* site_ = nullptr;
    std::string pending_;  // in the file's form, not yet handed over
    size_t valueStart_ = 0, valueEnd_ = 0;  // the last value, in pending_
};

#endif
