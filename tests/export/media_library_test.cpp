#include "export/media_library.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

const std::string jpeg = "\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01"s;
const std::string png = "\x89PNG\r\n\x1A\n\x00\x00\x00\x0D"s;
const std::string gif = "GIF89a\x01\x00\x01\x00\x80\x00"s;
const std::string webp = "RIFF\x24\x00\x00\x00WEBPVP8 "s;
const std::string tiff = "II\x2A\x00\x08\x00\x00\x00\x00\x00\x00\x00"s;
const std::string ico = "\x00\x00\x01\x00\x01\x00\x10\x10\x00\x00\x01\x00"s;
const std::string text = "hola, mundo\n";

TEST(MediaLibrary, JudgesByExtensionThenImageSignature) {
    struct Case {
        const char* name;
        std::string head;
        uint64_t size;
        LibraryEntry entry;
        const char* renamedTo;
        bool image;
    };
    const Case cases[] = {
        // Images whose signature matches their extension, in any case.
        {"foto.jpg", jpeg, 900, LibraryEntry::accepted, "", true},
        {"FOTO.JPEG", jpeg, 900, LibraryEntry::accepted, "", true},
        {"a.jpe", jpeg, 900, LibraryEntry::accepted, "", true},
        {"a.png", png, 900, LibraryEntry::accepted, "", true},
        {"a.gif", gif, 900, LibraryEntry::accepted, "", true},
        {"a.webp", webp, 900, LibraryEntry::accepted, "", true},
        {"a.tiff", tiff, 900, LibraryEntry::accepted, "", true},
        // Another image type's signature: renamed, still accepted.
        {"grafico.jpg", png, 900, LibraryEntry::accepted, "png", true},
        {"a.png", jpeg, 900, LibraryEntry::accepted, "jpg", true},
        {"a.gif", png, 900, LibraryEntry::accepted, "png", true},
        {"a.jpg", webp, 900, LibraryEntry::accepted, "webp", true},
        {"a.tif", jpeg, 900, LibraryEntry::accepted, "jpg", true},
        {"a.ico", png, 900, LibraryEntry::accepted, "png", true},
        {"a.heic", jpeg, 900, LibraryEntry::accepted, "jpg", true},
        // An image extension on no image: fileinfo never finds that type.
        {"a.jpg", text, 900, LibraryEntry::notAnImage, "", false},
        {"a.png", "%PDF-1.4", 900, LibraryEntry::notAnImage, "", false},
        {"a.jpg", "\xFF\xD8", 2, LibraryEntry::notAnImage, "", false},
        // An image exif reads that WordPress keeps no extension for, or one
        // it cannot read: fileinfo decides.
        {"a.ico", ico, 900, LibraryEntry::byContent, "", true},
        {"a.heic", "\x00\x00\x00\x18" "ftypheic"s, 900, LibraryEntry::byContent, "", true},
        // Other allowed types: fileinfo reads their content.
        {"doc.pdf", "%PDF-1.4\n", 900, LibraryEntry::byContent, "", false},
        {"notas.TXT", text, 900, LibraryEntry::byContent, "", false},
        {"pagina.html", "<html>", 900, LibraryEntry::byContent, "", false},
        {"a.tar.gz", "\x1F\x8B"s, 900, LibraryEntry::byContent, "", false},
        // Types the administrator of a single site may not upload.
        {"plano.svg", "<svg/>", 900, LibraryEntry::refusedType, "", false},
        {"a.exe", "MZ", 900, LibraryEntry::refusedType, "", false},
        {"a.swf", "FWS", 900, LibraryEntry::refusedType, "", false},
        {"a.php", "<?php", 900, LibraryEntry::refusedType, "", false},
        {"a.jpg.bak", jpeg, 900, LibraryEntry::refusedType, "", false},
        // No extension: the web server's Content-Type decides.
        {"LEEME", text, 900, LibraryEntry::noExtension, "", false},
        {"foto.", jpeg, 900, LibraryEntry::noExtension, "", false},
        // Empty: nothing is fetched, whatever the name.
        {"vacia.jpg", "", 0, LibraryEntry::empty, "", false},
        {"LEEME", "", 0, LibraryEntry::empty, "", false},
    };
    for (const Case& c : cases) {
        const LibraryJudgement judged = judgeLibraryFile(c.name, c.size, c.head);
        EXPECT_EQ(judged.entry, c.entry) << c.name << " holding " << c.head;
        EXPECT_EQ(judged.renamedTo, c.renamedTo) << c.name;
        EXPECT_EQ(judged.image, c.image) << c.name;
    }
}

}  // namespace
