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

std::string UniquePostNames::give(std::string_view wanted) {
    std::string saved = postNameAsSaved(wanted);
    if (saved.empty()) return saved;
    if (!reservedPostName(saved) && given_.insert(saved).second) return saved;
    size_t& number = lastNumber_[saved];
    for (number = number == 0 ? 2 : number + 1;; ++number) {
        const std::string suffix = "-" + std::to_string(number);
        std::string numbered =
            truncatedPostName(saved, wordpress::mostPostNameCharacters - suffix.size()) + suffix;
        if (given_.insert(numbered).second) return numbered;
    }
}
