/*
 * Checks an address the user gives for the site and writes it in the form the export pastes into
 * attributes. readSiteAddress reads it left to right: a scheme matched in any case, a host running
 * to the first of ":/?#", an optional port, then a path that readPath checks segment by segment.
 * Each refusal goes through refuse, which leaves the reason in `problem`. On success only the
 * scheme and host are lowered; the port and path keep their bytes, less one trailing '/'.
 * siteUploadFolder builds on that result.
 */
#include "export/site_address.h"

#include "chars/ascii.h"

namespace {

bool isHostCharacter(char c) { return isAsciiAlnum(c) || c == '-' || c == '.'; }

bool isPathCharacter(char c) { return isAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

// Sets the reason and returns false, so that each check can refuse in one statement.
bool refuse(std::string& problem, const char* why) {
    problem = why;
    return false;
}

// The path after the host: "/" then segments; `path` starts at its first
// '/'. A "%" must start a %XX.
bool readPath(std::string_view path, std::string& problem) {
    for (size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        if (c == '/') {
            // Only a doubled slash is refused. A single '/' at the end passes, and the caller
            // drops it afterwards.
            if (i + 1 < path.size() && path[i + 1] == '/') {
                return refuse(problem, "La ruta de la dirección tiene dos barras seguidas (//).");
            }
            continue;
        }
        if (c == '%') {
            // Two characters must follow the '%'. For "/a%2" (size 4) at i = 2, i + 2 is 4, which
            // is not below 4, so it is refused.
            if (i + 2 >= path.size() || hexDigitValue(path[i + 1]) < 0 || hexDigitValue(path[i + 2]) < 0) {
                return refuse(problem, "En la ruta de la dirección, cada % debe ir seguido de dos cifras "
                                       "hexadecimales (%20).");
            }
            i += 2;
            continue;
        }
        if (c == '?') return refuse(problem, "La dirección no puede llevar una consulta (?...).");
        if (c == '#') return refuse(problem, "La dirección no puede llevar un fragmento (#...).");
        if (!isPathCharacter(c)) {
            return refuse(problem, "La ruta de la dirección solo puede tener letras sin acentos, cifras, los "
                                   "signos - . _ ~ y códigos %XX, separados por /.");
        }
    }
    return true;
}

}  // namespace

bool readSiteAddress(std::string_view given, std::string& address, std::string& problem) {
    address.clear();
    std::string_view scheme;
    for (std::string_view known : {"http://", "https://"}) {
        if (given.size() >= known.size() && equalsIgnoringAsciiCase(given.substr(0, known.size()), known)) {
            scheme = known;
        }
    }
    if (scheme.empty()) return refuse(problem, "La dirección debe empezar por http:// o https://.");
    std::string_view rest = given.substr(scheme.size());
    const size_t hostEnd = rest.find_first_of(":/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    if (rest.substr(0, rest.find_first_of("/?#")).find('@') != std::string_view::npos) {
        return refuse(problem, "La dirección no puede llevar usuario ni contraseña (...@).");
    }
    if (host.empty()) return refuse(problem, "Falta el nombre del sitio en la dirección.");
    for (char c : host) {
        if (!isHostCharacter(c)) {
            return refuse(problem, "El nombre del sitio solo puede tener letras sin acentos, cifras, guiones y "
                                   "puntos (un dominio con acentos se escribe en su forma xn--).");
        }
    }
    rest.remove_prefix(host.size());
    std::string_view port;
    if (!rest.empty() && rest[0] == ':') {
        const size_t portEnd = rest.find_first_of("/?#", 1);
        port = rest.substr(0, portEnd);
        unsigned long value = 0;
        // The size counts the ':', so 1 to 5 digits are allowed. This keeps the value small before
        // the range check, and a single non-digit stops it from building up.
        bool digits = port.size() > 1 && port.size() <= 6;
        for (char c : port.substr(1)) {
            if (!isAsciiDigit(c)) digits = false;
            if (digits) value = value * 10 + static_cast<unsigned long>(c - '0');
        }
        if (!digits || value < 1 || value > 65535) {
            return refuse(problem, "El puerto de la dirección debe ser un número del 1 al 65535.");
        }
        rest.remove_prefix(port.size());
    }
    // After the host and any port, `rest` is empty or starts at one of "/?#", so anything but '/'
    // is a query or a fragment.
    if (!rest.empty() && rest[0] != '/') {
        return refuse(problem, rest[0] == '?' ? "La dirección no puede llevar una consulta (?...)."
                                              : "La dirección no puede llevar un fragmento (#...).");
    }
    if (!readPath(rest, problem)) return false;
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    address = asciiLowered(std::string(scheme) + std::string(host));
    address.append(port).append(rest);
    return true;
}

// The address never ends in '/', so exactly one '/' joins it to the folder, and the result ends in
// '/'.
std::string siteUploadFolder(const std::string& address) { return address + "/wp-content/uploads/rozovurar/"; }
