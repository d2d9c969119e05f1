/*
 * Reads relative links of the extract by their letters and finds the files they name. readLinkPath
 * is the single reader: it optionally cuts and decodes the link, then walks its components
 * counting depth, rejecting any ".." above the start and, when asked, building a lower-cased page
 * name. findLinkedFile tries the written, cut and decoded readings in that order through tryName,
 * which asks findExtractFile and records the outcome in one LinkedFile. pageNameOf and
 * pageNameFrom give every spelling of a page one name.
 */
#include "extract/linked_file.h"

#include <vector>

#include "chars/ascii.h"

namespace {

// Tries one reading of the link; a reading that climbs is only marked, never looked up. `outside`
// accumulates over successive tries, while `found` reflects the last try alone.
bool tryName(ExtractFiles& files, const ExtractPath& name, bool climbs, LinkedFile& page) {
    if (climbs) {
        page.climbs = true;
        return false;
    }
    const ExtractEntry entry = findExtractFile(files, name, page.foundPath, page.identity);
    page.outside = page.outside || entry == ExtractEntry::outside;
    page.found = entry == ExtractEntry::found;
    return page.found;
}

}  // namespace

bool readLinkPath(std::string_view link, LinkReading reading, ExtractPath& name, std::string* pageName) {
    std::string_view read = link;
    // Cuts from the first "#" or "?" on: "a.htm?x#y" becomes "a.htm".
    if (reading != LinkReading::asWritten) read = read.substr(0, read.find_first_of("#?"));
    std::string decoded;
    // After this, `read` may view `decoded`, which lives until `name.text` copies it below.
    if (reading == LinkReading::cutAndDecoded && decodePercentEscapes(read, decoded)) read = decoded;
    name.text.assign(read.data(), read.size());

    // The names kept so far; only their count without `pageName`.
    std::vector<std::string_view> kept;
    size_t depth = 0;
    bool climbs = false;
    // The components and `kept` view `name.text`, which the loop never changes, so they stay valid
    // until the page name is built.
    const std::string_view path = name.text;
    size_t start = 0;
    // Using "<=" lets a component after the last separator be seen; empty and "." components
    // change nothing, so "a//./b" has depth 2. For "a/../../x" the depth goes 1, then 0, and the
    // second ".." at depth 0 sets `climbs`.
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view component = path.substr(start, end - start);
        start = end + 1;
        if (component == "..") {
            if (depth == 0) {
                climbs = true;
                break;
            }
            --depth;
            // Depth above zero means `kept` holds at least one name whenever `pageName` is given.
            if (pageName) kept.pop_back();
        } else if (!component.empty() && component != ".") {
            ++depth;
            if (pageName) kept.push_back(component);
        }
    }
    if (pageName) {
        pageName->clear();
        if (!climbs) {
            for (std::string_view component : kept) {
                if (!pageName->empty()) *pageName += '/';
                pageName->append(component.data(), component.size());
            }
            *pageName = asciiLowered(*pageName);
        }
    }
    return !climbs;
}

bool climbsAbove(std::string_view path) {
    ExtractPath name;
    return !readLinkPath(path, LinkReading::asWritten, name);
}

bool decodePercentEscapes(std::string_view name, std::string& decoded) {
    decoded.clear();
    bool any = false;
    for (size_t i = 0; i < name.size(); ++i) {
        const int high = i + 2 < name.size() && name[i] == '%' ? hexDigitValue(name[i + 1]) : -1;
        const int low = high >= 0 ? hexDigitValue(name[i + 2]) : -1;
        if (low < 0) {
            decoded += name[i];
            continue;
        }
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
        any = true;
    }
    return any;
}

LinkedFile findLinkedFile(ExtractFiles& files, const std::string& link) {
    LinkedFile page;
    ExtractPath name;
    if (!readLinkPath(link, LinkReading::asWritten, name)) {
        page.climbs = true;
        return page;
    }
    if (tryName(files, name, false, page)) {
        // A file found where the link as written leads directly keeps no path; linkedFilePath
        // rebuilds it from the link.
        if (page.foundPath == directPathIn(files.native, name)) page.foundPath = NativePath();
        return page;
    }
    ExtractPath cut;
    const bool cutStays = readLinkPath(link, LinkReading::cut, cut);
    // The cut reading is tried only when cutting removed something; whether it climbs is judged on
    // the cut reading itself.
    if (cut.text.size() != link.size() && tryName(files, cut, !cutStays, page)) {
        page.repaired = true;
        return page;
    }
    // Decoding shortens each escape: a name as long holds none.
    ExtractPath decoded;
    const bool decodedStays = readLinkPath(link, LinkReading::cutAndDecoded, decoded);
    if (decoded.text.size() != cut.text.size() && decoded.text.find('\0') == std::string::npos) {
        // `found` is set by tryName; `repaired` follows it, since this is the last reading tried.
        page.repaired = tryName(files, decoded, !decodedStays, page);
    }
    return page;
}

NativePath linkedFilePath(const NativePath& extract, const std::string& link, const LinkedFile& file) {
    // An empty foundPath means the link as written named the file, so its path is rebuilt from the
    // extract's path and the link.
    return file.foundPath.text.empty() ? directPathIn(extract, ExtractPath{link}) : file.foundPath;
}

bool isRelativeHref(std::string_view href) {
    if (href.empty() || href[0] == '#' || href[0] == '/' || href[0] == '\\') return false;
    const size_t colon = href.find(':');
    // A colon marks a scheme only before any "/", "?" or "#": "mailto:x" is not relative, "a/b:c"
    // is.
    return colon == std::string_view::npos || href.find_first_of("/?#") < colon;
}

std::string pageNameOf(std::string_view link) {
    ExtractPath name;
    std::string page;
    readLinkPath(link, LinkReading::cutAndDecoded, name, &page);
    return page;
}

std::string pageNameFrom(std::string_view pageLink, std::string_view href) {
    const size_t slash = pageLink.find_last_of("/\\");
    // Keeps the page link's folder with its separator: "x/p.htm" and "../q.htm" give "x/../q.htm",
    // whose page name is "q.htm".
    std::string name(slash == std::string_view::npos ? std::string_view() : pageLink.substr(0, slash + 1));
    name.append(href.data(), href.size());
    return pageNameOf(name);
}
