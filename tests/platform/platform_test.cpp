#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

#include "chars/work_counters.h"
#include "platform/device_names.h"
#include "platform/directory.h"
#include "platform/extract_files.h"
#include "platform/failure.h"
#include "platform/names.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "test_support.h"

namespace {

TEST(WindowsName, Utf8NamesInWindows1252WhenTheyFit) {
    const std::pair<std::string, std::string> cases[] = {
        {"Viajes", "Viajes"},
        {"M\xc3\xbasica", "M\xfasica"},
        {"A\xc3\xb1o \xe2\x82\xac", "A\xf1o \x80"},      // the euro sign is 0x80
        {"\xe2\x9c\x93 hecho", "\xe2\x9c\x93 hecho"},    // a check mark has no Windows-1252 byte
        {"M\xfasica", "M\xfasica"},                      // not UTF-8: its bytes
        {"\xc3", "\xc3"},                                // cut sequence
        {"\xc0\xaf", "\xc0\xaf"},                        // overlong
        // Composed first, as macOS's decomposed names are read:
        {"Mu\xcc\x81sica", "M\xfasica"},                 // then in Windows-1252
        {"Cafe\xcc\x81 \xe2\x98\x95", "Caf\xc3\xa9 \xe2\x98\x95"},  // in UTF-8, composed
        {"\xce\xb1\xcc\x81", "\xce\xac"},                  // Greek, composed
        {"\xed\x95\x9c", "\xed\x95\x9c"},                  // a Hangul syllable stays
        {"\xe1\x84\x92\xe1\x85\xa1\xe1\x86\xab", "\xed\x95\x9c"},  // its jamo compose
        {"u\xcc\x81\xff", "u\xcc\x81\xff"},                // not UTF-8: its bytes, decomposed or not
        {"\xed\xa0\x80\xcc\x81", "\xed\xa0\x80\xcc\x81"},  // a lone surrogate (Windows): its bytes
    };
    for (const auto& [bytes, name] : cases) EXPECT_EQ(windowsName(bytes), name) << bytes;
}

TEST(ListingOrder, CapitalsFoldedTiesByBytes) {
    std::vector<std::string> names = {"b", "B", "a", "\xc1rbol", "Zoo", "_x"};
    std::sort(names.begin(), names.end(), listsBefore);
    EXPECT_EQ(names, (std::vector<std::string>{"_x", "a", "B", "b", "Zoo", "\xc1rbol"}));
}

TEST(FindEntriesWithSuffix, AnyKindOfEntrySuffixWithoutCase) {
    TempDir dir;
    dir.write("temas/b.php.htm", "");
    dir.write("temas/A.PHP.HTM", "");
    dir.write("temas/c.htm", "");
    dir.makeDirectory("temas/d.php.htm");
    std::vector<std::string> names;
    ExtractFiles files = extractFiles(GivenPath{dir.path()});
    ASSERT_TRUE(findEntriesWithSuffix(files, ExtractPath{"TEMAS\\"}, ".php.htm", names));
    EXPECT_EQ(names, (std::vector<std::string>{"A.PHP.HTM", "b.php.htm", "d.php.htm"}));
    names.clear();
    EXPECT_FALSE(findEntriesWithSuffix(files, ExtractPath{"nada\\"}, ".php.htm", names));
    EXPECT_FALSE(findEntriesWithSuffix(files, ExtractPath{"temas\\"}, ".xml", names));
}

TEST(NativePath, ResolvesComponentByComponent) {
    TempDir dir;
    dir.write("Sub/Viaje.php.htm", "1");
    dir.write("Sub/M\xc3\xbasica.htm", "2");
    dir.write("Sub/dup.htm", "lower");
    dir.write("Sub/DUP.HTM", "upper");
    const std::pair<std::string, std::string> cases[] = {
        {"\\Sub\\Viaje.php.htm", "/Sub/Viaje.php.htm"},
        {"\\sub/viaje.PHP.htm", "/Sub/Viaje.php.htm"},
        {"\\SUB\\m\xfasica.htm", "/Sub/M\xc3\xbasica.htm"},
        {"\\Sub\\Dup.htm", "/Sub/DUP.HTM"},
        {"\\Sub\\nada.htm", "/Sub/nada.htm"},
        {"\\nada\\Viaje.php.htm", "/nada/Viaje.php.htm"},
    };
    for (const auto& [relative, expected] : cases) {
        EXPECT_EQ(nativePath(GivenPath{dir.path() + relative}).text, dir.path() + expected) << relative;
    }
}

// A link finds its file whether either name is composed or decomposed.
// Ties: the same bytes first, then the same composed name, then the same
// but for letter case.
TEST(NativePath, ComposedAndDecomposedNamesFindEachOther) {
    TempDir dir;
    dir.write("nfd/Mu\xcc\x81sica.htm", "decomposed");
    dir.write("nfc/M\xc3\xbasica.htm", "composed");
    dir.write("both/Mu\xcc\x81sica.htm", "decomposed");
    dir.write("both/M\xc3\xbasica.htm", "composed");
    dir.write("both/MU\xcc\x81SICA.htm", "capitals");
    dir.write("case/Mu\xcc\x81SICA.htm", "capitals");
    dir.write("case/mu\xcc\x81sica.htm", "lower");
    dir.write("case/M\xc3\xbasica.htm", "capital M");
    dir.write("greek/\xce\xb1\xcc\x81.htm", "alpha");
    const std::pair<std::string, std::string> cases[] = {
        {"\\nfd\\M\xfasica.htm", "decomposed"},                // Windows-1252, composed
        {"\\nfd\\M\xc3\xbasica.htm", "decomposed"},            // UTF-8, composed
        {"\\nfc\\Mu\xcc\x81sica.htm", "composed"},             // UTF-8, decomposed
        {"\\nfc\\mu\xcc\x81SICA.htm", "composed"},             // and in other capitals
        {"\\both\\Mu\xcc\x81sica.htm", "decomposed"},          // the same bytes
        {"\\both\\M\xc3\xbasica.htm", "composed"},              // the same bytes
        {"\\both\\M\xfasica.htm", "decomposed"},                // both compose to it: the smaller bytes
        {"\\both\\MU\xcc\x81SICA.htm", "capitals"},            // the same bytes
        {"\\case\\M\xfasica.htm", "capital M"},                  // the same Windows name
        {"\\case\\m\xc3\xbasica.htm", "lower"},                  // the same composed name, before case
        {"\\case\\m\xfaSICA.htm", "capitals"},                   // case only: the smallest Windows name
        {"\\greek\\\xce\xac.htm", "alpha"},                      // outside Windows-1252
    };
    for (const auto& [relative, content] : cases) {
        EXPECT_EQ(readFile(nativePath(GivenPath{dir.path() + relative}).text), content) << relative;
    }
}

// What finding a file asked of the system: questions and the bytes of path
// they carried.
struct Cost {
    size_t questions = 0, bytes = 0;
    bool operator==(const Cost& other) const { return questions == other.questions && bytes == other.bytes; }
};

std::ostream& operator<<(std::ostream& out, const Cost& cost) {
    return out << cost.questions << " questions, " << cost.bytes << " bytes";
}

Cost costOfFinding(const std::string& directory, const std::string& relative) {
    ExtractFiles files = extractFiles(GivenPath{directory});
    NativePath native;
    FileIdentity identity;
    const WorkCounters before = workCounters;
    EXPECT_EQ(findExtractFile(files, ExtractPath{relative}, native, identity), ExtractEntry::found) << relative.size();
    return {static_cast<size_t>(workCounters.pathQuestions - before.pathQuestions),
            static_cast<size_t>(workCounters.pathBytesAsked - before.pathBytesAsked)};
}

// Resolution costs each component its own length and a bounded amount: a
// piece of path repeated n times costs the same again for every further
// repetition, however many came before, and a "." after a directory costs
// nothing. On Linux ".." after a link (aqui, the extract itself) goes
// through the real path of where it leads.
TEST(FindExtractFile, EachRepetitionOfAPieceOfPathCostsTheSame) {
    TempDir dir;
    dir.write("blog/a.php.htm", "a");
    dir.makeDirectory("blog/sub");
    ASSERT_EQ(symlink(".", (dir.path() + "/blog/aqui").c_str()), 0);
    const std::string blog = dir.path() + "/blog";
    EXPECT_EQ(costOfFinding(blog, repeat("./", 100000) + "a.php.htm"), costOfFinding(blog, "a.php.htm"));
    for (const std::string piece : {"./", "sub/../", "sub/./../", "SUB/../", "aqui/../blog/"}) {
        const Cost once = costOfFinding(blog, repeat(piece, 1000) + "a.php.htm");
        const Cost twice = costOfFinding(blog, repeat(piece, 2000) + "a.php.htm");
        const Cost thrice = costOfFinding(blog, repeat(piece, 3000) + "a.php.htm");
        EXPECT_EQ(thrice.questions - twice.questions, twice.questions - once.questions) << piece;
        EXPECT_EQ(thrice.bytes - twice.bytes, twice.bytes - once.bytes) << piece;
    }
}

// Every LF takes the file's line end, whatever stands before it.
TEST(TextFile, TheFileFormEndsEveryLineWithCrLf) {
    std::string translated;
    TextFile::appendInFileForm(translated, "a\nb\r\n\nuno\r\ndos\nc");
    EXPECT_EQ(translated, "a\r\nb\r\r\n\r\nuno\r\r\ndos\r\nc");
}

// Raw bytes are written as they stand and in order, also when a write is
// longer than the file's buffer.
TEST(TextFile, RawBytesAreWrittenAsTheyStand) {
    TempDir dir;
    TextFile file;
    ASSERT_TRUE(file.open(dir.path() + "/out.txt"));
    const std::string large(200000, 'x');
    file.writeRaw("a\n", 2);
    file.writeRaw("b\r\n", 3);
    file.writeRaw(large.data(), large.size());
    file.writeRaw("c\n", 2);
    EXPECT_TRUE(file.close());
    EXPECT_EQ(readFile(dir.path() + "/out.txt"), "a\nb\r\n" + large + "c\n");
}

// Until close() succeeds the name keeps what it held; the new bytes wait in
// one temporary file beside it, ".rozovurar-XXXXXX.tmp" whatever the name,
// which a file dropped before then takes with it.
TEST(TextFile, OnlyASuccessfulCloseReplacesTheFile) {
    TempDir dir;
    const std::string path = dir.path() + "/out.xml";
    dir.write("out.xml", "earlier");
    for (const std::string ending : {"dropped", "closed"}) {
        TextFile file;
        ASSERT_TRUE(file.open(path));
        file.writeRaw("new\r\n", 5);
        const std::vector<std::string> names = entriesOf(dir.path());
        ASSERT_EQ(names.size(), 2u) << ending;
        EXPECT_EQ(names[0].size(), std::string(".rozovurar-XXXXXX.tmp").size()) << names[0];
        EXPECT_EQ(names[0].compare(0, 11, ".rozovurar-"), 0) << names[0];
        EXPECT_EQ(names[0].substr(17), ".tmp") << names[0];
        EXPECT_EQ(names[1], "out.xml");
        EXPECT_EQ(readFile(path), "earlier") << ending;
        if (ending == "dropped") continue;
        EXPECT_TRUE(file.close());
        EXPECT_EQ(readFile(path), "new\r\n");
    }
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"out.xml"});
}

// Windows opens "aux.xml" as the device AUX on some versions: such a last
// name is refused for the export, whatever the directories before it. A
// bare device name is the device everywhere and is left to the system.
TEST(DeviceNames, ReservedNameWithAnExtension) {
    struct Case {
        std::string path;
        bool refused;
    };
    const Case cases[] = {
        {"aux.xml", true},
        {"nul.xml", true},
        {"con.txt", true},
        {"com1.txt", true},
        {"prn.xml", true},
        {"lpt9.xml", true},
        {"COM0.xml", true},
        {"conin$.xml", true},
        {"CONOUT$.xml", true},
        {"AuX.XmL", true},
        {"nul.tar.gz", true},
        {"com\xC2\xB9.xml", true},        // COM with a superscript one
        {"LPT\xC2\xB3.xml", true},        // LPT with a superscript three
        {"aux.xml.", true},               // Windows strips trailing dots
        {"aux.xml . .", true},            // ... and spaces
        {"aux .xml", true},               // ... and spaces before the dot
        {"nul:stream", true},
        {"C:\\salida\\aux.xml", true},
        {"salida/con.txt", true},
        {"D:nul.xml", true},
        {"\\\\servidor\\recurso\\prn.xml", true},
        // Bare device names: the device, written directly.
        {"NUL", false},
        {"con", false},
        {"nul.", false},
        {"nul . ", false},
        {"nul:", false},
        {"C:\\salida\\nul", false},
        // Not device names.
        {"out.xml", false},
        {"auxiliar.xml", false},
        {"aux1.xml", false},
        {"com10.xml", false},
        {"comx.xml", false},
        {"com\xC2\xB4.xml", false},       // an acute accent, not a digit
        {"lpt.xml", false},
        {"conin.xml", false},
        {"xaux.xml", false},
        {"aux.xml\\salida.xml", false},   // a directory named so
        {"C:aux", false},
        {"", false},
        {"salida\\", false},
    };
    for (const Case& c : cases) EXPECT_EQ(namesDeviceWithExtension(c.path), c.refused) << c.path;
}

// On the machine's /dev/full: behind the DeviceNodes fixture.
TEST(SystemDevices, TextFileRemembersFailedWrites) {
    TextFile file;
    ASSERT_TRUE(file.open("/dev/full"));
    for (int i = 0; i < 10000; ++i) file.writeRaw("una linea de texto\r\n", 20);
    EXPECT_FALSE(file.close());
    TextFile missing;
    EXPECT_FALSE(missing.open("/no/such/directory/out.xml"));
}

}  // namespace
