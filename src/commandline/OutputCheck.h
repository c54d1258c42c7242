#pragma once
// Whether standard output still takes what is written to it: a full disk or
// a closed file shows as a failed stream, at a write or at a flush.

#include <ostream>
#include <string>

namespace varnex::cli {

class OutputCheck {
  public:
    explicit OutputCheck(std::ostream& out) : out_(out) {}
    // After a write: false once one has failed. The first failure is noted
    // while errno still tells its cause.
    bool wrote();
    // Flushes the stream, then as wrote().
    bool flush();
    // The first failure, as the system tells it ("No space left on device").
    const std::string& problem() const { return problem_; }
    // Flushes; after a failure tells it on err and gives true.
    bool toldFailure(std::ostream& err, const std::string& programName);

  private:
    std::ostream& out_;
    std::string problem_;
};

} // namespace varnex::cli
