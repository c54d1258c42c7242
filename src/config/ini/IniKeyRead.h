#pragma once
// The one way a setting of the main INI file is read, typed, tested and
// defaulted. A failed test shows the key's message followed by the INI path
// (warning icon, title "InitINI"), then either falls back to the key's default
// or ends the program; a value that cannot be stored (a real beyond single
// precision, an integer beyond 16 bits) throws RuntimeFailure("Overflow"),
// which InitINI reports as its general failure.

#include "platform/PrivateProfile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace varnex {

struct Configuration;
struct FailureReporter;
struct Log;
class FontCatalog;

// The main INI file while InitINI reads it: parsed once, read key by key
// into the configuration being built.
struct IniFile {
    FailureReporter& failure;
    Log& log;              // warnings that do not stop the program
    Configuration& config; // the settings are read into config.settings
    const FontCatalog* fonts;
    PrivateProfile profile;
    std::string path;    // as messages show it
    std::string section; // the section being read
};

using Condition = bool (*)(const Configuration&);

// The accepted values of a key. Intervals are inclusive; a real is compared
// with the bounds in single precision.
struct Check {
    enum class Kind { None, Interval, OneOf, Length, NotBlank, Words };
    Kind kind = Kind::None;
    double low = 0;
    double high = 0;
    std::vector<int> values;        // OneOf
    std::vector<std::string> words; // Words: exact comparison
    Condition when = nullptr;       // the test is made only when this holds

    Check onlyWhen(Condition condition) const {
        Check c = *this;
        c.when = condition;
        return c;
    }
};

Check between(double low, double high);
Check oneOf(std::vector<int> values);
Check lengthBetween(std::size_t shortest, std::size_t longest);
Check atMostCharacters(std::size_t longest);
Check notBlank();
Check oneOfWords(std::vector<std::string> words);

// What a failed test leads to.
enum class OnFailure {
    Default,  // message, then the key's default; reading goes on
    Ends,     // message, then the program ends
    KeepPrior // no message; the setting keeps the value it had before the read
};

struct KeyRule {
    const char* key;
    Check check;
    const char* message = nullptr; // shown before the INI path
    OnFailure onFailure = OnFailure::Default;
};

bool accepts(const Configuration& c, const Check& check, float value);
bool accepts(const Configuration& c, const Check& check, std::int32_t value);
bool accepts(const Configuration& c, const Check& check, const std::string& value);

// The text part of a read: the value (default when absent) as the 255-character
// buffer holds it. Empty means the key is present with nothing after '='.
std::string readKeyText(const IniFile& f, const std::string& key, const std::string& defaultText);

void readRealKey(IniFile& f, const KeyRule& rule, float& setting, const std::string& defaultText);
void readIntegerKey(IniFile& f, const KeyRule& rule, std::int16_t& setting,
                    std::int32_t defaultValue);
void readLongKey(IniFile& f, const KeyRule& rule, std::int32_t& setting, std::int32_t defaultValue);
void readBooleanKey(IniFile& f, const std::string& key, bool& setting, std::int32_t defaultValue);
void readTextKey(IniFile& f, const KeyRule& rule, std::string& setting,
                 const std::string& defaultText);

// Shows message followed by the INI path (warning icon, title "InitINI") and
// ends the program.
[[noreturn]] void endWithIniMessage(IniFile& f, const std::string& message);

} // namespace varnex
