#pragma once
// Lines kept in an unnamed temporary file instead of memory, read back in
// order once: the parts of a document that must follow others although they
// are known earlier. The file vanishes with the object.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace varnex::cli {

class TextSpool {
  public:
    // Throws std::system_error when no temporary file can be made.
    TextSpool();
    ~TextSpool();
    TextSpool(const TextSpool&) = delete;
    TextSpool& operator=(const TextSpool&) = delete;

    // A line without line ends.
    void add(std::string_view line);
    // Each line added, in order, once. Throws std::system_error when the
    // file did not keep what was added.
    void replay(const std::function<void(std::string_view)>& each);

  private:
    std::FILE* file_;
};

} // namespace varnex::cli
