#ifndef ROZOVURAR_EXPORT_SITE_ADDRESS_H
#define ROZOVURAR_EXPORT_SITE_ADDRESS_H

#include <string>
#include <string_view>

// The address of the WordPress site an export is made for (--sitio): its
// "Dirección de WordPress (URL)". It is pasted into src and href values as
// it stands, so only what can never leave an attribute is taken: http:// or
// https://, a host of ASCII letters, digits, '-' and '.', an optional port
// from 1 to 65535, and an optional path of segments of ASCII letters,
// digits, "-._~" and %XX; no user, query or fragment.
// On success `address` is the address as the export writes it: scheme and
// host in lower case, one trailing '/' dropped. Otherwise `problem` says,
// in the users' language, what is wrong.
bool readSiteAddress(std::string_view given, std::string& address, std::string& problem);

// Where the extract's upload folder lives on that site, once the user has
// uploaded it: "<address>/wp-content/uploads/rozovurar/".
std::string siteUploadFolder(const std::string& address);

#endif
