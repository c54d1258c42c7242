/*
 * Spools lines to a temporary file and reads them back. add() does not check its writes; replay()
 * finds any failure before it hands on the first line.
 */
#include "cli/TextSpool.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace varnex::cli {

namespace {

// Reads errno, so it must be called straight after the call that failed.
[[noreturn]] void fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

} // namespace

TextSpool::TextSpool() : file_(std::tmpfile()) {
    if (!file_)
        fail("cannot make a temporary file");
}

TextSpool::~TextSpool() {
    std::fclose(file_);
}

void TextSpool::add(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
}

void TextSpool::replay(const std::function<void(std::string_view)>& each) {
    // Checked before the rewind, because rewind clears the stream's error indicator.
    if (std::fflush(file_) != 0 || std::ferror(file_))
        fail("cannot write a temporary file");
    std::rewind(file_);
    // getline allocates this buffer and reuses it, so the view passed to each is valid during that
    // call alone. The length less one drops the line feed that add() wrote.
    char* buffer = nullptr;
    std::size_t capacity = 0;
    for (ssize_t length; (length = getline(&buffer, &capacity, file_)) > 0;)
        each(std::string_view(buffer, static_cast<std::size_t>(length) - 1));
    const bool failed = std::ferror(file_) != 0;
    std::free(buffer);
    if (failed)
        fail("cannot read a temporary file");
}

} // namespace varnex::cli
