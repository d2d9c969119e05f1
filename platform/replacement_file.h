#ifndef ROZOVURAR_PLATFORM_REPLACEMENT_FILE_H
#define ROZOVURAR_PLATFORM_REPLACEMENT_FILE_H

#include <cstdio>
#include <string>

// An export file being written. A regular file, or a name that names
// nothing yet, is written as a new temporary file beside the file it will
// replace, so that a run that stops half-way leaves the earlier file as it
// was; a device or a FIFO is written directly, since a rename would put a
// file in its place. One at a time: an interrupt (a signal that ends the
// program, such as Ctrl-C, SIGTERM or SIGHUP; closing the console) removes
// the temporary file of the one open.
struct ReplacementFile {
    std::FILE* stream = nullptr;  // null when nothing is open
    std::string temporaryPath;    // native; empty when written directly
    std::string targetPath;       // native; the file the rename replaces
};

// Opens the export file `path` names, read by the system's own rules,
// symbolic links followed to the file they end at. False, with nothing
// created, when the temporary file cannot be created, or the path names a
// directory, a read-only file or a loop of links; on Windows also when its
// last name is a device name with an extension (see device_names.h).
bool openReplacement(const std::string& path, ReplacementFile& file);
// Flushes the temporary file to the disk, closes it and renames it over its
// target; a file written directly is flushed and closed. False when a step
// fails, the temporary file then removed.
bool commitReplacement(ReplacementFile& file);
// Closes the file and removes the temporary file: the target stays as it was.
void abandonReplacement(ReplacementFile& file);

#endif
