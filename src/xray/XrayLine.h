#pragma once
// X-ray line energies and wavelengths from "XLINE.DAT".

#include <string>

namespace varnex {

struct Configuration;
struct FailureReporter;

inline constexpr int kXlineRecordLength = 188;        // bytes per record
inline constexpr float kPlanckTimesLight = 12398.54f; // hc in eV angstrom

// The energy (keV) and wavelength (angstrom) of line xray of element. A blank
// xray is replaced, in the caller's variable, by the element's default line.
// On failure ErrorFlag is set and keV and lambda are left unchanged.
void XrayGetKevLambda(FailureReporter& failure, const Configuration& config,
                      const std::string& element, std::string& xray, float& keV, float& lambda);

} // namespace varnex
