/*
 * Names temporary files and ends a ReplacementFile. commitReplacement flushes, closes and renames
 * the temporary file over the target. abandonReplacement closes the file and removes the
 * temporary, each with an InterruptsHeld alive.
 */
#include <random>

#include "platform/file_system.h"
#include "platform/replacement_file.h"

std::string temporaryNameIn(const std::string& directory) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 draw{std::random_device{}()};
    // sizeof counts the terminating zero, so the drawn indices run from 0 to 61 over the 62
    // letters.
    std::uniform_int_distribution<size_t> pick(0, sizeof letters - 2);
    std::string name = directory + ".rozovurar-";
    for (int i = 0; i < 6; ++i) name += letters[pick(draw)];
    return name + ".tmp";
}

bool commitReplacement(ReplacementFile& file) {
    bool written = std::fflush(file.stream) == 0;
    if (written && !file.temporaryPath.empty()) written = flushToDisk(file.stream);
    if (std::fclose(file.stream) != 0) written = false;
    // Null from here on, so a later abandon or TextFile's destructor does not close the stream
    // again.
    file.stream = nullptr;
    if (file.temporaryPath.empty()) return written;
    const InterruptsHeld held;
    if (written && renameOver(file.temporaryPath, file.targetPath)) {
        // In place: nothing is removed from now on.
        file.temporaryPath.clear();
    } else {
        written = false;
    }
    removeTemporary(file);
    return written;
}

void abandonReplacement(ReplacementFile& file) {
    if (file.stream) std::fclose(file.stream);
    file.stream = nullptr;
    const InterruptsHeld held;
    removeTemporary(file);
}
