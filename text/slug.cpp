#include "text/slug.h"

std::string makeSlug(std::string name) {
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        } else if (c < 'a' || c > 'z') {
            c = 'x';
        }
    }
    return name;
}
