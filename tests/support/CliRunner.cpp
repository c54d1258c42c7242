/*
 * Runs the front end either by calling cli::run on streams or by spawning the executable with its
 * output on a small pipe. A CliProcess starts in its constructor, can be watched and signalled
 * while it runs, and is reaped by wait(). Call readAll() before wait() when the output may exceed
 * the pipe, because the child blocks until someone reads.
 */
#include "support/CliRunner.h"

#include "cli/CliApplication.h"

#include <cerrno>
#include <csignal>
#include <sstream>
#include <stdexcept>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace varnex::test {

namespace {

int runWith(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
    args.insert(args.begin(), "varnex-cli");
    // The pointers refer to the strings inside args, so the program name has to be inserted before
    // they are gathered.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    return cli::run(static_cast<int>(args.size()), argv.data(), out, err);
}

} // namespace

CliOutcome runCliInProcess(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = runWith(std::move(args), out, err);
    return {status, out.str(), err.str()};
}

CliOutcome runCliInProcess(std::vector<std::string> args, std::ostream& out) {
    std::ostringstream err;
    const int status = runWith(std::move(args), out, err);
    return {status, {}, err.str()};
}

CliProcess::CliProcess(const std::string& executable, const std::vector<std::string>& args,
                       const std::string& errFile) {
    int pipeEnds[2];
    // Close-on-exec keeps both original ends out of the new program; the duplicate on its standard
    // output lacks the flag and stays open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    fcntl(pipeEnds[1], F_SETPIPE_SZ, 4096);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> argvTexts{executable};
    argvTexts.insert(argvTexts.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& text : argvTexts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    const int spawned =
        posix_spawn(&pid_, executable.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, readAll() would never see the end of the output.
    close(pipeEnds[1]);
    out_ = pipeEnds[0];
    if (spawned != 0)
        throw std::runtime_error("cannot start " + executable);
}

CliProcess::~CliProcess() {
    // After wait() pid_ is -1, which kill() would take as every process it may signal.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close(out_);
}

bool CliProcess::outputWithin(int milliseconds) const {
    pollfd ready{out_, POLLIN, 0};
    return poll(&ready, 1, milliseconds) == 1;
}

void CliProcess::signal(int number) const {
    kill(pid_, number);
}

std::string CliProcess::readAll() {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out_, buffer, sizeof buffer)) != 0;) {
        // An interrupted read has lost nothing and is repeated; other errors end the loop with the
        // text so far.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

int CliProcess::wait() {
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    // A process ended by SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace varnex::test
