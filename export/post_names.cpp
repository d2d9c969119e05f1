/*
 * Works out post names the way WordPress saves them: cut to its longest length, with trailing
 * hyphens dropped, and numbered "-2", "-3" and on when the name is taken or reserved.
 * TakenPostNames holds the names taken so far and, per base name, the last number tried.
 * UniquePostNames gives the names items are written with; storedPostNames replays, in order, only
 * the posts that arrive against a fresh set.
 */
#include "export/post_names.h"

std::string postNameAsSaved(std::string_view name) {
    return truncatedPostName(name, wordpress::mostPostNameCharacters);
}

std::string truncatedPostName(std::string_view name, size_t length) {
    // The names here hold no "%": urldecode leaves them as they are, and
    // the cut is PHP's substr.
    name = name.substr(0, length);
    while (!name.empty() && name.back() == '-') name.remove_suffix(1);
    return std::string(name);
}

bool reservedPostName(std::string_view name) {
    return name == "feed" || name == "rdf" || name == "rss" || name == "rss2" || name == "atom" || name == "embed";
}

bool TakenPostNames::take(const std::string& name) { return taken_.insert(name).second; }

std::string TakenPostNames::takeNumbered(std::string_view name) {
    size_t& number = lastNumber_[std::string(name)];
    // Numbering goes on from the last number tried for this base, so a third "news" tries "news-3"
    // and does not test "news-2" again.
    for (number = number == 0 ? 2 : number + 1;; ++number) {
        const std::string suffix = "-" + std::to_string(number);
        // The base is cut so that base plus suffix fits the longest length.
        std::string numbered = truncatedPostName(name, wordpress::mostPostNameCharacters - suffix.size()) + suffix;
        if (take(numbered)) return numbered;
    }
}

std::string UniquePostNames::give(std::string_view wanted) {
    // An empty wanted name takes nothing, so several empty names never clash.
    if (wanted.empty()) return std::string();
    std::string name(wanted);
    if (given_.take(name)) return name;
    return given_.takeNumbered(name);
}

std::string storedPostName(std::string_view written, TakenPostNames& stored) {
    std::string saved = postNameAsSaved(written);
    if (saved.empty()) return saved;
    // Only the name as given is checked against the reserved ones, not
    // the numbered names tried after it.
    if (!reservedPostName(saved) && stored.take(saved)) return saved;
    return stored.takeNumbered(saved);
}

std::vector<std::string> storedPostNames(const std::vector<std::string>& written, const std::vector<bool>& arrives) {
    std::vector<std::string> names(written.size());
    TakenPostNames stored;
    for (size_t i = 0; i < written.size(); ++i) {
        if (arrives[i]) names[i] = storedPostName(written[i], stored);
    }
    return names;
}
