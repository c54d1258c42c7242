/*
 * Forks to run the work, carries its text back through a pipe and keeps its standard error in an
 * in-memory file. The parent reads until the pipe ends or the deadline passes, then reaps the
 * child and judges its wait status.
 */
#include "damage/ChildRun.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varnex::test {

namespace {

void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // One write may take only part of the text.
        const ssize_t put = write(fd, text.data() + done, text.size() - done);
        if (put <= 0)
            return;
        done += static_cast<std::size_t>(put);
    }
}

std::string readFile(int fd) {
    std::string text;
    char buffer[4096];
    off_t at = 0;
    // Explicit offsets are needed because the child's writes moved the file position that both
    // processes share.
    for (ssize_t got; (got = pread(fd, buffer, sizeof buffer, at)) > 0; at += got)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

} // namespace

ChildRun RunInChild(const std::function<std::string()>& work, int timeoutSeconds) {
    int result[2];
    if (pipe(result) != 0)
        throw std::runtime_error("no pipe");
    const int errors = memfd_create("child-stderr", MFD_CLOEXEC);
    // Output still buffered at the fork would be printed by both processes.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("no child process");
    if (child == 0) {
        close(result[0]);
        dup2(errors, STDERR_FILENO);
        std::string text;
        try {
            text = work();
        } catch (const std::exception& caught) {
            text = std::string("exception: ") + caught.what();
        }
        writeAll(result[1], text);
        std::fflush(nullptr);
        // Skips the exit handlers and static destructors inherited from the parent, hence the
        // flush by hand.
        _exit(0);
    }
    // While the parent held this end open, the pipe would never report its end.
    close(result[1]);

    ChildRun run;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        pollfd wait{result[0], POLLIN, 0};
        // A negative timeout would make poll wait without limit.
        const int ready = left <= 0 ? 0 : poll(&wait, 1, static_cast<int>(left));
        if (ready < 0)
            continue; // interrupted
        if (ready == 0) {
            kill(child, SIGKILL);
            run.end = ChildRun::End::Hung;
            break;
        }
        const ssize_t got = read(result[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        run.result.append(buffer, static_cast<std::size_t>(got));
    }
    close(result[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A hung child also died by a signal, the parent's own SIGKILL.
    if (run.end != ChildRun::End::Hung && WIFSIGNALED(status)) {
        run.end = ChildRun::End::Crashed;
        run.signal = WTERMSIG(status);
    }
    run.standardError = readFile(errors);
    close(errors);
    return run;
}

} // namespace varnex::test
