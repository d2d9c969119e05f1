#ifndef ROZOVURAR_EXPORT_EXPORT_STREAM_H
#define ROZOVURAR_EXPORT_EXPORT_STREAM_H

#include <string>
#include <vector>

#include "platform/text_file.h"

// The open export file with printf-style writes: the format is program
// text, the values are only ever arguments. Each value passes exportValue(),
// inside or outside CDATA by where its placeholder stands (the stream follows
// "<![CDATA[" and "]]>" in the formats, across writes). A failed write raises
// "No se puede escribir el fichero de salida.".
class ExportStream {
public:
    explicit ExportStream(TextFile& file) : file_(file) {}

    // "%s" takes a string, "%d" an integer, "%%" is a percent sign.
    template <typename... Values>
    void print(const char* format, const Values&... values) {
        printValues(format, {toText(values)...});
    }
    void printValues(const char* format, const std::vector<std::string>& values);

private:
    static std::string toText(const std::string& s) { return s; }
    static std::string toText(const char* s) { return s; }
    static std::string toText(int value) { return std::to_string(value); }

    void writeLiteral(const char* begin, const char* end);
    void checkWritten();

    TextFile& file_;
    bool insideCdata_ = false;
};

#endif
