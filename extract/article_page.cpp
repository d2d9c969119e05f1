/*
 * Finds the file an article link names inside the extract directory, refusing any link whose path
 * climbs above it. findArticlePage tries the link as written, then the link cut at its first '#'
 * or '?', then that name with its percent escapes decoded, stopping at the first that names a
 * regular file; only a later try sets repaired.
 */
#include "extract/article_page.h"

#include "chars/ascii.h"
#include "platform/paths.h"

namespace {

std::string pagePath(const std::string& directory, const std::string& name) { return directory + "\\" + name; }

bool tryName(const std::string& directory, const std::string& name, DirectoryListings& listings,
             ArticlePage& page) {
    if (climbsAbove(name)) {
        page.climbs = true;
        return false;
    }
    page.found = findRegularFile(pagePath(directory, name), listings, page.foundPath, page.identity);
    return page.found;
}

}  // namespace

// Counts depth over the components between '/' and '\': ".." steps up, "." and empty ones are
// skipped. "a/../../b" drops to -1 at its second ".." and so climbs; "a/../b" does not.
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
        // An escape needs two bytes after the '%'; a '%' not followed by two hex digits is copied
        // as it is.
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

ArticlePage findArticlePage(const std::string& directory, const std::string& link, DirectoryListings& listings) {
    ArticlePage page;
    if (climbsAbove(link)) {
        page.climbs = true;
        return page;
    }
    if (tryName(directory, link, listings, page)) {
        // A found path equal to the plain join is dropped: articlePagePath rebuilds it from an
        // empty foundPath.
        if (page.foundPath == directPath(pagePath(directory, link))) page.foundPath = std::string();
        return page;
    }

    std::string name = link;
    const size_t cut = link.find_first_of("#?");
    if (cut != std::string::npos) {
        name.resize(cut);
        if (tryName(directory, name, listings, page)) {
            page.repaired = true;
            return page;
        }
    }
    std::string decoded;
    if (decodePercentEscapes(name, decoded) && decoded.find('\0') == std::string::npos) {
        page.repaired = tryName(directory, decoded, listings, page);
    }
    return page;
}

std::string articlePagePath(const std::string& directory, const std::string& link, const ArticlePage& page) {
    return page.foundPath.empty() ? directPath(pagePath(directory, link)) : page.foundPath;
}
