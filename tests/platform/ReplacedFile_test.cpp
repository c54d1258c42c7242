// Output files written whole or not at all: a new file, a replaced one, one
// reached through a link, streams written into, and failures that leave the
// old file and no temporary file behind. A full disk is /dev/full, or a file
// size limit in a child process.

#include "platform/ReplacedFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace varnex {
namespace {

// The names below a directory, relative to it: any temporary file left
// would be among them.
std::set<std::string> namesIn(const fs::path& directory) {
    std::set<std::string> names;
    // The iterator lists links to directories but does not enter them, so nothing outside the
    // directory is counted.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory))
        names.insert(entry.path().lexically_relative(directory).string());
    return names;
}

// stat follows links, so this describes the file reached, not the link. On failure the test is
// marked failed and a zeroed status returned.
struct stat statusOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status;
}

// The umask while a test runs, and the one before afterwards.
class ScopedUmask {
  public:
    // umask can only be read by setting it, and it holds for the whole process; the call returns
    // the old mask, which the destructor puts back.
    explicit ScopedUmask(mode_t mask) : previous_(umask(mask)) {}
    ~ScopedUmask() { umask(previous_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

  private:
    mode_t previous_;
};

// One starting state and what must be true after the write. All names are relative to the test's
// temporary directory.
struct WriteCase {
    const char* what;
    // Makes what the directory holds beforehand; returns the name written to.
    std::function<std::string(const test::TempDir&)> prepare;
    std::string written;                 // the regular file that gets the contents
    mode_t umask;                        // while writing
    mode_t mode;                         // the written file's permissions after
    std::set<std::string> namesAfter;    // the directory's entries after
    std::set<std::string> symlinksAfter; // which of them are still links
};

TEST(ReplaceFile, WritesTheWholeContentsToTheFileThePathReaches) {
    const std::string longName(255, 'n'); // the longest name: the temporary one is cut
    // A new file gets 0666 less the umask: 022 gives 0644 and 027 gives 0640.
    const std::vector<WriteCase> cases{
        {"new file",
         [](const test::TempDir&) { return std::string("drift.svg"); },
         "drift.svg",
         022,
         0644,
         {"drift.svg"},
         {}},
        {"new file, another umask",
         [](const test::TempDir&) { return std::string("drift.svg"); },
         "drift.svg",
         027,
         0640,
         {"drift.svg"},
         {}},
        {"name that is not UTF-8",
         [](const test::TempDir&) { return std::string("caf\xe9.png"); },
         "caf\xe9.png",
         022,
         0644,
         {"caf\xe9.png"},
         {}},
        {"255-byte name",
         [&](const test::TempDir&) { return longName; },
         longName,
         022,
         0644,
         {longName},
         {}},
        {"existing file keeps its permissions",
         [](const test::TempDir& dir) {
             dir.write("drift.csv", "old contents, longer than the new ones\n");
             // The mode 0604 can't come from the umask 077, which would give 0600, so finding it
             // afterwards proves that it was taken from the old file.
             fs::permissions(dir.path() / "drift.csv", fs::perms(0604));
             return std::string("drift.csv");
         },
         "drift.csv",
         077,
         0604,
         {"drift.csv"},
         {}},
        {"link to a file: the file is replaced, the link kept",
         [](const test::TempDir& dir) {
             dir.write("plots/real.png", "old");
             // The target is relative, so it must be resolved from the link's directory, not from
             // the working directory.
             fs::create_symlink("plots/real.png", dir.path() / "link.png");
             return std::string("link.png");
         },
         "plots/real.png",
         022,
         0644,
         {"link.png", "plots", "plots/real.png"},
         {"link.png"}},
        {"chain of links",
         [](const test::TempDir& dir) {
             dir.write("real.png", "old");
             // One link of the chain is absolute and the other relative, so both ways of resolving
             // are needed to arrive at real.png.
             fs::create_symlink(dir.path() / "real.png", dir.path() / "second.png");
             fs::create_symlink("second.png", dir.path() / "first.png");
             return std::string("first.png");
         },
         "real.png",
         022,
         0644,
         {"first.png", "real.png", "second.png"},
         {"first.png", "second.png"}},
        {"link to no file yet: the file it names is made",
         [](const test::TempDir& dir) {
             fs::create_symlink("new.png", dir.path() / "link.png");
             return std::string("link.png");
         },
         "new.png",
         022,
         0644,
         {"link.png", "new.png"},
         {"link.png"}},
    };
    const std::string contents = "<svg>\n" + std::string(100000, 'x') + "\n</svg>\n";
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        // prepare must run before the inode is taken below, since it makes the old file.
        const std::string path = dir.dirWithSlash() + c.prepare(dir);
        // Zero stands for no old file. For a link, c.written names the file at its end, whose
        // inode is the one that must change.
        const ino_t before = fs::exists(dir.path() / c.written)
                                 ? statusOf(dir.dirWithSlash() + c.written).st_ino
                                 : 0;
        {
            // The mask covers only the call under test; the block ends before the checks and
            // before the next case makes its directory.
            ScopedUmask mask(c.umask);
            EXPECT_EQ(replaceFile(path, contents), "");
        }
        EXPECT_EQ(dir.read(c.written), contents);
        const struct stat after = statusOf(dir.dirWithSlash() + c.written);
        // 07777 drops the file type and keeps the permission bits with setuid, setgid and sticky.
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        // Old and new file exist side by side until the rename, so their inodes must differ; an
        // equal number would mean that the old file was written in place.
        EXPECT_NE(after.st_ino, before) << "a new file renamed over the old one";
        EXPECT_EQ(namesIn(dir.path()), c.namesAfter);
        // A rename onto the link itself would leave a regular file under its name, which this
        // would show.
        for (const std::string& name : c.namesAfter)
            EXPECT_EQ(fs::is_symlink(dir.path() / name), c.symlinksAfter.count(name) == 1) << name;
    }
}

TEST(ReplaceFile, WritesIntoAStreamWithoutReplacingIt) {
    const struct stat null = statusOf("/dev/null");
    EXPECT_EQ(replaceFile("/dev/null", "anything"), "");
    const struct stat nullAfter = statusOf("/dev/null");
    // Type, inode and device number together show that the device node is still the same one and
    // was not renamed over.
    EXPECT_TRUE(S_ISCHR(nullAfter.st_mode));
    EXPECT_EQ(nullAfter.st_ino, null.st_ino);
    EXPECT_EQ(nullAfter.st_rdev, null.st_rdev);

    test::TempDir dir;
    const std::string fifo = dir.dirWithSlash() + "plot.svg";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string contents(200000, 'p'); // more than a pipe holds: written in parts
    std::string received;
    // Opening a FIFO for writing waits for a reader, so the reader needs a thread of its own,
    // started before replaceFile.
    std::thread reader([&] {
        const int end = open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
        char buffer[4096];
        // read gives 0 only once the writer has closed its end, so the loop also depends on
        // replaceFile closing the FIFO.
        for (ssize_t n; (n = read(end, buffer, sizeof buffer)) > 0;)
            received.append(buffer, static_cast<std::size_t>(n));
        close(end);
    });
    EXPECT_EQ(replaceFile(fifo, contents), "");
    // Joining first makes received complete and no longer shared before it is compared.
    reader.join();
    EXPECT_EQ(received, contents);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"plot.svg"});
}

// replaceFile in a child process whose files may not grow beyond limit
// bytes; SIGXFSZ ignored, so that the write fails with EFBIG as on a full
// quota. What replaceFile said.
std::string replaceFileWithSizeLimit(const std::string& path, const std::string& contents,
                                     rlim_t limit) {
    int ends[2];
    if (pipe(ends) != 0)
        return "no pipe";
    // The limit and the ignored signal stay in the child, so the tests that follow run without
    // them.
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{limit, limit};
        setrlimit(RLIMIT_FSIZE, &size);
        const std::string problem = replaceFile(path, contents);
        // The size limit applies to regular files, not to pipes, so the message still gets
        // through.
        const ssize_t written = write(ends[1], problem.data(), problem.size());
        // _exit skips destructors and exit handlers, so the child neither removes the parent's
        // temporary directory nor flushes copied output buffers.
        _exit(written == static_cast<ssize_t>(problem.size()) ? 0 : 1);
    }
    // The parent's own copy of the write end must be closed, or the loop below would never see the
    // end of the pipe.
    close(ends[1]);
    std::string problem;
    char buffer[256];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
        problem.append(buffer, static_cast<std::size_t>(n));
    close(ends[0]);
    int status = 0;
    // Reaps the child after the pipe is drained; an exit status of 0 means that the whole message
    // was written.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return problem;
}

// One way for a write to fail and the exact text expected. write is a function because the size
// limit case has to run in a child process.
struct FailureCase {
    const char* what;
    std::string name; // written to, in a directory holding "old.png"
    std::function<std::string(const std::string& path)> write;
    std::string reason;
};

TEST(ReplaceFile, AFailureLeavesTheOldFileAndNoTemporaryFile) {
    const std::string contents(100000, 'c');
    const auto plain = [&](const std::string& path) { return replaceFile(path, contents); };
    // With 100000 bytes against a limit of 4096 the write fails partway, when a temporary file
    // already exists and has to be removed.
    const std::vector<FailureCase> cases{
        {"full disk (a file size limit)", "old.png",
         [&](const std::string& path) { return replaceFileWithSizeLimit(path, contents, 4096); },
         std::strerror(EFBIG)},
        {"missing directory", "missing/new.png", plain, std::strerror(ENOENT)},
        {"a directory", "plots", plain, std::strerror(EISDIR)},
        {"links in a loop", "loop.png", plain, std::strerror(ELOOP)},
        {"a full device", "full.png", plain, std::strerror(ENOSPC)},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        dir.write("old.png", "old contents");
        fs::create_directory(dir.path() / "plots");
        fs::create_symlink("loop.png", dir.path() / "loop.png");
        // /dev/full can be opened, and fails only when written to, so this error comes from the
        // write and through a link.
        fs::create_symlink("/dev/full", dir.path() / "full.png");
        // Taken after the links and the directory are made, so the comparison at the end finds
        // only what the write added or removed.
        const std::set<std::string> before = namesIn(dir.path());
        // The result is the bare system reason without the path; cannotWrite is what joins the
        // two.
        EXPECT_EQ(c.write(dir.dirWithSlash() + c.name), c.reason);
        EXPECT_EQ(dir.read("old.png"), "old contents");
        EXPECT_EQ(namesIn(dir.path()), before);
    }
}

// What stands plainly in the way is found before anything is written, and
// the probe leaves nothing behind; what does not is no problem.
TEST(ReplaceProblem, FindsWhatPlainlyStandsInTheWayAndLeavesNothing) {
    test::TempDir dir;
    fs::create_directory(dir.path() / "folder");
    dir.write("old.pdf", "old contents");
    // Unlike a link to a file not yet made, which can be written through, this one leads into a
    // directory that does not exist.
    fs::create_symlink(dir.path() / "no-such-directory" / "a.pdf", dir.path() / "dangling.pdf");
    const std::set<std::string> before = namesIn(dir.path());
    struct Case {
        std::string path;
        std::string problem;
    };
    // An empty problem means that the write may be tried. In the last case a regular file stands
    // where a directory is needed, hence ENOTDIR and not ENOENT.
    for (const Case& c : std::initializer_list<Case>{
             {dir.dirWithSlash() + "new.pdf", ""},
             {dir.dirWithSlash() + "old.pdf", ""},
             {"/dev/null", ""},
             {dir.dirWithSlash() + "no-such-directory/a.pdf", std::strerror(ENOENT)},
             {dir.dirWithSlash() + "dangling.pdf", std::strerror(ENOENT)},
             {dir.dirWithSlash() + "folder", std::strerror(EISDIR)},
             {dir.dirWithSlash() + "old.pdf/a.pdf", std::strerror(ENOTDIR)}}) {
        EXPECT_EQ(replaceProblem(c.path), c.problem) << c.path;
        // Compared after each path, so that a leftover is reported with the path that caused it.
        EXPECT_EQ(namesIn(dir.path()), before) << c.path;
    }
    EXPECT_EQ(dir.read("old.pdf"), "old contents");
}

TEST(CannotWrite, NamesThePathEscapedAndTheReason) {
    // The path goes through the escaping, so the byte \xe9 and the line break become visible text
    // and the message stays on one line.
    EXPECT_EQ(cannotWrite("/tmp/caf\xe9\n.png", "No space left on device"),
              "cannot write /tmp/caf\\xe9\\n.png: No space left on device");
}

} // namespace
} // namespace varnex
