#include "extract/linked_file.h"

#include <vector>

#include "chars/ascii.h"

namespace {

bool tryName(ExtractFiles& files, const std::string& name, LinkedFile& page) {
    if (climbsAbove(name)) {
        page.climbs = true;
        return false;
    }
    const ExtractEntry entry = findExtractFile(files, name, page.foundPath, page.identity);
    page.outside = page.outside || entry == ExtractEntry::outside;
    page.found = entry == ExtractEntry::found;
    return page.found;
}

}  // namespace

bool climbsAbove(std::string_view path) {
    long depth = 0;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view component = path.substr(start, end - start);
        if (component == "..") {
            if (--depth < 0) return true;
        } else if (!component.empty() && component != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return false;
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
    if (climbsAbove(link)) {
        page.climbs = true;
        return page;
    }
    if (tryName(files, link, page)) {
        if (page.foundPath == directPathIn(files.native, link)) page.foundPath = std::string();
        return page;
    }

    std::string name = link;
    const size_t cut = link.find_first_of("#?");
    if (cut != std::string::npos) {
        name.resize(cut);
        if (tryName(files, name, page)) {
            page.repaired = true;
            return page;
        }
    }
    std::string decoded;
    if (decodePercentEscapes(name, decoded) && decoded.find('\0') == std::string::npos) {
        page.repaired = tryName(files, decoded, page);
    }
    return page;
}

std::string linkedFilePath(const std::string& extractNative, const std::string& link, const LinkedFile& file) {
    return file.foundPath.empty() ? directPathIn(extractNative, link) : file.foundPath;
}

bool isRelativeHref(std::string_view href) {
    if (href.empty() || href[0] == '#' || href[0] == '/' || href[0] == '\\') return false;
    const size_t colon = href.find(':');
    return colon == std::string_view::npos || href.find_first_of("/?#") < colon;
}

std::string pageNameOf(std::string_view link) {
    std::string decoded;
    std::string_view name = link.substr(0, link.find_first_of("#?"));
    if (decodePercentEscapes(name, decoded)) name = decoded;
    std::vector<std::string_view> kept;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view component = name.substr(start, end - start);
        if (component == "..") {
            if (kept.empty()) return std::string();
            kept.pop_back();
        } else if (!component.empty() && component != ".") {
            kept.push_back(component);
        }
        start = end + 1;
    }
    std::string page;
    for (std::string_view component : kept) {
        if (!page.empty()) page += '/';
        page.append(component.data(), component.size());
    }
    return asciiLowered(page);
}

std::string pageNameFrom(std::string_view pageLink, std::string_view href) {
    const size_t slash = pageLink.find_last_of("/\\");
    std::string name(slash == std::string_view::npos ? std::string_view() : pageLink.substr(0, slash + 1));
    name.append(href.data(), href.size());
    return pageNameOf(name);
}
