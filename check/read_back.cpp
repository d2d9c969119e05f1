#include "check/read_back.h"

#include <algorithm>

#include "export/output_step.h"

std::string readBack(std::string_view written, Escaping escaping) {
    return escaping == Escaping::xmlText ? readBackXmlText(written) : readBackCdata(written);
}

namespace {

// Read back and kept when at most 64 bytes long: what WordPress takes for
// an empty body or comment ("", "0") is far shorter.
constexpr uint64_t shortValue = 64;
constexpr size_t shortWritten = 1024;  // room for a short value's line ends and "]]>" splits

}  // namespace

void HtmlReadBack::add(std::string_view piece) {
    if (piece.empty()) return;
    if (keepWhole_ || written_.size() + piece.size() <= shortWritten) written_.append(piece);
    bytes_ += piece.size();
    // Each CR is the first byte of a line end, read back as a LF alone.
    lineEnds_ += static_cast<uint64_t>(std::count(piece.begin(), piece.end(), '\r'));
    // The value holds "]]>" only where it was split, which may straddle
    // two pieces.
    for (size_t at = piece.find('>'); at != std::string_view::npos; at = piece.find('>', at + 1)) {
        const char before = at >= 1 ? piece[at - 1] : last_[1];
        const char twoBefore = at >= 2 ? piece[at - 2] : at == 1 ? last_[1] : last_[0];
        if (before == ']' && twoBefore == ']') ++splits_;
    }
    if (piece.size() >= 2) {
        last_[0] = piece[piece.size() - 2];
    } else {
        last_[0] = last_[1];
    }
    last_[1] = piece.back();
}

void HtmlReadBack::end() {
    size_ = bytes_ - lineEnds_ - splits_ * cdataSplit.size();
    value_.clear();
    if (size_ <= shortValue || keepWhole_) value_ = readBackCdata(written_);
    written_.clear();
    bytes_ = lineEnds_ = splits_ = 0;
    last_[0] = last_[1] = 0;
}
