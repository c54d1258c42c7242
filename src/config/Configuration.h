#pragma once
// The suite's configuration as start-up builds it: where the files are, the
// settings of the main INI file and the instrument tables. Start-up writes
// it; everything after start-up reads it through a const reference.

#include "config/files/FileLocations.h"
#include "config/ini/Settings.h"
#include "config/tables/Tables.h"

namespace varnex {

struct Configuration {
    FileLocations files; // paths and separators fixed by InitFiles
    Settings settings;   // the main INI file
    Tables tables;       // the instrument data files
};

} // namespace varnex
