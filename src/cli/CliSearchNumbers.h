#pragma once
// Numbers in the machine-readable outputs: the shortest text that reads back
// to the same value ("17439.8" for that single-precision count, "2.8e-06").

#include <string>

namespace varnex::cli {

// A stored value that single precision holds exactly is written as that
// single-precision number (a SINGLE field's 15.1 as "15.1"), any other as a double.
std::string storedNumberText(double value);

} // namespace varnex::cli
