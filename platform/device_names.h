#ifndef ROZOVURAR_PLATFORM_DEVICE_NAMES_H
#define ROZOVURAR_PLATFORM_DEVICE_NAMES_H

#include <cstddef>
#include <string>

// Where the last name of a Windows path starts: after the last "\\" or
// "/", or after a drive's "X:".
size_t lastNameStart(const std::string& windowsPath);

// Whether the last name of a Windows path is one of Windows' reserved device
// names (CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM0-COM9, LPT0-LPT9, COM and
// LPT with a superscript digit) followed by an extension or a stream:
// "aux.xml", "NUL .txt", "com1.tar.gz.". Letter case is ignored, and the
// trailing dots and spaces Windows strips are stripped. Some versions of
// Windows (and wine) open such a name as the device, others as a file, so
// the export refuses it everywhere rather than report OK and write nothing.
// A bare device name ("NUL", "con.") is not matched: it is the device on
// every version.
bool namesDeviceWithExtension(const std::string& windowsPath);

#endif
