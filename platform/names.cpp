/*
 * Gives directory entries the name the program compares against, and orders names. windowsName
 * composes valid UTF-8 and prefers its Windows-1252 form. The comparisons fold ASCII letters only
 * and compare bytes unsigned, so bytes above 127 sort after ASCII.
 */
#include "platform/names.h"

#include <algorithm>

#include "chars/ascii.h"
#include "chars/nfc.h"
#include "chars/windows1252.h"

std::string windowsName(const std::string& entryBytes) {
    std::string composed;
    if (!composeUtf8(entryBytes, composed)) return entryBytes;
    std::string converted;
    if (utf8ToWindows1252(composed, converted)) return converted;
    return composed;
}

bool endsWithIgnoringAsciiCase(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           equalsIgnoringAsciiCase(s.substr(s.size() - suffix.size()), suffix);
}

bool foldedBefore(const std::string& a, const std::string& b) {
    const auto folded = [](char c) { return static_cast<unsigned char>(asciiLower(c)); };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return folded(x) < folded(y); });
}

bool listsBefore(const std::string& a, const std::string& b) {
    if (foldedBefore(a, b)) return true;
    // The two names are equal when folded, as "Readme" and "README" are, so the bytes decide: 'E'
    // (0x45) comes before 'e' (0x65), which puts "README" first whatever order the listing gave.
    if (foldedBefore(b, a)) return false;
    const auto byByte = [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), byByte);
}
