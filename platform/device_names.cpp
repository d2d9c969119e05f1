/*
 * Takes a Windows path's last name, drops its trailing dots and spaces, cuts it at the first "."
 * or ":" and tests the part before that, its spaces trimmed, against the reserved device names. A
 * name with only colons after the cut is not matched.
 */
#include "platform/device_names.h"

#include <string_view>

#include "chars/ascii.h"

namespace {

bool isReservedDevice(std::string_view base) {
    static const char* const plain[] = {"con", "prn", "aux", "nul", "conin$", "conout$"};
    for (const char* name : plain) {
        if (equalsIgnoringAsciiCase(base, name)) return true;
    }
    // A port name needs a number after its three letters, so any shorter base, "com" included, is
    // no device.
    if (base.size() < 4) return false;
    const std::string_view port = base.substr(0, 3);
    if (!equalsIgnoringAsciiCase(port, "com") && !equalsIgnoringAsciiCase(port, "lpt")) return false;
    const std::string_view number = base.substr(3);
    // A digit, or ¹ ² ³ (UTF-8 C2 B9, C2 B2, C2 B3), which Windows counts
    // as digits too.
    if (number.size() == 1) return isAsciiDigit(number[0]);
    return number == "\xC2\xB9" || number == "\xC2\xB2" || number == "\xC2\xB3";
}

}  // namespace

size_t lastNameStart(const std::string& windowsPath) {
    const size_t separator = windowsPath.find_last_of("\\/");
    if (separator != std::string::npos) return separator + 1;
    // With no separator, "C:aux.txt" starts its last name at 2, after the drive.
    const bool drive = windowsPath.size() >= 2 && windowsPath[1] == ':' && isAsciiAlpha(windowsPath[0]);
    return drive ? 2 : 0;
}

bool namesDeviceWithExtension(const std::string& windowsPath) {
    std::string_view name = std::string_view(windowsPath).substr(lastNameStart(windowsPath));
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.remove_suffix(1);
    // For "aux.tar.gz." the trim leaves "aux.tar.gz", the cut falls at 3, and the base is "aux".
    const size_t end = name.find_first_of(".:");
    if (end == std::string_view::npos) return false;
    std::string_view base = name.substr(0, end);
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    // "nul:" is the bare device too.
    if (name.find_first_not_of(':', end) == std::string_view::npos) return false;
    return isReservedDevice(base);
}
