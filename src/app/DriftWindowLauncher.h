#pragma once
// Opens the Drift window over the last search's rows from the main window's
// "&Drift" button and menu item; a click on a point selects its report line
// in the log.

namespace varnex::app {

class CoreBridge;
class FormMain;

void installDriftWindow(FormMain& window, CoreBridge& core);

} // namespace varnex::app
