/*
 * Decides whether a font name counts as installed, refusing an empty name before a missing catalog
 * lets others pass.
 */
#include "platform/FontCatalog.h"

#include <algorithm>

namespace varnex {

bool isInstalledScreenFont(const FontCatalog* catalog, const std::string& name) {
    if (name.empty())
        return false;
    if (!catalog)
        return true;
    const std::vector<std::string> fonts = catalog->installedScreenFonts();
    return std::find(fonts.begin(), fonts.end(), name) != fonts.end();
}

} // namespace varnex
