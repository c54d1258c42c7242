#pragma once
// One reader process as the search sees it: started with posix_spawn (never a
// fork of the search, which may have threads), a socket to talk over, and a
// file that catches what it writes to its standard output and error.

#include "reader/ReaderProtocol.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace varnex {

class ReaderProcess {
  public:
    // Throws RuntimeFailure with the cause when the process cannot be started.
    ReaderProcess(const std::string& program, std::uint64_t memoryLimitBytes);
    ~ReaderProcess(); // kills the process, if it still runs, and waits for it
    ReaderProcess(const ReaderProcess&) = delete;
    ReaderProcess& operator=(const ReaderProcess&) = delete;

    int socket() const { return socket_; }

    // False when the process no longer takes requests.
    bool send(const std::string& frame);
    // Takes what has arrived on the socket; false at its end (the process
    // ended or closed it).
    bool receive();
    // The next whole frame received, where it lies until dropFrame; malformed
    // when the bytes are no frame.
    std::optional<std::string_view> peekFrame(bool& malformed) const {
        return frames_.peekFrame(malformed);
    }
    void dropFrame() { frames_.dropFrame(); }

    // Ends the process and says how it ended, e.g. "the database reader was
    // ended by signal 11 (Segmentation fault)": one that has not ended within
    // the grace time (after its socket closed, it is on its way) is killed.
    std::string end(int graceMilliseconds);
    // Tells the process that no more requests come; it ends by itself.
    void letGo();
    // Waits for a process let go to end (killed after the grace time).
    void awaitEnd();
    // What it wrote to its standard output and error since its last answer.
    std::string capturedOutput() const;

  private:
    pid_t pid_ = -1;
    int socket_ = -1;
    int capture_ = -1;
    ReaderFrameBuffer frames_;
};

// Where the reader program is (see helperFilePath).
std::string defaultReaderProgram();

} // namespace varnex
