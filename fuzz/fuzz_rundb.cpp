// The run-database reader fed any bytes as a file: the table list, the
// recognition and the search query, through MdbFile and RunDatabase as the
// search uses them. A RuntimeFailure is an answer (the file is refused); a
// crash, a sanitizer report or a hang are faults.

#include "FuzzInstallation.h"

#include "platform/RuntimeFailure.h"
#include "rundb/MdbFile.h"
#include "rundb/RunDatabase.h"

namespace varnex::fuzz {

namespace {

// The demo's default search: silicon ka on spectrometer 1's TAP at 15 kV, standard 14.
SearchCriteria defaultCriteria() {
    SearchCriteria criteria;
    criteria.ElementSymbol = "Si";
    criteria.XrayLine = "ka";
    criteria.SpectrometerCrystal = "TAP";
    criteria.MotorNumber = 1;
    criteria.SampleType = 1;
    criteria.StandardNumber = 14;
    criteria.KeV = 15.0f;
    return criteria;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const SearchCriteria criteria = defaultCriteria();
    const std::string path = writeInput("input.mdb", data, size);
    try {
        MdbFile file(path, MdbOpenMode::Shared);
        file.tableNames();
    } catch (const RuntimeFailure&) {
    }
    try {
        RunDatabase database(path);
        database.isRunDatabase();
        database.query(criteria);
    } catch (const RuntimeFailure&) {
    }
    return 0;
}

} // namespace varnex::fuzz
