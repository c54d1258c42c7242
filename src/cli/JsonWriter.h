#pragma once
// A small streaming JSON writer: objects, arrays, texts, numbers, Booleans
// and null, written compactly with one line per array element at the top
// levels. Texts are escaped (quotes, backslashes, control characters); other
// characters pass as UTF-8, and bytes that are not valid UTF-8 become U+FFFD
// so that the document always parses.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace varnex::cli {

class JsonWriter {
  public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The name of the next member of the current object.
    void key(std::string_view name);

    void text(std::string_view value);
    void boolean(bool value);
    void null();
    // A number: the shortest text that reads back to the same value; a value
    // that is not finite becomes null.
    void number(double value);
    void number(float value);
    void number(long long value);
    // A value already written as JSON text (a number, or a compact object).
    void rawValue(std::string_view json);
    template <class T> void optionalNumber(const std::optional<T>& value) {
        if (value)
            number(*value);
        else
            null();
    }

  private:
    void beforeValue();
    void raw(std::string_view token);

    struct Level {
        bool isObject;
        bool empty = true;
    };
    std::ostream& out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

// value as a JSON string literal, quotes included.
std::string jsonQuoted(std::string_view value);

} // namespace varnex::cli
