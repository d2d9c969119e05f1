#ifndef ROZOVURAR_EXPORT_EXPORT_STREAM_H
#define ROZOVURAR_EXPORT_EXPORT_STREAM_H

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "export/output_step.h"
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

    // "%s" and "%d" take the next value, "%%" is a percent sign. The format
    // must be a string literal: how it splits is worked out once and kept
    // by its address.
    template <typename... Values>
    void print(const char* format, const Values&... values) {
        const Value list[] = {Value(values)..., Value("")};
        printValues(format, list, sizeof...(values));
    }

    // Writes, where the stream stands inside CDATA, one value that arrives
    // in pieces: `produce` hands them to the CdataValueWriter it is given.
    template <typename Produce>
    void printPieces(bool withEntities, Produce&& produce) {
        line_.clear();
        // A long body goes to the file as it grows.
        CdataValueWriter writer(line_, withEntities, true, [this](std::string& out) {
            file_.writeTranslated(out.data(), out.size());
            out.clear();
        });
        produce(writer);
        writeLine();
    }

private:
    // A stretch of a format up to a placeholder ('s', 'd', '%'), or up to
    // the end ('\0'), and whether the placeholder stands inside CDATA. The
    // stretch is kept as the file writes it.
    struct Segment {
        std::string literal;
        char placeholder;
        bool insideCdata;
    };
    struct SplitFormat {
        const char* format;
        bool startsInsideCdata;
        bool endsInsideCdata;
        std::vector<Segment> segments;
    };

    const SplitFormat& splitFormat(const char* format);
    void printValues(const char* format, const Value* values, size_t count);
    void appendValue(std::string_view value, bool insideCdata);
    void writeLine();

    TextFile& file_;
    bool insideCdata_ = false;
    // The write being assembled, in the file's form; its buffer is reused.
    std::string line_;
    std::string value_;  // a value outside CDATA, before its line ends
    std::vector<SplitFormat> formats_;
};

#endif
