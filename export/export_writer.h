#ifndef ROZOVURAR_EXPORT_EXPORT_WRITER_H
#define ROZOVURAR_EXPORT_EXPORT_WRITER_H

#include <cstdint>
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
    explicit ExportWriter(TextFile& file, ExportObserver* observer = nullptr) : file_(&file), observer_(observer) {}
    // A writer whose bytes go nowhere, telling `observer` what it writes:
    // an export's dry run.
    explicit ExportWriter(ExportObserver& observer) : observer_(&observer) {}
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
    // ExportObserver::valueWritten); html() tells it of the images and
    // links it rebuilds too.
    ExportWriter& text(Field field, std::string_view value);
    ExportWriter& cdata(Field field, std::string_view value);
    ExportWriter& html(Field field, ElementIterator first, Entities entities);
    // Told as Field::title.
    ExportWriter& title(std::string_view value);

    // Hands everything written so far to the file.
    void flush();

    // With an observer: the last value written by text() or cdata(), as an
    // XML reader reads it back; the last html() value's size so read.
    const std::string& lastReadBack() const { return readBack_; }
    uint64_t htmlSizeReadBack() const { return htmlSizeReadBack_; }
    // Null when nobody is told.
    ExportObserver* observer() const { return observer_; }
    // The site the export is made for, whose rules html() rewrites by;
    // null (the default) for none. Owned by the caller.
    void setSite(SiteExport* site) { site_ = site; }
    SiteExport* site() const { return site_; }

private:
    ExportWriter& escaped(void (*append)(std::string&, std::string_view), std::string_view value);
    void flushWhenLong();
    void htmlTold(Field field, ElementIterator first, Entities entities);

    TextFile* file_ = nullptr;  // null: the bytes are dropped
    ExportObserver* observer_ = nullptr;
    SiteExport* site_ = nullptr;
    std::string pending_;  // in the file's form, not yet handed over
    std::string readBack_;
    uint64_t htmlSizeReadBack_ = 0;
};

#endif
