#pragma once
// The same measurement found more than once: a lab keeps backup copies of
// run databases inside the archive the search walks, and each copy reports
// its rows again. The report lists every row found; the drift analysis
// counts a measurement once, or the copies would narrow the limits and
// multiply the points beyond them.

#include "drift/DriftRow.h"

#include <cstddef>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace varnex::drift {

struct DuplicateRows {
    std::size_t count = 0;          // rows left out
    std::vector<std::string> files; // that held them, in the order first met, once each
};

// Tells, row by row, which rows hold a stored measurement an earlier row
// held (values compared as stored, bit for bit), and keeps their count and
// files.
class DuplicateFilter {
  public:
    // True when an earlier row given here held the measurement: the row
    // is left out, counted with its file.
    bool repeated(const StoredMeasurement& measurement, const std::string& file);
    DuplicateRows take() && { return std::move(duplicates_); }

  private:
    // Hashes and compares measurements as stored, numbers by their bits, so
    // that a NaN matches its copy; a row repeated does not allocate.
    struct BitHash {
        std::size_t operator()(const StoredMeasurement& m) const;
    };
    struct SameBits {
        bool operator()(const StoredMeasurement& a, const StoredMeasurement& b) const;
    };
    std::unordered_set<StoredMeasurement, BitHash, SameBits> seen_;
    // The files already in duplicates_.files: an archive of thousands of
    // copies would otherwise be searched through for every repeated row.
    std::unordered_set<std::string> filesNoted_;
    DuplicateRows duplicates_;
};

// Leaves out every row whose stored measurement an earlier row holds
// (DuplicateFilter), keeping the rows' order.
DuplicateRows leaveOutDuplicates(std::vector<DriftRow>& rows);

} // namespace varnex::drift
