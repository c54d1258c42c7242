#pragma once
// Shows each survey's series in a Survey window over the main window (the
// window of the survey before goes). Activating a series sets the search
// boxes to it and opens its Drift window.

#include "app/DriftWindowLauncher.h"

namespace varnex::app {

class CoreBridge;
class FormMain;

void installSurveyWindow(FormMain& window, CoreBridge& core, const DriftWindowOpener& openDrift);

} // namespace varnex::app
