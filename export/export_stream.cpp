#include "export/export_stream.h"

#include <cstring>

#include "driver/message_failure.h"
#include "export/output_step.h"

void ExportStream::printValues(const char* format, const Value* values, size_t count) {
    static const char cdataOpen[] = "<![CDATA[";
    static const char cdataClose[] = "]]>";
    line_.clear();
    size_t next = 0;
    const char* literal = format;
    for (const char* p = format; (p = std::strpbrk(p, "%<]")) != nullptr; ++p) {
        if (*p == '<' && !insideCdata_ && std::strncmp(p, cdataOpen, sizeof cdataOpen - 1) == 0) {
            insideCdata_ = true;
        } else if (*p == ']' && insideCdata_ && std::strncmp(p, cdataClose, sizeof cdataClose - 1) == 0) {
            insideCdata_ = false;
        } else if (*p == '%' && (p[1] == 's' || p[1] == 'd' || p[1] == '%')) {
            line_.append(literal, static_cast<size_t>(p - literal));
            if (p[1] == '%') {
                line_ += '%';
            } else if (next < count) {
                appendExportValue(line_, values[next++].text(), insideCdata_);
            }
            literal = ++p + 1;
        }
    }
    line_.append(literal);
    file_.write(line_);
    if (file_.failed()) throw MessageFailure(messages::cannotWriteOutput);
}
