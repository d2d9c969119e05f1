/*
 * Reads the numbers and AM/PM marks of date text by one rule: digitsStart, digitCount and
 * readsDigits all skip exactly what readNumber skips before its digits.
 */
#include "extract/date_numbers.h"

#include "chars/ascii.h"

size_t digitsStart(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isCSpace(text[i])) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    return i;
}

size_t digitCount(std::string_view text) {
    size_t i = digitsStart(text);
    const size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - start;
}

char meridiemAt(std::string_view text) {
    size_t i = 0;
    // Seconds may stand between the minutes and AM or PM ("1:45:30 PM").
    if (!text.empty() && text[0] == ':') {
        size_t end = 1;
        while (end < text.size() && isAsciiDigit(text[end])) ++end;
        if (end > 1) i = end;
    }
    while (i < text.size()) {
        if (isCSpace(text[i]) || text[i] == '\xa0') {
            ++i;
        } else if (text.substr(i, 6) == "&nbsp;") {
            i += 6;
        } else {
            break;
        }
    }
    if (i == text.size()) return 0;
    const char letter = asciiLower(text[i]);
    if (letter != 'a' && letter != 'p') return 0;
    ++i;
    // One dot, and one space after that dot, may come between the letter and 'm': "p. m." reads,
    // "p m" does not.
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (i < text.size() && text[i] == ' ') ++i;
    }
    if (i == text.size() || asciiLower(text[i]) != 'm') return 0;
    ++i;
    if (i < text.size() && isAsciiAlnum(text[i])) return 0;  // "pmx" is another word
    return letter == 'a' ? 'A' : 'P';
}

bool readsDigits(std::string_view text) {
    const size_t i = digitsStart(text);
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

int32_t readNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    uint32_t value = 0;
    // Digits wrap modulo 2^32: "4294967297" reads as 1.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10u + static_cast<uint32_t>(text[i] - '0');
    }
    // The negation is done unsigned, and the cast to int32_t brings "-5" back as -5.
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}
