/*
 * Splits each printf-style format once into literal stretches and placeholders, noting whether
 * each placeholder stands inside a CDATA section. It then assembles every print in a reused line
 * buffer and hands that to the file. Splits are cached by format address together with the CDATA
 * state they began in, so one literal printed both inside and outside CDATA gets two splits.
 * Values inside CDATA go through CdataValueWriter and others through the output step. A failed
 * write throws.
 */
#include "export/export_stream.h"

#include <cstring>

#include "platform/failure.h"

namespace {

std::string fileForm(std::string_view text) {
    std::string translated;
    TextFile::appendTranslated(translated, text);
    return translated;
}

}  // namespace

const ExportStream::SplitFormat& ExportStream::splitFormat(const char* format) {
    for (const SplitFormat& known : formats_) {
        if (known.format == format && known.startsInsideCdata == insideCdata_) return known;
    }
    static const char cdataOpen[] = "<![CDATA[";
    static const char cdataClose[] = "]]>";
    SplitFormat split{format, insideCdata_, insideCdata_, {}};
    bool inside = insideCdata_;
    const char* literal = format;
    // Only '%', '<' and ']' can begin a placeholder or a CDATA marker. A marker counts only when
    // it changes the state, so "]]>" met outside CDATA stays plain text.
    for (const char* p = format; (p = std::strpbrk(p, "%<]")) != nullptr; ++p) {
        if (*p == '<' && !inside && std::strncmp(p, cdataOpen, sizeof cdataOpen - 1) == 0) {
            inside = true;
        } else if (*p == ']' && inside && std::strncmp(p, cdataClose, sizeof cdataClose - 1) == 0) {
            inside = false;
        } else if (*p == '%' && (p[1] == 's' || p[1] == 'd' || p[1] == '%')) {
            split.segments.push_back({fileForm(std::string_view(literal, static_cast<size_t>(p - literal))), p[1], inside});
            // Steps past the placeholder's letter: for "a%sb" the next literal starts at "b".
            literal = ++p + 1;
        }
    }
    split.segments.push_back({fileForm(literal), '\0', inside});
    split.endsInsideCdata = inside;
    formats_.push_back(std::move(split));
    return formats_.back();
}

void ExportStream::printValues(const char* format, const Value* values, size_t count) {
    const SplitFormat& split = splitFormat(format);
    line_.clear();
    size_t next = 0;
    for (const Segment& segment : split.segments) {
        line_.append(segment.literal.data(), segment.literal.size());
        if (segment.placeholder == '%') {
            line_ += '%';
        } else if (segment.placeholder != '\0' && next < count) {
            appendValue(values[next++].text(), segment.insideCdata);
        }
    }
    insideCdata_ = split.endsInsideCdata;
    writeLine();
}

void ExportStream::appendValue(std::string_view value, bool insideCdata) {
    if (insideCdata) {
        CdataValueWriter(line_, false, true).append(value);
        return;
    }
    // Few values outside CDATA hold a line feed (a pubDate ends in one):
    // only those are copied again to take the file's line ends.
    const size_t start = line_.size();
    appendExportValue(line_, value, false);
    if (!std::memchr(line_.data() + start, '\n', line_.size() - start)) return;
    value_.assign(line_, start, std::string::npos);
    line_.resize(start);
    TextFile::appendTranslated(line_, value_);
}

void ExportStream::writeLine() {
    file_.writeTranslated(line_.data(), line_.size());
    if (file_.failed()) throw Failure(FailureKind::cannotWriteExport);
}
