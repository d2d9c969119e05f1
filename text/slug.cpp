#include "text/slug.h"

#include "chars/ascii.h"

std::string makeSlug(std::string name) {
    for (char& c : name) {
        if (isAsciiUpper(c)) {
            c = asciiLower(c);
        } else if (c < 'a' || c > 'z') {
            c = 'x';
        }
    }
    return name;
}
