/*
 * Launches a program through two forks and a close-on-exec pipe, so that the caller learns of a
 * failed exec without waiting for the program itself. Beside it stand a lookup that starts nothing
 * and a splitter built on GLib. The splitter returns the program as the first word, while
 * startDetachedProcess takes program and arguments apart. Failures to start or split reach the
 * caller as RuntimeFailure.
 */
#include "platform/DetachedProcess.h"

#include "platform/RuntimeFailure.h"

#include <glib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varnex {

namespace {

// Writes all of buffer, retrying after signals; the reading side knows the size.
void writeAll(int fd, const void* buffer, std::size_t size) {
    const char* bytes = static_cast<const char*>(buffer);
    while (size > 0) {
        // A write may take only part of the buffer, so pointer and remaining size advance
        // together.
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

} // namespace

void startDetachedProcess(const std::string& program, const std::vector<std::string>& args) {
    // The pointers borrow the strings of program and args, which stay valid in the forked copies
    // of this process; execvp needs the null at the end.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    // The grandchild reports a failed exec through a pipe closed on a good one.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        throw RuntimeFailure(std::string(std::strerror(errno)) + ": " + program);
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        throw RuntimeFailure(std::string(std::strerror(error)) + ": " + program);
    }
    if (child == 0) {
        // A second fork leaves the program to init, so no zombie is left behind.
        ::setsid();
        if (::fork() == 0) {
            ::execvp(argv[0], argv.data());
            // Reached only when execvp failed, as it does not return otherwise. _exit then skips
            // the exit handlers and unwritten stream buffers inherited from the parent.
            const int error = errno;
            writeAll(report[1], &error, sizeof error);
            ::_exit(127);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    int status = 0;
    // The first child exits right after its own fork, so this wait is short and only collects it.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A good exec closes the last write end and read returns 0; a failed one delivers errno, a
    // whole int. The parent had to close its own write end first, or this read would never see the
    // end.
    int error = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof error))
        throw RuntimeFailure(std::string(std::strerror(error)) + ": " + program);
}

bool programExists(const std::string& program) {
    if (program.empty())
        return false;
    if (program.find('/') != std::string::npos)
        return ::access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    // An empty PATH entry stands for the current directory, so "./program" is tried for it.
    while (std::getline(dirs, dir, ':'))
        if (::access(((dir.empty() ? "." : dir) + "/" + program).c_str(), X_OK) == 0)
            return true;
    return false;
}

std::vector<std::string> splitCommandLine(const std::string& command) {
    gint count = 0;
    gchar** words = nullptr;
    GError* error = nullptr;
    if (!g_shell_parse_argv(command.c_str(), &count, &words, &error)) {
        std::string text = error ? error->message : "Invalid command";
        g_clear_error(&error);
        throw RuntimeFailure(text + ": " + command);
    }
    // The words are copied before g_strfreev releases GLib's array.
    std::vector<std::string> result(words, words + count);
    g_strfreev(words);
    return result;
}

} // namespace varnex
