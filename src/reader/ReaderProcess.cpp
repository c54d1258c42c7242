/*
 * Starts one reader as a child process, talks to it over a stream socket, and turns the way it
 * ended into a sentence for the answer. Its standard output and error go into an anonymous memory
 * file, which stays readable here after the process has gone. The pool sends frames, calls receive
 * when poll reports the socket, then peeks and drops the frames gathered in frames_. pid_ is the
 * shared state: it stays positive until end() has reaped the process, and -1 makes a later end()
 * harmless.
 */
#include "reader/ReaderProcess.h"

#include "platform/ErrnoText.h"
#include "platform/EscapedText.h"
#include "platform/HelperLocation.h"
#include "platform/RuntimeFailure.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace varnex {

namespace {

constexpr int ReaderSocket = 3; // the descriptor the reader expects its socket on
// How long a reader told to end is given to be gone before it is killed.
constexpr int EndingGraceMilliseconds = 200;

// posix_spawn's file actions and attributes, released however start-up ends.
struct SpawnSetup {
    posix_spawn_file_actions_t actions{};
    posix_spawnattr_t attributes{};
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

} // namespace

std::string defaultReaderProgram() {
    return helperFilePath("varnex-reader", X_OK);
}

// A constructor that throws gets no destructor call, so each failure path closes by hand the
// descriptors opened so far.
ReaderProcess::ReaderProcess(const std::string& program, std::uint64_t memoryLimitBytes) {
    int sockets[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        throw RuntimeFailure("the database reader cannot be started: " + errnoText(errno));
    socket_ = sockets[0];
    const int theirs = sockets[1];
    capture_ = memfd_create("varnex-reader-output", MFD_CLOEXEC);
    if (capture_ < 0) {
        // Saved first, since close may overwrite errno.
        const int error = errno;
        close(theirs);
        close(socket_);
        throw RuntimeFailure("the database reader cannot be started: " + errnoText(error));
    }

    SpawnSetup setup;
    posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The actions run in this order in the child. capture_ may itself be descriptor 3, so it is
    // copied to 1 and 2 before the socket takes that number; closing from 4 upwards comes last,
    // once both sources have been copied.
    posix_spawn_file_actions_adddup2(&setup.actions, capture_, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&setup.actions, capture_, STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&setup.actions, theirs, ReaderSocket);
    posix_spawn_file_actions_addclosefrom_np(&setup.actions, ReaderSocket + 1);
    // The reader starts with default signal handling and nothing blocked,
    // whatever the search has set up for itself.
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&setup.attributes, &none);
    posix_spawnattr_setsigdefault(&setup.attributes, &all);
    // A group of its own: a Ctrl-C at the terminal is the search's to act on
    // (it cancels after the current database), not a reader's end.
    posix_spawnattr_setpgroup(&setup.attributes, 0);
    // The mask, default signals and group set above take effect only with their flags given here.
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                                    POSIX_SPAWN_SETPGROUP);

    const std::string limit = std::to_string(memoryLimitBytes);
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>("--memory-limit"),
                            const_cast<char*>(limit.c_str()), nullptr};
    const int error = posix_spawn(&pid_, program.c_str(), &setup.actions, &setup.attributes,
                                  argv.data(), environ);
    // The child has its own copy. Were this one kept open, the socket would not report its end
    // when the reader dies.
    close(theirs);
    if (error != 0) {
        pid_ = -1;
        close(capture_);
        close(socket_);
        throw RuntimeFailure("the database reader " + escapedName(program) +
                             " cannot be started: " + errnoText(error));
    }
}

ReaderProcess::~ReaderProcess() {
    end(0);
    close(socket_);
    close(capture_);
}

// Blocks until the socket has taken the whole frame. A reader that is gone gives false, not a
// SIGPIPE that would end the search.
bool ReaderProcess::send(const std::string& frame) {
    std::size_t done = 0;
    while (done < frame.size()) {
        const ssize_t sent =
            ::send(socket_, frame.data() + done, frame.size() - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        done += static_cast<std::size_t>(sent);
    }
    return true;
}

// Takes what has arrived without blocking; false means the stream ended or failed, though frames
// received before that are still in frames_. A read shorter than the chunk of 65536 bytes counts
// as drained for now, so an end right behind it shows at the next call.
bool ReaderProcess::receive() {
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = recv(socket_, chunk, sizeof chunk, MSG_DONTWAIT);
        if (got > 0) {
            frames_.append(chunk, static_cast<std::size_t>(got));
            if (static_cast<std::size_t>(got) < sizeof chunk)
                return true;
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

// Reaps the process, killing it if it outlasts the grace; 0 kills a running one at once. Clearing
// pid_ afterwards keeps a later call from signalling an unrelated process that was given the same
// number.
std::string ReaderProcess::end(int graceMilliseconds) {
    if (pid_ < 0)
        return "the database reader had ended";
    int status = 0;
    pid_t ended = waitpid(pid_, &status, WNOHANG);
    if (ended == 0 && graceMilliseconds > 0) {
        // A process descriptor becomes readable the moment the process ends;
        // without one, the end is looked for every millisecond.
        const int process = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
        if (process >= 0) {
            pollfd ending{process, POLLIN, 0};
            while (poll(&ending, 1, graceMilliseconds) < 0 && errno == EINTR) {
            }
            close(process);
            ended = waitpid(pid_, &status, WNOHANG);
        } else {
            for (int waited = 0; ended == 0 && waited < graceMilliseconds; ++waited) {
                usleep(1000);
                ended = waitpid(pid_, &status, WNOHANG);
            }
        }
    }
    if (ended == 0) {
        kill(pid_, SIGKILL);
        // Waits without a limit, which is short after SIGKILL, so that no zombie is left.
        while ((ended = waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return "the database reader was stopped";
    }
    pid_ = -1;
    if (ended < 0)
        return "the database reader had ended";
    if (WIFEXITED(status) && WEXITSTATUS(status) == ReaderExitFileShrank)
        return "the database reader found the file cut short while reading it";
    if (WIFSIGNALED(status))
        return "the database reader was ended by signal " + std::to_string(WTERMSIG(status)) +
               " (" + strsignal(WTERMSIG(status)) + ")";
    return "the database reader ended with exit status " + std::to_string(WEXITSTATUS(status));
}

// Closes only the sending direction: the reader's next read finds the end and its loop returns 0.
void ReaderProcess::letGo() {
    shutdown(socket_, SHUT_WR);
}

void ReaderProcess::awaitEnd() {
    end(EndingGraceMilliseconds);
}

// Reads at offset 0 without moving the file position, which the reader's descriptors 1 and 2
// share; moving it would shift where the reader writes next.
std::string ReaderProcess::capturedOutput() const {
    constexpr std::size_t Limit = std::size_t{64} * 1024;
    std::string text(Limit, '\0');
    const ssize_t got = pread(capture_, text.data(), text.size(), 0);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return text;
}

} // namespace varnex
