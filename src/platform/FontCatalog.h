#pragma once
// The fonts installed for the screen, as the desktop program learns them from
// the system. The core only asks whether a name is among them.

#include <string>
#include <vector>

namespace varnex {

class FontCatalog {
  public:
    virtual ~FontCatalog() = default;
    // Installed screen font names, in the order the system lists them.
    virtual std::vector<std::string> installedScreenFonts() const = 0;
};

// Whether name is an installed screen font: an exact, case-sensitive match
// with one entry of the list. Without a catalog every non-empty name counts
// as installed.
bool isInstalledScreenFont(const FontCatalog* catalog, const std::string& name);

} // namespace varnex
