/*
 * Cuts a separated text into fields and stores them in a caller's span, as reals or as texts. Both
 * public functions go through splitList, which checks the input, walks the text once and leaves
 * only the conversion of a field to the store function it is given. Nothing is returned, so a
 * caller learns of a failure through the reporter.
 */
#include "config/ini/IniListSplit.h"

#include "config/files/FileLocations.h"
#include "failure/FailureReporter.h"
#include "misc/Numbers.h"

namespace varnex {

namespace {

// Walks text and hands each field with its 0-based element index to store.
template <class Element, class Store>
void splitList(FailureReporter& failure, const FileLocations& files, const char* routine,
               std::string_view text, std::int16_t count, std::span<Element> elements,
               Store store) {
    runRoutine(failure, routine, [&] {
        if (text.empty()) {
            warnAndFail(failure, "Empty string", routine);
            return;
        }
        if (count < 1) {
            warnAndFail(failure, "Array count is less than one", routine);
            return;
        }
        const char comma = files.CommaChar.empty() ? ',' : files.CommaChar.front();
        // The count comes from the caller and may exceed the span, so the index is tested before
        // each access. Fields stored before the throw stay stored.
        auto element = [&](std::size_t index) -> Element& {
            if (index >= elements.size())
                throw RuntimeFailure("Subscript out of range");
            return elements[index];
        };
        std::size_t index = 0;
        std::size_t fieldStart = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != comma)
                continue;
            store(element(index), text.substr(fieldStart, i - fieldStart));
            fieldStart = i + 1;
            // With "1,2,3" and count 2, the second comma raises index to 2 and ends the walk, so
            // "3" is not stored.
            if (++index >= static_cast<std::size_t>(count))
                return;
        }
        // Reached only with fewer than count separators: "1,2" with count 5 stores "2" here as
        // element 1.
        store(element(index), text.substr(fieldStart));
    });
}

} // namespace

void InitParseStringToReal(FailureReporter& failure, const FileLocations& files,
                           std::string_view text, std::int16_t count, std::span<float> values) {
    splitList(failure, files, "InitParseStringToReal", text, count, values,
              [](float& value, std::string_view field) { value = ConvertTextToSingle(field); });
}

void InitParseStringToString(FailureReporter& failure, const FileLocations& files,
                             std::string_view text, std::int16_t count,
                             std::span<std::string> items) {
    splitList(failure, files, "InitParseStringToString", text, count, items,
              [](std::string& item, std::string_view field) { item = std::string(field); });
}

} // namespace varnex
