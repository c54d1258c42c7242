#pragma once
// Descriptors 0 to 2 held open from the first line of main. A program started
// with one of them closed would otherwise hand that number to the next file it
// opens: output meant for the terminal would land in a temporary file, a
// reader's socket or a database.

namespace varnex {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed: standard
// input and error for what they are, standard output for reading only, so that
// writing the output to a closed descriptor fails as a write error instead of
// vanishing. Call before anything else opens a file.
void holdStandardDescriptors();

} // namespace varnex
