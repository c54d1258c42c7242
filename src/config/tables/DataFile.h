#pragma once
// The one sequential data file of the start-up load. InitData opens it for a
// loader and closes it afterwards; the loader reads fields from it in its own
// order. Field syntax: fields are separated by a comma or a line end; blanks
// and tabs before a field are skipped; a number ends at a blank, comma or line
// end and reads as 0 when it is not a number; a text in double quotes runs to
// the next quote and may hold commas and blanks, after it blanks and one comma
// are skipped; an unquoted text runs to the next comma or line end; an empty
// field is the empty text or 0. Reading past the end is a run-time failure.
// Details: CR LF, LF and a lone CR each end a line; a tab ends a number as a
// blank does; after any field, blanks and then one comma or one line end are
// taken as its separator; an unquoted text keeps its trailing blanks; a quote
// that is never closed runs to the end of the file.

#include <cstdint>
#include <fstream>
#include <string>

namespace varnex {

class DataFile {
  public:
    // Open the file (name resolved case-insensitively). Failure throws
    // RuntimeFailure carrying the platform's text ("File not found: PATH", or
    // "Path/File access error: PATH" for an entry that cannot be read or is
    // not a regular file).
    void openForReading(const std::string& path);
    void openForWriting(const std::string& path); // creates a new file, never replaces one
    void close();                                 // harmless when nothing is open
    bool isOpen() const;
    const std::string& path() const { return path_; }

    // Field reads; past the end they throw RuntimeFailure("Input past end of file").
    std::string readText();
    double readNumber();
    float readSingle();
    std::int16_t readInteger(); // rounds half to even; outside 16 bits throws "Overflow"
    std::int32_t readLong();
    bool atEnd(); // nothing but blanks and line ends left

    // Writes text followed by CR LF and pushes it to the file; a write the
    // file does not take throws RuntimeFailure("Device I/O error: PATH").
    void writeLine(const std::string& text);

  private:
    void requireReading() const;
    void skipBlanks();
    bool atLineEnd() const;
    void skipLineEnd();
    void skipSeparator();
    bool beginField(); // false for an empty field (its separator already taken)
    std::string numberField();

    std::string path_;
    std::string content_;
    std::size_t pos_ = 0;
    bool reading_ = false;
    std::ofstream out_;
};

} // namespace varnex
