#pragma once
// A private-profile (INI) file, parsed once and then read key by key with the
// results the suite's programs get from the Windows profile functions:
//
// - "[Name]" starts a section; text after ']' is ignored. Lines before the
//   first section belong to no section and cannot be read.
// - "Key=Value": blanks and tabs around the key and around the value are
//   removed; a value enclosed in matching quotes (' or ") loses them, and
//   what stands inside the quotes is kept as written.
// - A line without '=' is a key with an empty value. Empty lines and lines
//   whose first non-blank character is ';' are ignored.
// - Section and key names compare without regard to ASCII case. Only the
//   first section of a name counts (a repeated section is not read), and
//   within it the first line of a key.
// - Lines end in CR LF, LF or CR; a UTF-8 byte-order mark is skipped.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnex {

// The value buffer every string read of the suite passes to the platform.
inline constexpr std::size_t kProfileBufferSize = 255;

class PrivateProfile {
  public:
    static PrivateProfile fromText(std::string_view text);
    // Reads the file, its name resolved case-insensitively. A file that cannot
    // be read throws RuntimeFailure.
    static PrivateProfile fromFile(const std::string& path);

    // The string read: the key's value, or defaultText (without its trailing
    // blanks) when the section or key is absent, cut to bufferSize - 1
    // characters as the platform cuts what it stores in a buffer of that
    // size. The length of the result is the count the platform reports.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultText,
                           std::size_t bufferSize = kProfileBufferSize) const;

    // The integer read: the leading decimal digits of the value (after blanks
    // and one optional sign); a value without digits reads as 0; an absent key
    // or an empty value gives defaultValue. A number beyond the 32-bit range
    // reads as the nearest 32-bit limit, so narrowing it later still fails.
    std::int32_t readInteger(std::string_view section, std::string_view key,
                             std::int32_t defaultValue) const;

    // The value as stored (quotes already removed), or nullptr when absent.
    const std::string* find(std::string_view section, std::string_view key) const;

  private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    std::vector<Section> sections_;
};

} // namespace varnex
