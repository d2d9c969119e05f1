#ifndef ROZOVURAR_TESTS_TEST_SUPPORT_H
#define ROZOVURAR_TESTS_TEST_SUPPORT_H

#include <functional>
#include <string>
#include <vector>

#include <string_view>

#include "export/output_step.h"
#include "parser/queries.h"

class ExportWriter;

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // Writes `content` to path()/relative, creating directories on the way;
    // returns the full path.
    std::string write(const std::string& relative, const std::string& content) const;
    std::string makeDirectory(const std::string& relative) const;

private:
    std::string path_;
};

std::string readFile(const std::string& path);
bool fileExists(const std::string& path);
// Whether the path names a regular file, symbolic links followed.
bool isRegularFile(const std::string& path);
// The names in a directory, sorted; "." and ".." left out.
std::vector<std::string> entriesOf(const std::string& directory);

struct CommandResult {
    int status = -1;
    std::string console;
};

// Runs a program, path first, with the given arguments, its standard
// output captured; a death by a signal is 128 plus the signal's number.
CommandResult runProgram(std::vector<std::string> words);

// The program under test: ROZOVURAR_PROGRAM, else this build's binary.
std::string programUnderTest();

// Runs rozovurar with the given arguments (without argv[0]): the program
// named by ROZOVURAR_PROGRAM, else this build's binary. A program ending in
// ".exe" runs under wine (the loader ROZOVURAR_WINE names) and
// its console lines come back with LF line ends; one ending in ".js" runs
// under node. When
// ROZOVURAR_COMPARE_WITH names a second build, that build converts the same
// extract first, and its console text, exit status and export bytes must be
// the same.
CommandResult runRozovurar(const std::vector<std::string>& arguments);

// The program under test alone, for the cases where the builds may differ.
CommandResult runRozovurarAlone(const std::vector<std::string>& arguments);

// Runs rozovurar-check the same way: ROZOVURAR_CHECK_PROGRAM, else this
// build's; with ROZOVURAR_CHECK_COMPARE_WITH, that second build must give the
// same report and exit status.
CommandResult runRozovurarCheck(const std::vector<std::string>& arguments);

// Whether the program under test is the Windows build, where some cases
// cannot exist: FIFOs, symbolic links, /dev/full, names Windows forbids or
// that differ only in letter case in one folder.
bool testingWindowsBuild();

// Whether it is the build for node (a program ending in ".js", run by
// ROZOVURAR_NODE, else /usr/bin/node).
bool testingNodeBuild();

// The bytes a writer puts in an export file, line ends as written.
std::string writtenBy(const std::function<void(ExportWriter&)>& write);


// What the output step makes of a whole value outside CDATA and inside
// CDATA, with its line ends turned back into LF.
std::string xmlText(std::string_view value);
std::string cdataValue(std::string_view value, Entities entities = Entities::asTheyAre);

// Sets TZ, for this process and the runs it starts, until the object goes;
// then puts the previous value back.
class TimeZone {
public:
    explicit TimeZone(const char* zone);
    ~TimeZone();
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::string saved_;
    bool hadOne_ = false;
};

// How many times `what` stands in `text`, overlaps included.
size_t count(const std::string& text, const std::string& what);

// `piece` written `times` times over.
std::string repeat(const std::string& piece, size_t times);

// A minimal page of the extract around `inner`.
std::string page(const std::string& inner);

// A post date's text for these numbers, as the export writes it.
std::string formatPostDate(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute);

// An article page whose body is `text`.
std::string body(const std::string& text);

// The body an export file holds for the item of that title, "(no item)"
// when there is none.
std::string contentOf(const std::string& file, const std::string& title);

// The date block of an article block, holding a date line.
std::string dated(const std::string& line);

// A category-page article block.
std::string articleBlock(const std::string& href, const std::string& title, const std::string& extra = "");

#endif
