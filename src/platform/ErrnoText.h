#pragma once
// A system call's failure in the system's own words ("No space left on
// device"), as the programs' messages give the reason.

#include <string>

namespace varnex {

std::string errnoText(int error);

} // namespace varnex
