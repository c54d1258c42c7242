#pragma once
// Check marks of the main window's Output menu. Set at start-up and by the
// menu commands; the desktop program shows them.

namespace varnex {

struct MenuTicks {
    bool DebugMode = false;      // "&Debug Mode"
    bool ExtendedFormat = false; // "&Extended Format"
    bool SaveToDiskLog = false;  // "&Save To Disk Log"
};

} // namespace varnex
