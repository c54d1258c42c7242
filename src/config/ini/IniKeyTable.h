#pragma once
// The keys of one INI section as a table of rows, read in row order. A row
// names the key, the setting it fills (its member type gives the kind: float
// real, std::int16_t integer, std::int32_t long integer, bool Boolean,
// std::string text), the default, the test with its message and outcome, and
// the condition under which the key is read at all. A row may instead name a
// step that runs at that place (a cross-test, a list, a derived value).

#include "config/Configuration.h"
#include "config/ini/IniKeyRead.h"
#include "failure/FailureReporter.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

namespace varnex {

using TextDefault = std::string (*)(const Configuration&);
using Step = void (*)(IniFile&);

// A default: an integer (integer, long and Boolean keys; -1 is True), a text
// (real and text keys) or a text that depends on settings read earlier.
using KeyDefault = std::variant<std::int32_t, const char*, TextDefault>;

template <class Section>
using KeyTarget = std::variant<float Section::*, std::int16_t Section::*, std::int32_t Section::*,
                               bool Section::*, std::string Section::*, Step>;

template <class Section> struct KeyRow {
    const char* key;
    KeyTarget<Section> target;
    KeyDefault defaultValue = std::int32_t{0};
    Check check = {};
    const char* message = nullptr;
    OnFailure onFailure = OnFailure::Default;
    Condition readWhen = nullptr;
};

std::string defaultText(const Configuration& c, const KeyDefault& value);
std::int32_t defaultInteger(const KeyDefault& value);

template <class Section> void readKey(IniFile& f, Section& section, const KeyRow<Section>& row) {
    if (row.readWhen && !row.readWhen(f.config))
        return;
    const KeyRule rule{row.key, row.check, row.message, row.onFailure};
    std::visit(
        [&](auto target) {
            using Target = decltype(target);
            if constexpr (std::is_same_v<Target, Step>) {
                target(f);
            } else if constexpr (std::is_same_v<Target, float Section::*>) {
                readRealKey(f, rule, section.*target, defaultText(f.config, row.defaultValue));
            } else if constexpr (std::is_same_v<Target, std::int16_t Section::*>) {
                readIntegerKey(f, rule, section.*target, defaultInteger(row.defaultValue));
            } else if constexpr (std::is_same_v<Target, std::int32_t Section::*>) {
                readLongKey(f, rule, section.*target, defaultInteger(row.defaultValue));
            } else if constexpr (std::is_same_v<Target, bool Section::*>) {
                readBooleanKey(f, row.key, section.*target, defaultInteger(row.defaultValue));
            } else {
                readTextKey(f, rule, section.*target, defaultText(f.config, row.defaultValue));
            }
        },
        row.target);
}

// Reads the rows of one section in order; stops when a routine called by a
// step (writing the log, for one) reports failure through ErrorFlag.
template <class Section>
void readSection(IniFile& f, const char* name, Section& section,
                 std::span<const KeyRow<Section>> rows) {
    f.section = name;
    for (const KeyRow<Section>& row : rows) {
        readKey(f, section, row);
        if (f.failure.ErrorFlag)
            return;
    }
}

// Conditions on settings read earlier, for readWhen and Check::onlyWhen.
template <std::int16_t N> bool interfaceTypeIs(const Configuration& c) {
    return c.settings.hardware.InterfaceType == N;
}
template <auto SectionMember, auto FlagMember> bool isTrue(const Configuration& c) {
    return (c.settings.*SectionMember).*FlagMember;
}

} // namespace varnex
