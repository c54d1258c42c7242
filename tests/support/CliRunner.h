#pragma once
// Runs the command-line front end, in this process or as the real executable.

#include <iosfwd>
#include <string>
#include <vector>
#include <sys/types.h>

namespace varnex::test {

struct CliOutcome {
    int status;
    std::string out;
    std::string err;
};

// varnex::cli::run with argv[0] "varnex-cli" followed by args.
CliOutcome runCliInProcess(std::vector<std::string> args);
// The same, writing standard output to out; CliOutcome::out stays empty.
CliOutcome runCliInProcess(std::vector<std::string> args, std::ostream& out);

// The executable started with its standard output on a pipe that holds at
// most one page, so that it waits for the reader early; standard error goes
// to errFile.
class CliProcess {
  public:
    CliProcess(const std::string& executable, const std::vector<std::string>& args,
               const std::string& errFile);
    ~CliProcess(); // ends a process still running
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    // Whether standard output has something to read within the time.
    bool outputWithin(int milliseconds) const;
    void signal(int number) const;
    // Standard output to its end.
    std::string readAll();
    // The exit status, or 128 plus the signal that ended the process.
    int wait();

  private:
    pid_t pid_ = -1;
    int out_ = -1;
};

} // namespace varnex::test
