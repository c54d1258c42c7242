#pragma once
// The motor table.

namespace varnex {

struct Startup;

// Loads the 19 table lines of "MOTORS.DAT" (one value per motor, then the
// line's caption) from the open data file into the motor table, validates
// them and, in debug mode, writes a summary line per table line. The number
// of motors is NumberOfTunableSpecs + NumberOfStageMotors; the W stage motor
// is exempt from the checks of lines 7, 18 and 19. Failure through ErrorFlag.
void InitMotors(Startup& startup);

} // namespace varnex
