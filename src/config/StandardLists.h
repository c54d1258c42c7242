#pragma once
// The suite's list of standards and its standard index. Start-up clears them;
// nothing in this program fills them.

#include <array>
#include <cstdint>
#include <string>

namespace varnex {

struct StandardListEntry {
    std::string Name;
    std::string Description;
    std::int16_t Number = 0;
};

struct StandardIndexEntry {
    std::int16_t Number = 0;
    std::string Name;
    std::string Description;
};

struct StandardLists {
    std::int16_t StandardCount = 0;
    std::array<StandardListEntry, 48> Standards;
    std::int16_t IndexCount = 0;
    std::array<StandardIndexEntry, 1000> Index;
};

} // namespace varnex
