#include "test_support.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "export/export_writer.h"
#include "text/rebuild_html.h"
#include "platform/text_file.h"

extern char** environ;

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rozovurar-test-XXXXXX").string();
    if (!mkdtemp(&pattern[0])) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& relative, const std::string& content) const {
    std::filesystem::path full = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(full.parent_path());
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
    return lstat(path.c_str(), &info) == 0;
}

CommandResult runRozovurar(const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);

    std::vector<std::string> words = {ROZOVURAR_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(&word[0]);
    argv.push_back(nullptr);

    pid_t child;
    int spawned = posix_spawn(&child, ROZOVURAR_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) throw std::runtime_error("cannot start rozovurar");

    CommandResult result;
    char buffer[4096];
    ssize_t got;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) result.console.append(buffer, got);
    close(pipeEnds[0]);
    int status;
    waitpid(child, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

std::string page(const std::string& inner) {
    return "<html><head><title>t</title></head><body>\n" + inner + "\n</body></html>\n";
}

std::string articleBlock(const std::string& href, const std::string& title, const std::string& extra) {
    return "<div class=\"articulo\"><h2><a href=\"" + href + "\">" + title + "</a></h2>" + extra + "</div>\n";
}

std::string writtenBy(const std::function<void(ExportWriter&)>& write) {
    TempDir dir;
    TextFile file;
    if (!file.open(dir.path() + "/out.xml")) throw std::runtime_error("cannot create a file");
    ExportWriter out(file);
    write(out);
    out.flush();
    file.close();
    return readFile(dir.path() + "/out.xml");
}

std::string rebuildHtml(ElementIterator first) {
    std::string out;
    rebuildHtmlInto(first, out);
    return out;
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
