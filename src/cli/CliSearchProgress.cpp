#include "CliSearchProgress.h"

#include <streambuf>

namespace varnex::cli {

namespace {

constexpr const char* kEraseLine = "\r\x1b[K";

} // namespace

// Passes everything to its target, erasing a shown progress line first.
class ProgressLine::Filter : public std::streambuf {
  public:
    Filter(ProgressLine& owner, std::streambuf* target) : owner_(owner), target_(target) {}

  protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        owner_.erase();
        return target_->sputc(traits_type::to_char_type(c));
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        owner_.erase();
        return target_->sputn(s, n);
    }
    int sync() override { return target_->pubsync(); }

  private:
    ProgressLine& owner_;
    std::streambuf* target_;
};

ProgressLine::ProgressLine(std::ostream& err, std::ostream& out)
    : err_(err), out_(out), errTarget_(err.rdbuf()), outTarget_(out.rdbuf()) {
    errFilter_ = std::make_unique<Filter>(*this, errTarget_);
    err_.rdbuf(errFilter_.get());
    if (&out_ != &err_) {
        outFilter_ = std::make_unique<Filter>(*this, outTarget_);
        out_.rdbuf(outFilter_.get());
    }
}

ProgressLine::~ProgressLine() {
    erase();
    err_.rdbuf(errTarget_);
    if (outFilter_)
        out_.rdbuf(outTarget_);
}

void ProgressLine::show(std::size_t done, std::size_t total, const std::string& path) {
    const std::string line = std::string(kEraseLine) + std::to_string(done) + "/" +
                             std::to_string(total) + " files done; searching " + path;
    outTarget_->pubsync(); // log text already written stays above the line
    errTarget_->sputn(line.data(), static_cast<std::streamsize>(line.size()));
    errTarget_->pubsync();
    shown_ = true;
}

void ProgressLine::erase() {
    if (!shown_)
        return;
    shown_ = false;
    errTarget_->sputn(kEraseLine, 4);
    errTarget_->pubsync();
}

} // namespace varnex::cli
