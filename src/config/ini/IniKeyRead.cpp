/*
 * Reads one INI key at a time into a setting, tests the stored value and decides what a failed
 * test leads to. The builder functions make a Check, the accepts overloads apply it, and the typed
 * readers join the two: fetch from the parsed profile, store, test, then ask rejected whether to
 * put the default back. The section comes from f.section, which must be set before the first read.
 */
#include "config/ini/IniKeyRead.h"

#include "failure/FailureReporter.h"
#include "misc/Lookup.h"
#include "misc/Numbers.h"

#include <algorithm>

namespace varnex {

namespace {

constexpr const char* kTitle = "InitINI";

// A check of kind None, or one whose condition does not hold, lets any value through; a null
// condition leaves the test on.
bool testApplies(const Configuration& c, const Check& check) {
    return check.kind != Check::Kind::None && (!check.when || check.when(c));
}

// Shows the key's message; tells whether the caller falls back to the default.
bool rejected(IniFile& f, const KeyRule& rule) {
    if (rule.onFailure == OnFailure::KeepPrior)
        return false;
    // The message must not be null here, as a string is built from it; a rule that can fail needs
    // one unless its outcome is KeepPrior.
    f.failure.ui.showMessage(MessageIcon::Warning, std::string(rule.message) + f.path, kTitle);
    if (rule.onFailure == OnFailure::Ends)
        endProgram(f.failure);
    return true;
}

// The integer part of integer, long and Boolean reads.
template <class Integer>
void readWholeNumberKey(IniFile& f, const KeyRule& rule, Integer& setting,
                        std::int32_t defaultValue, Integer (*narrow)(double)) {
    const std::int32_t read = f.profile.readInteger(f.section, rule.key, defaultValue);
    const Integer prior = setting;
    // The value is stored before it is tested, so prior is what KeepPrior restores. A default put
    // back is not tested again.
    setting = narrow(read);
    if (accepts(f.config, rule.check, std::int32_t{setting}))
        return;
    if (rejected(f, rule))
        setting = narrow(defaultValue);
    else
        setting = prior;
}

} // namespace

Check between(double low, double high) {
    Check c;
    c.kind = Check::Kind::Interval;
    c.low = low;
    c.high = high;
    return c;
}

Check oneOf(std::vector<int> values) {
    Check c;
    c.kind = Check::Kind::OneOf;
    c.values = std::move(values);
    return c;
}

Check lengthBetween(std::size_t shortest, std::size_t longest) {
    Check c = between(static_cast<double>(shortest), static_cast<double>(longest));
    c.kind = Check::Kind::Length;
    return c;
}

Check atMostCharacters(std::size_t longest) {
    return lengthBetween(0, longest);
}

Check notBlank() {
    Check c;
    c.kind = Check::Kind::NotBlank;
    return c;
}

Check oneOfWords(std::vector<std::string> words) {
    Check c;
    c.kind = Check::Kind::Words;
    c.words = std::move(words);
    return c;
}

bool accepts(const Configuration& c, const Check& check, float value) {
    if (!testApplies(c, check))
        return true;
    // The bounds are narrowed to match the value. In single precision 0.01 is about 0.0099999998,
    // so against a double bound of 0.01 a setting typed as exactly the lower limit would be
    // refused.
    return value >= static_cast<float>(check.low) && value <= static_cast<float>(check.high);
}

bool accepts(const Configuration& c, const Check& check, std::int32_t value) {
    if (!testApplies(c, check))
        return true;
    if (check.kind == Check::Kind::OneOf)
        return std::find(check.values.begin(), check.values.end(), value) != check.values.end();
    // Only OneOf is treated apart. Another kind is compared as an interval, so NotBlank on a whole
    // number, with both bounds 0, would accept only 0.
    return value >= check.low && value <= check.high;
}

bool accepts(const Configuration& c, const Check& check, const std::string& value) {
    if (!testApplies(c, check))
        return true;
    switch (check.kind) {
    case Check::Kind::Length: {
        // Bytes are counted, blanks included: atMostCharacters(64) accepts 64 and rejects 65.
        const double length = static_cast<double>(value.size());
        return length >= check.low && length <= check.high;
    }
    case Check::Kind::NotBlank:
        return !TrimBlanks(value).empty();
    case Check::Kind::Words:
        return std::find(check.words.begin(), check.words.end(), value) != check.words.end();
    default:
        return true;
    }
}

std::string readKeyText(const IniFile& f, const std::string& key, const std::string& defaultText) {
    return f.profile.readString(f.section, key, defaultText);
}

void readRealKey(IniFile& f, const KeyRule& rule, float& setting, const std::string& defaultText) {
    const std::string value = readKeyText(f, rule.key, defaultText);
    // A key with nothing after '=' leaves the setting as it was, not at its default, and that
    // earlier value is then tested.
    if (!value.empty())
        setting = ConvertTextToSingle(value);
    if (!accepts(f.config, rule.check, setting) && rejected(f, rule))
        setting = ConvertTextToSingle(defaultText);
}

void readIntegerKey(IniFile& f, const KeyRule& rule, std::int16_t& setting,
                    std::int32_t defaultValue) {
    readWholeNumberKey<std::int16_t>(f, rule, setting, defaultValue, &ToInteger16);
}

void readLongKey(IniFile& f, const KeyRule& rule, std::int32_t& setting,
                 std::int32_t defaultValue) {
    readWholeNumberKey<std::int32_t>(f, rule, setting, defaultValue, &ToInteger32);
}

void readBooleanKey(IniFile& f, const std::string& key, bool& setting, std::int32_t defaultValue) {
    // There is no range test: a nonzero number is true, so 1 and -1 mean the same.
    setting = f.profile.readInteger(f.section, key, defaultValue) != 0;
}

void readTextKey(IniFile& f, const KeyRule& rule, std::string& setting,
                 const std::string& defaultText) {
    std::string value = readKeyText(f, rule.key, defaultText);
    if (!value.empty())
        setting = std::move(value);
    if (!accepts(f.config, rule.check, setting) && rejected(f, rule))
        setting = defaultText;
}

void endWithIniMessage(IniFile& f, const std::string& message) {
    warnAndEnd(f.failure, message + f.path, kTitle);
}

} // namespace varnex
