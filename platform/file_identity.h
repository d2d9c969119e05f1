#ifndef ROZOVURAR_PLATFORM_FILE_IDENTITY_H
#define ROZOVURAR_PLATFORM_FILE_IDENTITY_H

#include <string>

// Which file a path names, symbolic links followed: the device and inode on
// Linux, the volume serial number and file index on Windows.
struct FileIdentity {
    unsigned long long volume = 0;
    unsigned long long index = 0;
    bool operator==(const FileIdentity& other) const { return volume == other.volume && index == other.index; }
};

// The file a path names as the user gave it, read by the system's own rules
// (on Windows, letter case, trailing dots and short aliases included): the
// export file. False when nothing can be found at the path. The files of
// an extract are found by findExtractFile (extract_files.h).
bool identifyFile(const std::string& path, FileIdentity& identity);

#endif
