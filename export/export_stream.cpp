#include "export/export_stream.h"

#include <cstring>

#include "driver/message_failure.h"
#include "export/output_step.h"

void ExportStream::writeLiteral(const char* begin, const char* end) {
    static const char open[] = "<![CDATA[";
    static const char close[] = "]]>";
    for (const char* p = begin; p < end; ++p) {
        if (!insideCdata_ && static_cast<size_t>(end - p) >= sizeof open - 1 &&
            std::memcmp(p, open, sizeof open - 1) == 0) {
            insideCdata_ = true;
        } else if (insideCdata_ && static_cast<size_t>(end - p) >= sizeof close - 1 &&
                   std::memcmp(p, close, sizeof close - 1) == 0) {
            insideCdata_ = false;
        }
    }
    file_.write(begin, static_cast<size_t>(end - begin));
}

void ExportStream::printValues(const char* format, const std::vector<std::string>& values) {
    size_t next = 0;
    const char* literal = format;
    const char* p = format;
    while (*p) {
        if (p[0] == '%' && (p[1] == 's' || p[1] == 'd' || p[1] == '%')) {
            writeLiteral(literal, p);
            if (p[1] == '%') {
                file_.write("%", 1);
            } else if (next < values.size()) {
                file_.write(exportValue(values[next++], insideCdata_));
            }
            p += 2;
            literal = p;
        } else {
            ++p;
        }
    }
    writeLiteral(literal, p);
    checkWritten();
}

void ExportStream::checkWritten() {
    if (file_.failed()) throw MessageFailure(messages::cannotWriteOutput);
}
