#pragma once
// The search controls' contents and their copy into the search conditions.
// Each routine clears ErrorFlag on entry and sets it on failure.

namespace varnex {

struct Program;

// Binds the click and change events of the element and motor boxes to
// VarnexChangeElement and VarnexChangeMotor. VarnexLoad does it first.
void ConnectSearchControls(Program& p);

// Fills the search controls from the loaded tables and sets their defaults.
// The last step of the start-up sequence.
void VarnexLoad(Program& p);

// Proposes the chosen element's default x-ray line.
void VarnexChangeElement(Program& p);

// Adjusts element, line and crystal to the chosen spectrometer.
void VarnexChangeMotor(Program& p);

// Validates the controls and copies them into Program::searchCriteria and
// Program::UseDeadtimeCorrection. An empty element box returns at once,
// without a message and with ErrorFlag clear.
void VarnexSave(Program& p);

} // namespace varnex
