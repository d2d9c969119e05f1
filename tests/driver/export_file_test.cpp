// The export file end to end on the binary: a run that stops leaves the
// earlier export as it was and nothing beside it; links, permissions,
// directories, devices and FIFOs as export paths.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "test_support.h"

extern char** environ;

namespace {

const std::string success = "Categorizando articulos.... OK\nGuardando articulos... OK\n";
const std::string phaseTwoFails = "Categorizando articulos.... OK\nGuardando articulos... ERROR\nError: ";
const std::string cannotOpen = phaseTwoFails + "No se puede abrir el fichero de salida.\n";
const std::string cannotWrite = phaseTwoFails + "No se puede escribir el fichero de salida.\n";
const std::string earlier = "earlier export\r\n";

// A one-category extract of `articles` articles, each body `bodySize`
// bytes long; with `missingLast`, one more article whose page is missing.
std::string writeExtract(const TempDir& dir, int articles, size_t bodySize, bool missingLast = false) {
    std::string blocks;
    for (int i = 0; i < articles; ++i) {
        const std::string name = "a" + std::to_string(i) + ".php.htm";
        blocks += articleBlock("../" + name, "Articulo " + std::to_string(i));
        dir.write(name, body("<p>" + std::string(bodySize, 'x') + "</p>"));
    }
    if (missingLast) blocks += articleBlock("../falta.php.htm", "Falta");
    dir.write("temas/Tema.php.htm", page(blocks));
    return dir.path();
}

mode_t permissionsOf(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Each ends a program by default: a run it ends takes its temporary file
// with it.
const int endingSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGPIPE, SIGALRM,
                             SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ};

// A program, path first, started in the background, its standard output
// written to the file `output`, the ending signals at their default action
// whatever the test runner set for them; but `ignored` (unless 0) ignored,
// as nohup or a shell's trap '' would leave it.
pid_t startInBackground(std::vector<std::string> words, const std::string& output, int ignored = 0) {
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(&word[0]);
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : endingSignals) {
        if (signal != ignored) sigaddset(&defaults, signal);
    }
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    // An ignored signal stays ignored in the child: ignored here while it
    // starts.
    struct sigaction ignoring {}, before {};
    ignoring.sa_handler = SIG_IGN;
    sigemptyset(&ignoring.sa_mask);
    if (ignored != 0) sigaction(ignored, &ignoring, &before);
    pid_t child;
    const int spawned = posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
    if (ignored != 0) sigaction(ignored, &before, nullptr);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) throw std::runtime_error("cannot start " + words[0]);
    return child;
}

// The name of a temporary file beside out.xml, "" while there is none.
std::string temporaryIn(const std::string& directory) {
    for (const std::string& name : entriesOf(directory)) {
        if (name != "out.xml") return name;
    }
    return "";
}

TEST(ExportFile, FailedRunsLeaveTheEarlierExportAsItWas) {
    enum class Limit { none, writesFail, signalEnds };  // a file size limit of 64 blocks
    struct Case {
        std::string what;
        bool missingPage;
        Limit limit;
        std::string console;
        int status;
    };
    const Case cases[] = {
        {"missing article page", true, Limit::none, phaseTwoFails + "Fichero no encontrado\n", 1},
        // With SIGXFSZ ignored a write past the limit fails with EFBIG...
        {"write failure", false, Limit::writesFail, cannotWrite, 1},
        // ... else SIGXFSZ ends the run, as it ends any program.
        {"file size signal", false, Limit::signalEnds, "Categorizando articulos.... OK\nGuardando articulos...",
         128 + SIGXFSZ},
    };
    for (const Case& c : cases) {
        // No file size limit under wine, no signals in the node build.
        if (c.limit != Limit::none && (testingWindowsBuild() || testingNodeBuild())) continue;
        TempDir extract, out;
        writeExtract(extract, 3, 200000, c.missingPage);
        const std::string exportPath = out.write("out.xml", earlier);
        CommandResult result;
        if (c.limit == Limit::none) {
            result = runRozovurar({extract.path(), exportPath});
        } else {
            const std::string trap = c.limit == Limit::writesFail ? "trap '' XFSZ; " : "trap - XFSZ; ";
            result = runProgram({"/bin/sh", "-c", trap + "ulimit -c 0; ulimit -f 64; exec \"$0\" \"$1\" \"$2\"",
                                 programUnderTest(), extract.path(), exportPath});
        }
        EXPECT_EQ(result.console, c.console) << c.what;
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_TRUE(readFile(exportPath) == earlier) << c.what;
        EXPECT_EQ(entriesOf(out.path()), std::vector<std::string>{"out.xml"}) << c.what;
    }
}

// No core files from the signals whose default action dumps one (SIGQUIT,
// SIGXCPU, SIGXFSZ) while an object lives.
class NoCoreFiles {
public:
    NoCoreFiles() {
        getrlimit(RLIMIT_CORE, &before_);
        rlimit none = before_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_CORE, &none);
    }
    ~NoCoreFiles() { setrlimit(RLIMIT_CORE, &before_); }
    NoCoreFiles(const NoCoreFiles&) = delete;
    NoCoreFiles& operator=(const NoCoreFiles&) = delete;

private:
    rlimit before_{};
};

// The run is caught while it writes (stopped as soon as its temporary file
// shows), then sent a signal. At its default action the signal ends the run
// as it ends a program, nothing more is said, and the temporary file goes
// with it; a signal the run was started with ignored changes nothing, and
// the run puts its export in place.
TEST(ExportFile, InterruptsRemoveTheTemporaryFile) {
    if (testingWindowsBuild()) GTEST_SKIP() << "no POSIX signals under wine";
    if (testingNodeBuild()) GTEST_SKIP() << "no POSIX signals in the node build";
    const NoCoreFiles noCores;
    TempDir extract, reference;
    writeExtract(extract, 20, 1000000);
    ASSERT_EQ(runRozovurarAlone({extract.path(), reference.path() + "/out.xml"}).console, success);
    const std::string exported = readFile(reference.path() + "/out.xml");
    for (const int signal : endingSignals) {
        for (const bool ignored : {false, true}) {
            SCOPED_TRACE(std::string(strsignal(signal)) + (ignored ? ", ignored" : ""));
            TempDir out, console;
            const std::string exportPath = out.write("out.xml", earlier);
            const pid_t child = startInBackground({programUnderTest(), extract.path(), exportPath},
                                                  console.path() + "/console", ignored ? signal : 0);
            std::string temporary;
            int status = 0;
            bool ended = false;
            // Generous: a bound against a hang, not a timing.
            for (int polls = 0; polls < 600000 && temporary.empty() && !ended; ++polls) {
                temporary = temporaryIn(out.path());
                if (temporary.empty()) {
                    ended = waitpid(child, &status, WNOHANG) == child;
                    usleep(100);
                }
            }
            kill(child, SIGSTOP);
            ASSERT_FALSE(temporary.empty()) << "the run ended before it was caught writing";
            ASSERT_TRUE(fileExists(out.path() + "/" + temporary)) << "the run finished before it was stopped";
            kill(child, signal);
            kill(child, SIGCONT);
            ASSERT_EQ(waitpid(child, &status, 0), child);
            if (ignored) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
                EXPECT_EQ(readFile(console.path() + "/console"), success);
                EXPECT_TRUE(readFile(exportPath) == exported);
            } else {
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
                EXPECT_EQ(readFile(console.path() + "/console"),
                          "Categorizando articulos.... OK\nGuardando articulos...");
                EXPECT_TRUE(readFile(exportPath) == earlier);
            }
            EXPECT_EQ(entriesOf(out.path()), std::vector<std::string>{"out.xml"});
        }
    }
}

// The temporary file's name is as long whatever the export's: every name
// the system takes, up to 255 bytes, is taken for the export, new or
// replacing one; a longer one is refused before anything is written.
TEST(ExportFile, NamesUpTo255BytesAreTaken) {
    TempDir extract, reference;
    writeExtract(extract, 2, 100);
    ASSERT_EQ(runRozovurarAlone({extract.path(), reference.path() + "/out.xml"}).console, success);
    const std::string exported = readFile(reference.path() + "/out.xml");
    for (size_t size = 240; size <= 256; ++size) {
        for (const bool replacing : {false, true}) {
            if (replacing && size > 255) continue;
            SCOPED_TRACE(std::to_string(size) + (replacing ? " bytes, replacing" : " bytes"));
            TempDir out;
            const std::string name = std::string(size - 4, 'n') + ".xml";
            if (replacing) out.write(name, earlier);
            const CommandResult result = runRozovurar({extract.path(), out.path() + "/" + name});
            if (size <= 255) {
                EXPECT_EQ(result.console, success);
                EXPECT_EQ(result.status, 0);
                EXPECT_TRUE(readFile(out.path() + "/" + name) == exported);
                EXPECT_EQ(entriesOf(out.path()), std::vector<std::string>{name});
            } else {
                EXPECT_EQ(result.console, cannotOpen);
                EXPECT_EQ(result.status, 1);
                EXPECT_TRUE(entriesOf(out.path()).empty());
            }
        }
    }
}

// Some versions of Windows (and wine) open "aux.xml" as the device AUX, and
// the run said OK with no export written: on Windows such a name is
// refused. A bare device name is the device and gets the export, as NUL
// does. Elsewhere these are ordinary names.
TEST(ExportFile, WindowsDeviceNamesWithAnExtensionAreRefused) {
    TempDir extract;
    writeExtract(extract, 2, 100);
    const std::string names[] = {"aux.xml", "nul.xml", "con.txt", "com1.txt", "LPT2.Xml", "prn.tar.gz", "Aux.xml."};
    for (const std::string& name : names) {
        TempDir out;
        const CommandResult result = runRozovurarAlone({extract.path(), out.path() + "/" + name});
        if (testingWindowsBuild()) {
            EXPECT_EQ(result.console, cannotOpen) << name;
            EXPECT_EQ(result.status, 1) << name;
            EXPECT_TRUE(entriesOf(out.path()).empty()) << name;
        } else {
            EXPECT_EQ(result.console, success) << name;
            EXPECT_EQ(entriesOf(out.path()), std::vector<std::string>{name});
        }
    }
    TempDir out;
    const std::string bare = "NUL";
    const CommandResult result = runRozovurarAlone({extract.path(), out.path() + "/" + bare});
    EXPECT_EQ(result.console, success);
    EXPECT_EQ(result.status, 0);
    const std::vector<std::string> left = testingWindowsBuild() ? std::vector<std::string>{} : std::vector{bare};
    EXPECT_EQ(entriesOf(out.path()), left);
}

// The file replaced is the one the links end at, the links staying as they
// were; a link to nothing gets the export at its target.
TEST(ExportFile, SymbolicLinksAreFollowed) {
    if (testingWindowsBuild()) GTEST_SKIP() << "no symbolic links under wine";
    TempDir extract;
    writeExtract(extract, 2, 100);
    TempDir reference;
    ASSERT_EQ(runRozovurar({extract.path(), reference.path() + "/out.xml"}).console, success);
    const std::string exported = readFile(reference.path() + "/out.xml");

    struct Case {
        std::string what;
        std::vector<std::pair<std::string, std::string>> links;  // name in links/, its target
        bool earlierTarget;
    };
    const Case cases[] = {
        {"link to an export elsewhere", {{"out.xml", "../target/out.xml"}}, true},
        {"chain of links", {{"out.xml", "second.xml"}, {"second.xml", "../target/out.xml"}}, true},
        {"absolute link", {{"out.xml", "TARGET/out.xml"}}, true},
        {"link to nothing yet", {{"out.xml", "../target/out.xml"}}, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.makeDirectory("links");
        dir.makeDirectory("target");
        if (c.earlierTarget) dir.write("target/out.xml", earlier);
        for (auto [name, target] : c.links) {
            if (target.compare(0, 6, "TARGET") == 0) target = dir.path() + "/target" + target.substr(6);
            ASSERT_EQ(symlink(target.c_str(), (dir.path() + "/links/" + name).c_str()), 0);
        }
        CommandResult result = runRozovurar({extract.path(), dir.path() + "/links/out.xml"});
        EXPECT_EQ(result.console, success) << c.what;
        EXPECT_TRUE(readFile(dir.path() + "/target/out.xml") == exported) << c.what;
        EXPECT_EQ(entriesOf(dir.path() + "/target"), std::vector<std::string>{"out.xml"}) << c.what;
        for (const auto& [name, target] : c.links) {
            struct stat info;
            ASSERT_EQ(lstat((dir.path() + "/links/" + name).c_str(), &info), 0) << c.what;
            EXPECT_TRUE(S_ISLNK(info.st_mode)) << c.what << ": " << name;
        }
    }
}

// Refused before anything is created: the path names stay as they were.
TEST(ExportFile, PathsThatMustNotBeReplacedAreRefused) {
    TempDir extract;
    writeExtract(extract, 1, 100);
    struct Case {
        std::string what;
        bool onWindows;
    };
    const Case cases[] = {{"read-only export", true}, {"directory", true}, {"loop of links", false}};
    for (const Case& c : cases) {
        if (testingWindowsBuild() && !c.onWindows) continue;
        TempDir out;
        std::string exportPath = out.path() + "/out.xml";
        if (c.what == "read-only export") {
            out.write("out.xml", earlier);
            ASSERT_EQ(chmod(exportPath.c_str(), 0444), 0);
        } else if (c.what == "directory") {
            out.makeDirectory("out.xml");
        } else {
            ASSERT_EQ(symlink("other.xml", exportPath.c_str()), 0);
            ASSERT_EQ(symlink("out.xml", (out.path() + "/other.xml").c_str()), 0);
        }
        CommandResult result = runRozovurar({extract.path(), exportPath});
        EXPECT_EQ(result.console, cannotOpen) << c.what;
        EXPECT_EQ(result.status, 1) << c.what;
        if (c.what == "read-only export") {
            EXPECT_TRUE(readFile(exportPath) == earlier);
            EXPECT_EQ(permissionsOf(exportPath), 0444u);
            EXPECT_EQ(entriesOf(out.path()), std::vector<std::string>{"out.xml"});
        } else if (c.what == "directory") {
            EXPECT_EQ(entriesOf(out.path()), std::vector<std::string>{"out.xml"});
            EXPECT_TRUE(entriesOf(exportPath).empty());
        } else {
            EXPECT_EQ(entriesOf(out.path()), (std::vector<std::string>{"other.xml", "out.xml"}));
        }
    }
}

// A new export gets what any new file gets, 0666 less the umask; a
// replaced one keeps its bits.
TEST(ExportFile, PermissionsOfNewAndReplacedExports) {
    if (testingWindowsBuild()) GTEST_SKIP() << "no permission bits under wine";
    TempDir extract, out;
    writeExtract(extract, 1, 100);
    const mode_t before = umask(027);
    CommandResult result = runRozovurar({extract.path(), out.path() + "/new.xml"});
    umask(before);
    EXPECT_EQ(result.console, success);
    EXPECT_EQ(permissionsOf(out.path() + "/new.xml"), 0640u);

    const std::string replaced = out.write("old.xml", earlier);
    ASSERT_EQ(chmod(replaced.c_str(), 0604), 0);
    result = runRozovurar({extract.path(), replaced});
    EXPECT_EQ(result.console, success);
    EXPECT_NE(readFile(replaced), earlier);
    EXPECT_EQ(permissionsOf(replaced), 0604u);
}

// Devices and FIFOs are written directly: a rename would put a file in
// their place. Tried on nodes of the test's own first (a CTest fixture
// runs SystemDevices only once these pass).
TEST(DeviceNodes, FifoWithAReaderGetsTheExport) {
    TempDir extract, out, reference;
    writeExtract(extract, 3, 100000);
    ASSERT_EQ(runRozovurarAlone({extract.path(), reference.path() + "/out.xml"}).console, success);
    const std::string fifo = out.path() + "/out.xml";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    TempDir captured;
    const pid_t reader = startInBackground({"/bin/cat", fifo}, captured.path() + "/read");
    CommandResult result = runRozovurarAlone({extract.path(), fifo});
    // A run that never opened the FIFO must not leave the reader waiting.
    const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) close(writer);
    int status = 0;
    ASSERT_EQ(waitpid(reader, &status, 0), reader);
    EXPECT_EQ(result.console, success);
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(readFile(captured.path() + "/read") == readFile(reference.path() + "/out.xml"));
    struct stat info;
    ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(entriesOf(out.path()), std::vector<std::string>{"out.xml"});
}

struct DeviceCase {
    unsigned major, minor;
    std::string console;
};

// The null device (1,3) takes the export; the full one (1,7) fails it.
const DeviceCase deviceCases[] = {{1, 3, success}, {1, 7, cannotWrite}};

void expectStillTheDevice(const std::string& path, const DeviceCase& device) {
    struct stat info;
    ASSERT_EQ(lstat(path.c_str(), &info), 0) << path;
    EXPECT_TRUE(S_ISCHR(info.st_mode)) << path;
    EXPECT_EQ(major(info.st_rdev), device.major) << path;
    EXPECT_EQ(minor(info.st_rdev), device.minor) << path;
}

TEST(DeviceNodes, DeviceNodesStayDevices) {
    TempDir extract, out;
    writeExtract(extract, 3, 100000);
    for (const DeviceCase& device : deviceCases) {
        const std::string node = out.path() + "/dev" + std::to_string(device.minor);
        if (mknod(node.c_str(), S_IFCHR | 0666, makedev(device.major, device.minor)) != 0) {
            GTEST_SKIP() << "mknod not permitted: " << std::strerror(errno);
        }
        CommandResult result = runRozovurarAlone({extract.path(), node});
        EXPECT_EQ(result.console, device.console) << node;
        EXPECT_EQ(result.status, device.console == success ? 0 : 1) << node;
        expectStillTheDevice(node, device);
    }
    EXPECT_EQ(entriesOf(out.path()), (std::vector<std::string>{"dev3", "dev7"}));
}

TEST(SystemDevices, DevNullAndDevFullStayDevices) {
    TempDir extract;
    writeExtract(extract, 3, 100000);
    const std::pair<std::string, DeviceCase> devices[] = {{"/dev/null", deviceCases[0]},
                                                          {"/dev/full", deviceCases[1]}};
    for (const auto& [path, device] : devices) {
        expectStillTheDevice(path, device);
        CommandResult result = runRozovurar({extract.path(), path});
        EXPECT_EQ(result.console, device.console) << path;
        EXPECT_EQ(result.status, device.console == success ? 0 : 1) << path;
        expectStillTheDevice(path, device);
    }
}

}  // namespace
