#pragma once
// The search controls' contents and the events that keep them consistent
// while the user picks an element or a spectrometer. Each routine clears
// ErrorFlag on entry and sets it on failure.

namespace varnex {

struct Configuration;
struct FailureReporter;
struct SearchSession;

// Binds the click and change events of the element and motor boxes to
// VarnexChangeElement and VarnexChangeMotor. VarnexLoad does it first. The
// three objects must outlive the controls' events.
void ConnectSearchControls(FailureReporter& failure, const Configuration& config,
                           SearchSession& session);

// Fills the search controls from the loaded tables and sets their defaults.
// The last step of the start-up sequence.
void VarnexLoad(FailureReporter& failure, const Configuration& config, SearchSession& session);

// Proposes the chosen element's default x-ray line.
void VarnexChangeElement(FailureReporter& failure, const Configuration& config,
                         SearchSession& session);

// Adjusts element, line and crystal to the chosen spectrometer.
void VarnexChangeMotor(FailureReporter& failure, const Configuration& config,
                       SearchSession& session);

} // namespace varnex
