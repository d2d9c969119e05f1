#ifndef ROZOVURAR_EXPORT_EXPORT_STREAM_H
#define ROZOVURAR_EXPORT_EXPORT_STREAM_H

#include <charconv>
#include <string>
#include <string_view>

#include "platform/text_file.h"

// The open export file with printf-style writes: the format is program
// text, the values are only ever arguments. Each value passes the output
// step (appendExportValue), inside or outside CDATA by where its placeholder
// stands: the stream follows "<![CDATA[" and "]]>" in the formats, across
// writes. A failed write raises "No se puede escribir el fichero de salida.".
class ExportStream {
public:
    explicit ExportStream(TextFile& file) : file_(file) {}

    // One value of a print: a string, or an int written in decimal.
    class Value {
    public:
        Value(const std::string& text) : text_(text) {}
        Value(const char* text) : text_(text) {}
        Value(int number) {
            char* end = std::to_chars(digits_, digits_ + sizeof digits_, number).ptr;
            text_ = std::string_view(digits_, static_cast<size_t>(end - digits_));
        }
        Value(const Value&) = delete;
        std::string_view text() const { return text_; }

    private:
        std::string_view text_;
        char digits_[16];
    };

    // "%s" and "%d" take the next value, "%%" is a percent sign.
    template <typename... Values>
    void print(const char* format, const Values&... values) {
        const Value list[] = {Value(values)..., Value("")};
        printValues(format, list, sizeof...(values));
    }

private:
    void printValues(const char* format, const Value* values, size_t count);

    TextFile& file_;
    bool insideCdata_ = false;
    std::string line_;  // the write being assembled; its buffer is reused
};

#endif
