#include "export/nicenames.h"

#include "chars/ascii.h"
#include "platform/names.h"
#include "text/slug.h"

const std::string& nicenameOf(Nicenames& nicenames, const std::string& name) {
    std::string key = asciiLowered(name);
    auto found = nicenames.byName.find(key);
    if (found != nicenames.byName.end()) return found->second;

    std::string nicename = nicenames.namesMayBeUtf8 ? makeNameSlug(name) : makeSlug(name);
    // A slug holds letters only, so "slug-N" can only have been handed out
    // for this slug, in order: the next N is the first one free.
    int& holders = nicenames.holders[nicename];
    if (++holders > 1) nicename += "-" + std::to_string(holders);
    return nicenames.byName.emplace(std::move(key), std::move(nicename)).first->second;
}
