/*
 * Test helpers that make scratch directories, inspect files and run the program under test or the
 * check tool as child processes with their standard output captured. runRozovurar picks the build
 * from the environment and can first run a reference build with the same arguments. It then
 * compares the two builds' console text, exit status and export bytes, and passes the result to
 * expectCheckAgrees. Builds ending in ".exe" run under wine, with their CR LF console lines folded
 * to LF; builds ending in ".js" run under node. The other helpers build small extract pages, pull
 * an item's body out of an export and render values through the output step with CRs dropped.
 */
#include "test_support.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "check_agreement.h"
#include "export/export_writer.h"
#include "export/post_dates.h"
#include "text/rebuild_html.h"
#include "platform/text_file.h"

// Passed to posix_spawn so each child inherits this process's current environment, including a TZ
// set by a live TimeZone.
extern char** environ;

TempDir::TempDir() {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern is kept in a writable string
    // and its buffer is handed over; on failure the constructor throws, so a TempDir never exists
    // without its directory.
    std::string pattern = (std::filesystem::temp_directory_path() / "rozovurar-test-XXXXXX").string();
    if (!mkdtemp(&pattern[0])) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& relative, const std::string& content) const {
    std::filesystem::path full = std::filesystem::path(path_) / relative;
    // For a bare name the parent is path_ itself, which already exists.
    std::filesystem::create_directories(full.parent_path());
    // Binary mode keeps CR LF and other bytes exactly as given.
    std::ofstream out(full, std::ios::binary);
    out << content;
    return full.string();
}

std::string TempDir::makeDirectory(const std::string& relative) const {
    std::filesystem::path full = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(full);
    return full.string();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool fileExists(const std::string& path) {
    struct stat info;
    // lstat does not follow a symbolic link, so a link whose target is gone still counts as
    // existing; isRegularFile below uses stat and follows it.
    return lstat(path.c_str(), &info) == 0;
}

bool isRegularFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<std::string> entriesOf(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// words is taken by value so each string can lend a writable char* to argv; argv[0] is used as the
// path without any PATH search, and standard error is not captured.
CommandResult runProgram(std::vector<std::string> words) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the pipe's write end, and its copy of the read end is
    // closed.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);

    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(&word[0]);
    argv.push_back(nullptr);

    pid_t child;
    int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end before reading, or read would never see end of file
    // while the child's output pipe stays open here.
    close(pipeEnds[1]);
    if (spawned != 0) throw std::runtime_error("cannot start " + words[0]);

    CommandResult result;
    char buffer[4096];
    ssize_t got;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) result.console.append(buffer, got);
    close(pipeEnds[0]);
    int status;
    waitpid(child, &status, 0);
    // A child killed by signal 9 gives 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A Windows program runs under wine; its console lines end in CR LF, which
// must be all the difference. A JavaScript program runs under node.
CommandResult runAnyBuild(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {program};
    // The build is told by its suffix alone.
    const bool windows = endsWith(program, ".exe");
    if (windows) {
        // scripts/wine-session.sh names the loader and starts wine's server.
        const std::string wine = environmentValue("ROZOVURAR_WINE");
        if (wine.empty()) {
            ADD_FAILURE() << program << " needs wine: ROZOVURAR_WINE names no loader (see scripts/wine-session.sh)";
            return CommandResult{};
        }
        // The words become loader, program, arguments.
        words.insert(words.begin(), wine);
    } else if (endsWith(program, ".js")) {
        const std::string node = environmentValue("ROZOVURAR_NODE");
        words.insert(words.begin(), node.empty() ? "/usr/bin/node" : node);
    }
    words.insert(words.end(), arguments.begin(), arguments.end());
    CommandResult result = runProgram(words);
    // Both programs print from their first step in every run. Seldom, wine
    // fails to start one at all and leaves the console empty; a build that
    // prints nothing does so again, so a second run tells the two apart.
    if (windows && result.console.empty()) {
        std::fprintf(stderr, "wine gave no console text (exit %d); running %s once more\n", result.status,
                     program.c_str());
        result = runProgram(words);
    }
    if (windows) {
        std::string lines;
        // Only a CR directly followed by LF becomes one LF; a lone CR is kept. For example
        // "a\r\nb\n" comes back as "a\nb\n" and records one failure for the bare LF, which is
        // still copied.
        for (size_t i = 0; i < result.console.size(); ++i) {
            if (result.console[i] == '\r' && i + 1 < result.console.size() && result.console[i + 1] == '\n') {
                lines += '\n';
                ++i;
                continue;
            }
            EXPECT_NE(result.console[i], '\n') << "a console line of the Windows build ends in a bare LF";
            lines += result.console[i];
        }
        result.console = lines;
    }
    return result;
}

}  // namespace

std::string programUnderTest() {
    const std::string named = environmentValue("ROZOVURAR_PROGRAM");
    // ROZOVURAR_BINARY is the compiled-in path used when the variable is empty or unset.
    return named.empty() ? ROZOVURAR_BINARY : named;
}

bool testingWindowsBuild() { return endsWith(programUnderTest(), ".exe"); }

bool testingNodeBuild() { return endsWith(programUnderTest(), ".js"); }

CommandResult runRozovurarCheck(const std::vector<std::string>& arguments) {
    const std::string named = environmentValue("ROZOVURAR_CHECK_PROGRAM");
    // Unlike runRozovurar, no export file is tracked here; only the report and status of the two
    // builds are compared, and the tested build's result is returned.
    CommandResult result = runAnyBuild(named.empty() ? ROZOVURAR_CHECK_BINARY : named, arguments);
    const std::string reference = environmentValue("ROZOVURAR_CHECK_COMPARE_WITH");
    if (!reference.empty()) {
        const CommandResult expected = runAnyBuild(reference, arguments);
        EXPECT_EQ(result.console, expected.console) << "report of the two builds of the check";
        EXPECT_EQ(result.status, expected.status) << "exit status of the two builds of the check";
    }
    return result;
}

CommandResult runRozovurarAlone(const std::vector<std::string>& arguments) {
    CommandResult result = runAnyBuild(programUnderTest(), arguments);
    expectCheckAgrees(arguments, result);
    return result;
}

CommandResult runRozovurar(const std::vector<std::string>& arguments) {
    const std::string reference = environmentValue("ROZOVURAR_COMPARE_WITH");
    if (reference.empty()) return runRozovurarAlone(arguments);

    // Both builds convert the same extract into the same export path, the
    // reference first; what it created is removed before the other runs.
    // Only a regular file is read back: a device such as /dev/full never
    // ends, and is not the builds' to remove.
    // The export file is the last of the two arguments, or of the four
    // that start with --sitio and its address.
    const bool siteMode = arguments.size() == 4 && arguments[0] == "--sitio";
    // Any other argument count means no export path. For example {"extract", "out.xml"} gives
    // "out.xml", and {"--sitio", address, extract, "out.xml"} gives "out.xml" too.
    const std::string exportPath = arguments.size() == 2 || siteMode ? arguments.back() : std::string();
    // Recorded before the reference runs, so a file that was already there is left for the second
    // build to write over instead of being deleted.
    const bool existedBefore = !exportPath.empty() && fileExists(exportPath);
    const CommandResult expected = runAnyBuild(reference, arguments);
    const bool referenceWrote = !exportPath.empty() && isRegularFile(exportPath);
    const std::string expectedExport = referenceWrote ? readFile(exportPath) : std::string();
    // Removing the reference's new file means the check on the second build sees only what that
    // build itself wrote.
    if (referenceWrote && !existedBefore) std::remove(exportPath.c_str());

    CommandResult result = runAnyBuild(programUnderTest(), arguments);
    EXPECT_EQ(result.console, expected.console) << "console of the two builds";
    EXPECT_EQ(result.status, expected.status) << "exit status of the two builds";
    const bool wrote = !exportPath.empty() && isRegularFile(exportPath);
    // If only one build wrote a regular file, this mismatch is reported and the bytes are not
    // compared.
    EXPECT_EQ(wrote, referenceWrote) << "export file of the two builds: " << exportPath;
    if (wrote && referenceWrote) {
        // Compared with == inside EXPECT_TRUE, so a failure prints the path instead of both files'
        // whole contents.
        EXPECT_TRUE(readFile(exportPath) == expectedExport) << "export bytes of the two builds differ: " << exportPath;
    }
    expectCheckAgrees(arguments, result);
    return result;
}

TimeZone::TimeZone(const char* zone) {
    // hadOne_ separates an unset TZ from one set to an empty string, so the destructor can restore
    // either state.
    if (const char* old = std::getenv("TZ")) saved_ = old, hadOne_ = true;
    setenv("TZ", zone, 1);
    // tzset makes this process's local-time conversions use the new zone at once.
    tzset();
}

TimeZone::~TimeZone() {
    if (hadOne_) {
        setenv("TZ", saved_.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    // Each search restarts one byte after the last match, so overlaps count: count("aaa", "aa") is
    // 2.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

std::string repeat(const std::string& piece, size_t times) {
    std::string out;
    // Reserving the final size up front keeps large repeats, such as 100000 pieces, from
    // reallocating as they grow.
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

std::string formatPostDate(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute) {
    std::string text;
    appendPostDate(text, PostDate{day, month, year, hour, minute});
    return text;
}

std::string page(const std::string& inner) {
    return "<html><head><title>t</title></head><body>\n" + inner + "\n</body></html>\n";
}

std::string body(const std::string& text) { return page("<div class=\"textoarticulo\">" + text + "</div>"); }

std::string contentOf(const std::string& file, const std::string& title) {
    const size_t item = file.find("<title>" + title + "</title>");
    if (item == std::string::npos) return "(no item)";
    // 26 is the length of the literal searched for, so start points just past the CDATA opening
    // that follows the item's title; the body runs up to the next "]]>".
    const size_t start = file.find("<content:encoded><![CDATA[", item) + 26;
    return file.substr(start, file.find("]]>", start) - start);
}

std::string dated(const std::string& line) { return "<div class=\"infoadicional\">" + line + "</div>"; }

std::string articleBlock(const std::string& href, const std::string& title, const std::string& extra) {
    return "<div class=\"articulo\"><h2><a href=\"" + href + "\">" + title + "</a></h2>" + extra + "</div>\n";
}

std::string writtenBy(const std::function<void(ExportWriter&)>& write) {
    TempDir dir;
    TextFile file;
    if (!file.open(dir.path() + "/out.xml")) throw std::runtime_error("cannot create a file");
    ExportWriter out(file);
    write(out);
    // The writer is flushed before the file closes, so bytes it still buffers reach the file;
    // readFile runs before the TempDir is destroyed at return.
    out.flush();
    file.close();
    return readFile(dir.path() + "/out.xml");
}

namespace {

// The step writes no CR but in a line end.
std::string withLfLineEnds(const std::string& written) {
    std::string lf;
    for (char c : written) {
        if (c != '\r') lf += c;
    }
    return lf;
}

}  // namespace

std::string xmlText(std::string_view value) {
    std::string written;
    appendXmlText(written, value);
    return withLfLineEnds(written);
}

std::string cdataValue(std::string_view value, Entities entities) {
    std::string written;
    CdataValueWriter(written, entities).append(value);
    return withLfLineEnds(written);
}
