#ifndef ROZOVURAR_EXPORT_NICENAMES_H
#define ROZOVURAR_EXPORT_NICENAMES_H

#include <string>
#include <string_view>
#include <unordered_map>

// The nicenames of one kind of term (categories, or tags) in one export
// file. WordPress tells terms apart by nicename alone, and makeSlug gives
// many names one slug ("Fotos 2007" and "Fotos 2008" are both fotosxxxxx),
// so each distinct name needs a nicename of its own. Names equal but for
// the case of ASCII letters are one term to WordPress anyway: they share.
struct Nicenames {
    // Keyed by the name with ASCII capitals folded to lower case.
    std::unordered_map<std::string, std::string> byName;
    // Per slug handed out, how many names hold it or a "-N" form of it.
    std::unordered_map<std::string, int> holders;
    // Category names, which may be kept in UTF-8 (see makeNameSlug); tags
    // are page text.
    bool namesMayBeUtf8 = false;
};

// The nicename of `name`: the one it (or a name equal to it but for ASCII
// case) was given before; otherwise makeSlug(name) when no other name has
// that, else the slug followed by "-2", "-3" ..., the first not taken. So
// the first name to ask gets the plain slug.
const std::string& nicenameOf(Nicenames& nicenames, const std::string& name);

// Whether a nicename is a slug numbered because another name held it: a
// slug holds letters only, so only a number brings a "-". The slug is
// what stands before it.
inline bool isNumbered(std::string_view nicename) { return nicename.find('-') != std::string_view::npos; }

#endif
