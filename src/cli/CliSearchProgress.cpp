/*
 * Shows one rewritable status line on err while ordinary output goes on. The constructor puts a
 * filter buffer in front of each stream; text written through a filter first erases the line, then
 * goes to the original buffer. show() writes to that original buffer directly, since going through
 * the filter would erase the line it is drawing over. The destructor puts the original buffers
 * back, so both streams must outlive the object.
 */
#include "cli/CliSearchProgress.h"

#include "platform/EscapedText.h"

#include <charconv>
#include <cstdlib>
#include <streambuf>
#include <string_view>
#include <sys/ioctl.h>
#include <unistd.h>

namespace varnex::cli {

namespace {

// Carriage return to the first column, then the ANSI sequence that clears to the end of the line.
const std::string kEraseLine = "\r\x1b[K";

// UTF-8 continuation bytes have the top bits 10, so a two-byte character such as C3 A9 has one
// lead byte and counts once.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

// Columns of UTF-8 text: one per character.
std::size_t columnsOf(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        count += isContinuationByte(c) ? 0 : 1;
    return count;
}

// The last `columns` characters of the text.
std::string_view lastColumns(std::string_view text, std::size_t columns) {
    std::size_t start = text.size();
    // A character is counted when its lead byte is reached, so the loop cannot stop in the middle
    // of one.
    for (std::size_t kept = 0; start > 0 && kept < columns;) {
        --start;
        kept += isContinuationByte(text[start]) ? 0 : 1;
    }
    return text.substr(start);
}

} // namespace

std::size_t terminalColumns() {
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    if (const char* columns = std::getenv("COLUMNS")) {
        std::size_t value = 0;
        const std::string_view text(columns);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole value must be a positive number; "80x" or "0" falls through to the default.
        if (error == std::errc() && end == text.data() + text.size() && value > 0)
            return value;
    }
    return 80;
}

std::string fitProgressText(const std::string& head, const std::string& path, std::size_t columns) {
    const std::size_t headColumns = columnsOf(head);
    if (headColumns + columnsOf(path) <= columns)
        return head + path;
    static constexpr std::string_view kElided = "...";
    if (headColumns + kElided.size() >= columns) // no room for the path; the head is ASCII
        return head.substr(0, columns);
    // With 20 columns, a 5-column head and a 30-column path, the last 20 - 5 - 3 = 12 characters
    // of the path are kept.
    return head + std::string(kElided) +
           std::string(lastColumns(path, columns - headColumns - kElided.size()));
}

// Passes everything to its target, erasing a shown progress line first.
class ProgressLine::Filter : public std::streambuf {
  public:
    Filter(ProgressLine& owner, std::streambuf* target) : owner_(owner), target_(target) {}

  protected:
    // The filter has no buffer of its own, so a single character arrives here at once and nothing
    // is held back.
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

ProgressLine::ProgressLine(std::ostream& err, std::ostream& out, std::size_t (*columns)())
    : err_(err), out_(out), errTarget_(err.rdbuf()), outTarget_(out.rdbuf()), columns_(columns) {
    errFilter_ = std::make_unique<Filter>(*this, errTarget_);
    err_.rdbuf(errFilter_.get());
    // When both are the same stream, the one filter already covers it.
    if (&out_ != &err_) {
        outFilter_ = std::make_unique<Filter>(*this, outTarget_);
        out_.rdbuf(outFilter_.get());
    }
}

ProgressLine::~ProgressLine() {
    erase();
    // The filters die with the object, so the streams must stop pointing at them first.
    err_.rdbuf(errTarget_);
    if (outFilter_)
        out_.rdbuf(outTarget_);
}

void ProgressLine::show(std::size_t done, std::size_t total, const std::string& path) {
    // One column short of the width: a line that fills the last column wraps on some terminals.
    const std::size_t columns = columns_();
    const std::string line =
        kEraseLine + fitProgressText(std::to_string(done) + "/" + std::to_string(total) +
                                         " files done; searching ",
                                     escapedName(path), columns > 1 ? columns - 1 : 1);
    out_.flush(); // output already written stays above the line; a failed write is seen there
    errTarget_->sputn(line.data(), static_cast<std::streamsize>(line.size()));
    errTarget_->pubsync();
    shown_ = true;
}

void ProgressLine::erase() {
    if (!shown_)
        return;
    shown_ = false;
    errTarget_->sputn(kEraseLine.data(), static_cast<std::streamsize>(kEraseLine.size()));
    errTarget_->pubsync();
}

} // namespace varnex::cli
