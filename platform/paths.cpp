/*
 * Resolves Windows-form paths to native ones and converts between the three path types. nativePath
 * first tries the path with only its separators mapped. Failing that, it starts a Resolution and
 * walks the components through resolveComponents, where takeName tries the exact name and then
 * matchEntry over a listing sorted by ASCII-folded Windows name. listingOf fills and keeps those
 * listings in a DirectoryListings, so repeated lookups into one directory list it once. The
 * remaining functions join, strip and show paths relative to the extract roots.
 */
#include "platform/paths.h"

#include <algorithm>
#include <vector>

#include "chars/work_counters.h"
#include "platform/directory.h"
#include "platform/file_system.h"
#include "platform/names.h"

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// A Windows path (given, or below the extract) with its separators mapped
// to the native one only: where the path names an entry as it stands,
// nativePath gives exactly this.
std::string directPath(const std::string& windowsPath) {
    std::string direct = windowsPath;
    for (char& c : direct) {
        if (isSeparator(c)) c = nativeSeparator;
    }
    return direct;
}

bool byFoldedName(const DirectoryEntry& a, const DirectoryEntry& b) { return foldedBefore(a.windowsName, b.windowsName); }

// The entries whose Windows name equals `windowsName` but for ASCII case.
std::pair<std::vector<DirectoryEntry>::const_iterator, std::vector<DirectoryEntry>::const_iterator> sameFoldedName(
    const std::vector<DirectoryEntry>& entries, const std::string& windowsName) {
    // equal_range needs `entries` sorted by byFoldedName, as listingOf leaves them; the probe
    // carries only the Windows name, the one field the comparison reads.
    return std::equal_range(entries.begin(), entries.end(), DirectoryEntry{std::string(), windowsName}, byFoldedName);
}

// The entry of `directory` that the component names. Ties are settled in
// this order: the Windows name equal to the component, then equal to its
// composed form (a name decomposed on either side), then equal to either
// but for ASCII case; among several, the smallest Windows name, then the
// smallest bytes. Null when there is none.
const DirectoryEntry* matchEntry(const std::string& directory, std::string_view component,
                                 DirectoryListings& listings) {
    const std::vector<DirectoryEntry>& entries = listingOf(directory, listings).entries;
    const std::string written(component);
    const std::string composed = windowsName(written);
    const DirectoryEntry* best = nullptr;
    int bestTier = 3;
    // Keeps the lowest tier; within a tier the smaller Windows name, then the smaller bytes, win,
    // so the result does not depend on listing order.
    const auto consider = [&](const DirectoryEntry& entry, int tier) {
        if (!best || tier < bestTier ||
            (tier == bestTier && (entry.windowsName < best->windowsName ||
                                  (entry.windowsName == best->windowsName && entry.bytes < best->bytes)))) {
            best = &entry;
            bestTier = tier;
        }
    };
    // The range of the written component, then that of its composed form: a decomposed component
    // can fold into a different range than the composed entry it names.
    for (const std::string* name : {&written, &composed}) {
        // Composing changed nothing, so a second pass would scan the same range again.
        if (name == &composed && composed == written) break;
        const auto range = sameFoldedName(entries, *name);
        for (auto entry = range.first; entry != range.second; ++entry) {
            // Tier 0 is the Windows name as written, 1 the composed form, 2 a match but for case;
            // "Readme" against entries "README" and "Readme" picks "Readme" at tier 0.
            consider(*entry, entry->windowsName == written ? 0 : entry->windowsName == composed ? 1 : 2);
        }
    }
    return best;
}

// "." stands for the directory it follows: once the path is known to be
// one, the component is skipped.
bool takeDot(Resolution& r) {
    // Already known to be a directory: no system call is made, which keeps a run of "." linear.
    if (r.kind == EntryKind::directory) return true;
    if (!namesDirectory(r)) return false;
    r.kind = EntryKind::directory;
    return true;
}

bool takeName(Resolution& r, std::string_view name, DirectoryListings& listings) {
    const size_t before = r.path.size();
    // The 1 counts the separator appendName may add; a path that would be too long fails before
    // any listing is read.
    if (before + 1 + name.size() > longestOpenablePath) return false;
    EntryKind kind = takeExactName(r, name, listings);
    // Only when the exact lookup gives none is the directory listed and searched by name.
    if (kind == EntryKind::none) {
        countQuestion(r);
        const DirectoryEntry* entry = matchEntry(r.path, name, listings);
        // Appends the entry's stored bytes, not the component, so the native path carries the name
        // as it is on disk.
        if (!entry || !appendName(r, entry->bytes)) return false;
        // A listing that could not tell the kind leaves it to kindOf, asked on the path just
        // extended.
        kind = entry->kind == EntryKind::unknown ? kindOf(r) : entry->kind;
        if (kind == EntryKind::none) return false;
    }
    r.steps.push_back({before, kind});
    r.kind = kind;
    if (kind == EntryKind::link) r.passedLink = true;
    return true;
}

}  // namespace

const DirectoryListing& listingOf(const std::string& directory, DirectoryListings& listings) {
    // A cached listing, read or not, is reused, so a directory that failed to list is not asked
    // again.
    auto found = listings.byDirectory.find(directory);
    if (found != listings.byDirectory.end()) return found->second;
    std::vector<DirectoryEntry> listed;
    DirectoryListing listing;
    listing.read = listDirectory(directory, listed);
    if (!listing.read) listed.clear();
    std::vector<size_t> byName(listed.size());
    for (size_t i = 0; i < byName.size(); ++i) byName[i] = i;
    // Sorts indices, not entries, so the listed positions stay known; the stable sort keeps names
    // equal but for ASCII case in the order the system listed them.
    std::stable_sort(byName.begin(), byName.end(),
                     [&](size_t a, size_t b) { return byFoldedName(listed[a], listed[b]); });
    listing.entries.reserve(listed.size());
    listing.listingOrder.resize(listed.size());
    for (size_t at = 0; at < byName.size(); ++at) {
        listing.entries.push_back(std::move(listed[byName[at]]));
        // Listing "b", "A", "a" sorts to "A", "a", "b": byName is [1, 2, 0] and listingOrder
        // becomes [2, 0, 1].
        listing.listingOrder[byName[at]] = at;
    }
    // std::map keeps references to its values valid across later inserts, so the returned
    // reference stays usable while this key is kept.
    return listings.byDirectory.emplace(directory, std::move(listing)).first->second;
}

const DirectoryEntry* listedExactly(const std::vector<DirectoryEntry>& entries, std::string_view name) {
    // Searches the range under the name's Windows form and returns only an entry whose stored
    // bytes equal `name` byte for byte.
    const auto range = sameFoldedName(entries, windowsName(std::string(name)));
    for (auto entry = range.first; entry != range.second; ++entry) {
        if (entry->bytes == name) return &*entry;
    }
    return nullptr;
}

std::string joinNative(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    if (directory.back() == nativeSeparator) return directory + name;
    return directory + nativeSeparator + name;
}

bool appendName(Resolution& r, std::string_view name) {
    // No separator follows an empty path or one already ending in it: "/" plus "home" gives
    // "/home".
    const bool separate = !r.path.empty() && r.path.back() != nativeSeparator;
    // Checked before anything is appended, so a refused name leaves r.path unchanged.
    if (r.path.size() + separate + name.size() > longestOpenablePath) return false;
    if (separate) r.path += nativeSeparator;
    r.path += name;
    return true;
}

void countQuestion(const Resolution& r) {
    ++workCounters.pathQuestions;
    workCounters.pathBytesAsked += r.path.size();
}

EntryKind appendAndLookUp(Resolution& r, std::string_view name) {
    const size_t before = r.path.size();
    if (!appendName(r, name)) return EntryKind::none;
    const EntryKind kind = kindOf(r);
    // A name that leads nowhere is taken back off the path.
    if (kind == EntryKind::none) r.path.resize(before);
    return kind;
}

bool resolveComponents(Resolution& r, std::string_view rest, DirectoryListings& listings) {
    size_t start = 0;
    // The <= takes the text after the last separator too: "a//b" gives "a", "" and "b", and the
    // empty one is skipped.
    while (start <= rest.size()) {
        size_t end = start;
        while (end < rest.size() && !isSeparator(rest[end])) ++end;
        const std::string_view component = rest.substr(start, end - start);
        start = end + 1;
        if (component.empty()) continue;
        const bool taken = component == "."    ? takeDot(r)
                           : component == ".." ? takeParent(r)
                                               : takeName(r, component, listings);
        if (!taken) return false;
    }
    return true;
}

NativePath nativePath(const GivenPath& windowsPath) {
    DirectoryListings once;
    return nativePath(windowsPath, once);
}

NativePath nativePath(const GivenPath& windowsPath, DirectoryListings& listings) {
    const std::string direct = directPath(windowsPath.text);
    // A path that names an entry as it stands needs no listing; an empty path comes back empty.
    if (direct.empty() || namesEntryAsItStands(direct)) return NativePath{direct};

    Resolution r;
    size_t rest = 0;
    r.path = resolutionStart(direct, rest);
    r.startSize = r.path.size();
    // rest is clamped so that a start past the end gives an empty remainder, not an exception from
    // substr.
    if (!resolveComponents(r, std::string_view(direct).substr(std::min(rest, direct.size())), listings)) {
        return NativePath{unresolvedPath(direct)};
    }
    return NativePath{std::move(r.path)};
}

GivenPath extractDirectory(const GivenPath& argument) {
    GivenPath directory = argument;
    if (!directory.text.empty() && directory.text.back() == '\\') directory.text.pop_back();
    return directory;
}

GivenPath givenPathIn(const GivenPath& directory, const ExtractPath& below) {
    return GivenPath{directory.text + "\\" + below.text};
}

ExtractPath extractPathIn(const ExtractPath& directory, const std::string& name) {
    if (directory.text.empty()) return ExtractPath{name};
    return ExtractPath{directory.text + "\\" + name};
}

ExtractRoots extractRoots(const GivenPath& directory, const NativePath& resolved) {
    ExtractRoots roots{directPath(directory.text), resolved.text, std::string()};
    roots.real = realPathForDisplay(roots.resolved);
    // Trailing separators are dropped so that shownPath adds exactly one; a root of "/" becomes
    // empty, which shownPath reads as the root.
    for (std::string* root : {&roots.direct, &roots.resolved, &roots.real}) {
        while (!root->empty() && root->back() == nativeSeparator) root->pop_back();
    }
    return roots;
}

NativePath directPathIn(const NativePath& extract, const ExtractPath& relative) {
    return NativePath{joinNative(extract.text, directPath(relative.text))};
}

ExtractPath pathFoundBelow(const NativePath& found, const NativePath& extract) {
    const std::string& native = found.text;
    const std::string& root = extract.text;
    // Only a path longer than the root and starting with it counts, and the byte after the root is
    // skipped as the separator: root "/x/ext" and "/x/ext/a/b.htm" give "a/b.htm".
    ExtractPath below{native.size() > root.size() && native.compare(0, root.size(), root) == 0
                          ? native.substr(root.size() + 1)
                          : std::string()};
    for (char& c : below.text) {
        if (c == '\\') c = '/';
    }
    return below;
}

std::string shownPath(const NativePath& nativePath, const ExtractRoots& roots) {
    const std::string& native = nativePath.text;
    // The first root the path lies below decides: as typed, as resolved, then the real path.
    for (const std::string* root : {&roots.direct, &roots.resolved, &roots.real}) {
        const std::string& prefix = *root;
        // An empty real path is none; an empty typed one is the root "/".
        if (root == &roots.real && prefix.empty()) continue;
        // A separator and at least one more byte must follow the prefix, so "/ext2/a" is not taken
        // as lying below "/ext".
        if (native.size() <= prefix.size() + 1 || native.compare(0, prefix.size(), prefix) != 0 ||
            native[prefix.size()] != nativeSeparator) {
            continue;
        }
        // Skips every separator after the prefix: with the empty root, "/a/b" gives "a/b", and
        // "/ext//a" below "/ext" gives "a".
        const size_t start = native.find_first_not_of(nativeSeparator, prefix.size());
        if (start == std::string::npos) continue;
        std::string below = native.substr(start);
        for (char& c : below) {
            if (c == nativeSeparator) c = '/';
        }
        return below;
    }
    return native;
}
