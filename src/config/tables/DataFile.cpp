/*
 * Serves a data file to its readers as a stream of fields, or writes a new one line by line.
 * Opening for reading takes the whole file into content_, and from then on the field readers just
 * move the cursor pos_ through that buffer. Each read goes through beginField, which settles empty
 * fields and the end of the data, then takes its text and lets skipSeparator step over what
 * follows. An object is either reading, writing or closed, and each open first closes what was
 * open before.
 */
#include "config/tables/DataFile.h"

#include "failure/FailureReporter.h"
#include "misc/Numbers.h"
#include "platform/EscapedText.h"
#include "platform/Files.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnex {

namespace {

// A read may return fewer bytes than asked for, so it loops until read gives 0, the end of the
// file. A call broken off by a signal (EINTR) is simply repeated; other errors return false with
// the part read so far left in content.
bool readAll(int fd, std::string& content) {
    content.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

// reading_ is set last, after the whole content has arrived, so an open that throws leaves the
// object closed and field reads are refused.
void DataFile::openForReading(const std::string& path) {
    close();
    const std::string actual = resolveCaseInsensitive(path);
    if (!fileExists(actual))
        throw RuntimeFailure(pathExists(actual) ? "Path/File access error: " + escapedName(path)
                                                : "File not found: " + escapedName(path));
    // Without blocking, and only a regular file: a FIFO put in a data file's
    // place would otherwise hold start-up for ever.
    const int fd = open(actual.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status {};
    // The type is checked on the open descriptor, not on the name, so it holds for the very file
    // that is read next.
    if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        throw RuntimeFailure("Path/File access error: " + escapedName(path));
    }
    const bool read = readAll(fd, content_);
    ::close(fd);
    if (!read)
        throw RuntimeFailure("Device I/O error: " + escapedName(path));
    path_ = path;
    pos_ = 0;
    reading_ = true;
}

void DataFile::openForWriting(const std::string& path) {
    close();
    // Only a new regular file: never through a link (a dangling one would
    // create its target outside the program directory), never into a FIFO or
    // a device.
    const std::string actual = resolveCaseInsensitive(path);
    const int fd = open(actual.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        throw RuntimeFailure("Path/File access error: " + escapedName(path));
    ::close(fd);
    // The descriptor above only creates the file under the strict flags; the stream then opens it
    // by name, in binary so that the CR LF of writeLine goes out unchanged.
    out_.open(actual, std::ios::binary);
    if (!out_.is_open()) {
        out_.clear();
        throw RuntimeFailure("Path/File access error: " + escapedName(path));
    }
    path_ = path;
}

// path_ is kept, so path() still names the last file after closing.
void DataFile::close() {
    if (out_.is_open())
        out_.close();
    out_.clear();
    content_.clear();
    pos_ = 0;
    reading_ = false;
}

bool DataFile::isOpen() const {
    return reading_ || out_.is_open();
}

void DataFile::requireReading() const {
    if (!reading_)
        throw RuntimeFailure(out_.is_open() ? "Bad file mode" : "Bad file name or number");
}

void DataFile::skipBlanks() {
    while (pos_ < content_.size() && isBlank(content_[pos_]))
        ++pos_;
}

bool DataFile::atLineEnd() const {
    return pos_ < content_.size() && (content_[pos_] == '\r' || content_[pos_] == '\n');
}

// CR LF, LF and a lone CR each end one line.
void DataFile::skipLineEnd() {
    // CR is tested before LF so that the pair counts as one line end; two LFs in a row take two
    // calls, which leaves an empty field between them.
    if (pos_ < content_.size() && content_[pos_] == '\r')
        ++pos_;
    if (pos_ < content_.size() && content_[pos_] == '\n')
        ++pos_;
}

// After a field: blanks, then at most one comma or one line end.
void DataFile::skipSeparator() {
    // At most one separator goes, so "1,,2" reads as 1, an empty field and 2. A comma right before
    // a line end likewise leaves an empty field.
    skipBlanks();
    if (pos_ < content_.size() && content_[pos_] == ',')
        ++pos_;
    else if (atLineEnd())
        skipLineEnd();
}

// On true, pos_ stands on the first character of a field, so callers may index content_ without a
// further check.
bool DataFile::beginField() {
    requireReading();
    skipBlanks();
    if (pos_ >= content_.size())
        throw RuntimeFailure("Input past end of file");
    if (content_[pos_] == ',') {
        ++pos_;
        return false;
    }
    if (atLineEnd()) {
        skipLineEnd();
        return false;
    }
    return true;
}

std::string DataFile::readText() {
    if (!beginField())
        return {};
    std::string text;
    if (content_[pos_] == '"') {
        const std::size_t close = content_.find('"', pos_ + 1);
        const std::size_t end = close == std::string::npos ? content_.size() : close;
        // With "ka",5 from position 0 the closing quote is at 3, so two characters from 1 are
        // taken, pos_ becomes 4 and skipSeparator moves it past the comma to 5. A doubled quote is
        // no escape: the first one ends the text.
        text = content_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = close == std::string::npos ? end : end + 1;
        skipSeparator();
        return text;
    }
    const std::size_t end = content_.find_first_of(",\r\n", pos_);
    text = content_.substr(pos_, (end == std::string::npos ? content_.size() : end) - pos_);
    pos_ = end == std::string::npos ? content_.size() : end;
    skipSeparator();
    return text;
}

std::string DataFile::numberField() {
    if (!beginField())
        return {};
    // Blanks end a number but not an unquoted text, so "1 2" is two number fields yet one text
    // field.
    const std::size_t end = content_.find_first_of(" \t,\r\n", pos_);
    const std::size_t stop = end == std::string::npos ? content_.size() : end;
    std::string text = content_.substr(pos_, stop - pos_);
    pos_ = stop;
    skipSeparator();
    return text;
}

double DataFile::readNumber() {
    return ConvertTextToDouble(numberField());
}

float DataFile::readSingle() {
    return ConvertTextToSingle(numberField());
}

std::int16_t DataFile::readInteger() {
    return ToInteger16(ConvertTextToDouble(numberField()));
}

std::int32_t DataFile::readLong() {
    return ToInteger32(ConvertTextToDouble(numberField()));
}

// Looks ahead without moving pos_. A comma still ahead counts as data, since it stands for an
// empty field.
bool DataFile::atEnd() {
    requireReading();
    return content_.find_first_not_of(" \t\r\n", pos_) == std::string::npos;
}

void DataFile::writeLine(const std::string& text) {
    if (!out_.is_open())
        throw RuntimeFailure(reading_ ? "Bad file mode" : "Bad file name or number");
    // Pushed out line by line: a disk that refuses the text must fail the
    // routine writing it, not go unnoticed when the file is closed.
    out_ << text << "\r\n" << std::flush;
    if (!out_)
        throw RuntimeFailure("Device I/O error: " + escapedName(path_));
}

} // namespace varnex
