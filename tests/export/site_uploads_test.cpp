#include "export/site_uploads.h"

#include <gtest/gtest.h>

#include <string>

#include "export/attachment_items.h"
#include "test_support.h"

namespace {

TEST(EncodedUploadPath, EveryByteOutsideTheSafeSetAsUpperCaseHex) {
    const struct {
        std::string path;
        bool keepEscapes;
        std::string encoded;
    } cases[] = {
        {"2008/x.jpg", false, "2008/x.jpg"},
        {"A-Z_a.z~0/9", false, "A-Z_a.z~0/9"},
        {"Vista del J\xC3\xBA" "car.jpg", false, "Vista%20del%20J%C3%BAcar.jpg"},
        {"a\"b'c<d>e&f.jpg", false, "a%22b%27c%3Cd%3Ee%26f.jpg"},
        {"100%.jpg", false, "100%25.jpg"},
        {"a%20b.jpg", false, "a%2520b.jpg"},
        {"a#b?c=d+e,f;g(h).jpg", false, "a%23b%3Fc%3Dd%2Be%2Cf%3Bg%28h%29.jpg"},
        {"\\x\x7F\x01 .jpg", false, "%5Cx%7F%01%20.jpg"},
        // A name as read keeps the escapes it was written with, in upper case.
        {"a%20b%c3%a1.jpg", true, "a%20b%C3%A1.jpg"},
        {"100%.jpg", true, "100%25.jpg"},
        {"a%2", true, "a%252"},
        {"a%zz b", true, "a%25zz%20b"},
    };
    for (const auto& c : cases) EXPECT_EQ(encodedUploadPath(c.path, c.keepEscapes), c.encoded) << c.path;
}

const std::string folder = "http://a.es/blog/wp-content/uploads/rozovurar/";

// An extract whose upload holds files named with an accent (NFD on disk),
// in other letter case than the pages write, in subfolders, and a page
// beside it.
struct Extract {
    TempDir dir;
    std::string path;
    Extract() {
        path = dir.makeDirectory("blog");
        dir.write("blog/upload/2008/x.jpg", "\xFF\xD8\xFF");
        dir.write("blog/upload/2009/x.jpg", "\xFF\xD8\xFF\xE1");
        dir.write("blog/upload/Vista del Ju\xCC\x81" "car.JPG", "\xFF\xD8\xFF");
        dir.write("blog/upload/Foto.jpg", "\xFF\xD8\xFF");
        dir.write("blog/upload/a#b.jpg", "\xFF\xD8\xFF");
        dir.write("blog/upload/plano.svg", "<svg/>");
        dir.write("blog/upload/vacia.jpg", "");
        dir.write("blog/temas/Viajes.php.htm", "x");
        dir.write("blog/nota.txt", "x");
    }
};

TEST(UploadFileOf, FindsAsTheCheckDoesAndSpellsTheDisksName) {
    Extract extract;
    ExtractFiles files = extractFiles(GivenPath{extract.path});
    SiteUploads uploads(files, folder);
    const struct {
        std::string address;  // as a reference reads, page bytes
        bool found;
        std::string path;
        std::string url;
    } cases[] = {
        {"../upload/2008/x.jpg", true, "2008/x.jpg", folder + "2008/x.jpg"},
        {"upload/2009/x.jpg", true, "2009/x.jpg", folder + "2009/x.jpg"},
        {"./../UPLOAD\\2009\\x.jpg", true, "2009/x.jpg", folder + "2009/x.jpg"},
        {" ../upload/2008/x.jpg\n ", true, "2008/x.jpg", folder + "2008/x.jpg"},
        // Windows-1252 page bytes, NFD on disk: the disk's name, composed.
        {"../upload/vista del j\xFA" "car.jpg", true, "Vista del J\xC3\xBA" "car.JPG",
         folder + "Vista%20del%20J%C3%BAcar.JPG"},
        {"../upload/Vista%20del%20J%C3%BAcar.JPG", true, "Vista del J\xC3\xBA" "car.JPG",
         folder + "Vista%20del%20J%C3%BAcar.JPG"},
        {"../upload/FOTO.JPG", true, "Foto.jpg", folder + "Foto.jpg"},
        {"../upload/Foto.jpg#arriba", true, "Foto.jpg", folder + "Foto.jpg"},
        {"../upload/Foto.jpg?v=2", true, "Foto.jpg", folder + "Foto.jpg"},
        {"../upload/a#b.jpg", true, "a#b.jpg", folder + "a%23b.jpg"},
        {"../upload/plano.svg", true, "plano.svg", folder + "plano.svg"},
        {"../upload/vacia.jpg", true, "vacia.jpg", folder + "vacia.jpg"},
        // Missing: the name as read, less what a browser does not send.
        {"../upload/perdida \xE9.jpg#x", false, "perdida \xC3\xA9.jpg", folder + "perdida%20%C3%A9.jpg"},
        {"../upload/no%20esta.jpg", false, "no%20esta.jpg", folder + "no%20esta.jpg"},
        {"../upload/2008", false, "2008", folder + "2008"},
        {"../upload/", false, "", folder},
        // Only a file inside upload counts.
        {"../upload/../nota.txt", false, "../nota.txt", folder + "../nota.txt"},
        {"../upload/../temas/Viajes.php.htm", false, "../temas/Viajes.php.htm", folder + "../temas/Viajes.php.htm"},
    };
    for (const auto& c : cases) {
        const UploadFile& file = uploads.all[uploadFileOf(uploads, c.address)];
        EXPECT_EQ(file.found, c.found) << c.address;
        EXPECT_EQ(file.path, c.path) << c.address;
        EXPECT_EQ(file.url, c.url) << c.address;
    }
    // Each file once, however it is spelt.
    EXPECT_EQ(uploadFileOf(uploads, "../upload/foto.jpg"), uploadFileOf(uploads, "upload/Foto.jpg"));
    EXPECT_NE(uploadFileOf(uploads, "../upload/2008/x.jpg"), uploadFileOf(uploads, "../upload/2009/x.jpg"));
    EXPECT_EQ(uploads.byUrl.size(), uploads.all.size());
}

TEST(UploadFileOf, JudgesEachFoundFileFromItsContent) {
    Extract extract;
    ExtractFiles files = extractFiles(GivenPath{extract.path});
    SiteUploads uploads(files, folder);
    const std::pair<const char*, LibraryEntry> cases[] = {
        {"../upload/2008/x.jpg", LibraryEntry::accepted},
        {"../upload/plano.svg", LibraryEntry::refusedType},
        {"../upload/vacia.jpg", LibraryEntry::empty},
    };
    for (const auto& [address, entry] : cases) {
        EXPECT_EQ(uploads.all[uploadFileOf(uploads, address)].judged.entry, entry) << address;
    }
}

// The importer replaces each attachment's URL, and each image's URL less
// its extension, in every body, longest first: what else begins so breaks.
TEST(ImporterReplacements, BreakWhatBeginsWithAnImagesAddressLessItsExtension) {
    const auto file = [](const std::string& path, LibraryEntry entry, bool image, bool found = true) {
        UploadFile made;
        made.url = folder + path;
        made.path = path;
        made.found = found;
        made.judged.entry = entry;
        made.judged.image = image;
        made.firstPost = 0;
        made.inBodies = true;
        return made;
    };
    // A page may name a file with an address far longer than any on disk.
    const std::string longMissing = "fotos/foto" + std::string(4 << 20, 'x') + ".jpg";
    ExtractFiles files = extractFiles(GivenPath{"."});
    SiteUploads uploads(files, folder);
    uploads.all = {
        file("fotos/foto.jpg", LibraryEntry::accepted, true),
        file("fotos/foto.svg", LibraryEntry::refusedType, false),
        file("fotos/foto2.jpg", LibraryEntry::accepted, true, false),
        file("fotos/foto3.jpg", LibraryEntry::accepted, true),
        file("fotos.jpg", LibraryEntry::accepted, true),
        file("fotos/plano.svg", LibraryEntry::refusedType, false),
        file("doc.pdf", LibraryEntry::byContent, false),
        file("doc.pdf.svg", LibraryEntry::refusedType, false),
        file("otra.svg", LibraryEntry::refusedType, false),
        file(".jpg", LibraryEntry::accepted, true),
        file(".jpgs.svg", LibraryEntry::refusedType, false),
        file(longMissing, LibraryEntry::accepted, true, false),
        // The importer's later entry for an address wins.
        file("informe.pdf", LibraryEntry::byContent, false),
        file("informe.pdf.jpg", LibraryEntry::accepted, true),
        file("nota.jpg", LibraryEntry::accepted, true),
        file("nota", LibraryEntry::noExtension, false),
    };
    // Each file a body names, and the attachment whose replacement breaks it.
    const std::pair<std::string, const char*> cases[] = {
        {"fotos/foto.jpg", nullptr},               // replaced whole first
        {"fotos/foto.svg", "fotos/foto.jpg"},      // beside foto.jpg
        {"fotos/foto2.jpg", "fotos/foto.jpg"},     // missing beside foto.jpg
        {"fotos/foto3.jpg", nullptr},              // its own attachment
        {"fotos/plano.svg", "fotos.jpg"},          // under fotos/ beside fotos.jpg
        {"doc.pdf.svg", "doc.pdf"},                // a non-image attachment's whole URL
        {"otra.svg", nullptr},
        {".jpgs.svg", ".jpg"},                     // ".jpg" keeps its extension, as basename() does
        {longMissing, "fotos/foto.jpg"},
        {"informe.pdf", "informe.pdf.jpg"},        // the image's stand-in came after its whole URL
        {"informe.pdf.jpg", nullptr},
        {"nota", nullptr},                         // its own entry came after the image's stand-in
    };
    const ImporterReplacements replacements = importerReplacements(uploads);
    for (const auto& [path, by] : cases) {
        const UploadFile* named = nullptr;
        for (const UploadFile& f : uploads.all) {
            if (f.path == path) named = &f;
        }
        ASSERT_NE(named, nullptr) << path.substr(0, 40);
        const UploadFile* breaking = brokenByImporter(*named, replacements);
        EXPECT_EQ(breaking ? breaking->path : "(none)", by ? by : "(none)") << path.substr(0, 40);
    }
    // Only a body's address is replaced: a comment keeps it.
    UploadFile inComment = uploads.all[1];
    inComment.inBodies = false;
    inComment.inComments = true;
    EXPECT_EQ(brokenByImporter(inComment, replacements), nullptr);
}

}  // namespace
