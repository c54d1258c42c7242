#pragma once
// A field of a comma-separated file: quoted when it holds a separator, a
// quote or a line end, each quote inside doubled.

#include <string>
#include <string_view>

namespace varnex::drift {

std::string csvField(std::string_view text);

} // namespace varnex::drift
