#pragma once
// The start-up load's secondary data: the charge and detector tables (each
// created with defaults when missing), the calibration coefficients, and the
// check of the Faraday cup's stage position against the stage motors' travel.

namespace varnex {

struct Startup;

// Any failure of a loader or of the stage check ends the program (after the
// loader's or the check's own message). A run-time failure of these steps
// themselves (a file that cannot be opened or created) is thrown as
// RuntimeFailure for the caller's own failure handling.
void InitSecondaryData(Startup& startup);

} // namespace varnex
