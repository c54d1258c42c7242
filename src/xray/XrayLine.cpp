/*
 * Looks up one x-ray line in a binary file of fixed-length records and turns its energy into keV
 * and a wavelength. The element's row in the configuration tables selects the record, and the
 * line's position in XraySymbols selects one of the energies at its start. Everything runs inside
 * runRoutine: lookups that fail raise ErrorFlag, while file trouble is thrown as RuntimeFailure.
 * Results reach the caller only after the last step has succeeded.
 */
#include "xray/XrayLine.h"

#include "config/Configuration.h"
#include "failure/FailureReporter.h"
#include "misc/Lookup.h"
#include "misc/Numbers.h"
#include "platform/Files.h"

#include <array>
#include <bit>
#include <cstdint>
#include <fstream>

namespace varnex {

namespace {

using LineEnergies = std::array<float, kXraySymbolCount>; // eV, in the order of XraySymbols

// Puts the number together byte by byte, lowest first, so the result does not depend on the byte
// order of the machine.
float littleEndianSingle(const unsigned char* bytes) {
    const std::uint32_t bits = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                               std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24;
    return std::bit_cast<float>(bits);
}

// The six energies at the start of record number `record` (from 1). A record
// beyond the end of the file reads as zeros, that is as no data.
LineEnergies readLineEnergies(const std::string& path, int record) {
    std::ifstream file(resolveCaseInsensitive(path), std::ios::binary);
    if (!file)
        throw RuntimeFailure("File not found: " + path);
    std::array<unsigned char, sizeof(float) * kXraySymbolCount> bytes{};
    file.seekg(static_cast<std::streamoff>(record - 1) * kXlineRecordLength);
    if (file)
        file.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    // A read that meets the end of the file sets eofbit and failbit but not badbit, so a short
    // file passes here and is settled by gcount below.
    if (file.bad())
        throw RuntimeFailure("Unable to read " + path);
    LineEnergies energies{};
    if (static_cast<std::size_t>(file.gcount()) == bytes.size())
        for (std::size_t k = 0; k < energies.size(); ++k)
            energies[k] = littleEndianSingle(&bytes[k * sizeof(float)]);
    return energies;
}

} // namespace

void XrayGetKevLambda(FailureReporter& failure, const Configuration& config,
                      const std::string& element, std::string& xray, float& keV, float& lambda) {
    runRoutine(failure, "XrayGetKevLambda", [&] {
        const Tables& tables = config.tables;
        const std::int16_t row = IPOS1(failure, kElementRows, element, tables.elements.Symbol);
        if (failure.ErrorFlag)
            return;
        if (row == 0) {
            warnAndFail(failure, "Invalid element symbol", "XrayGetKevLambda");
            return;
        }
        if (TrimBlanks(xray).empty())
            xray = tables.elements.DefaultXray[row - 1];
        const std::int16_t line = IPOS1(failure, kXraySymbolCount, xray, tables.XraySymbols);
        if (failure.ErrorFlag)
            return;
        if (line == 0) {
            warnAndFail(failure, "Invalid xray symbol", "XrayGetKevLambda");
            return;
        }

        // Element row e is record e + 2: the first two records are not element data.
        const std::string& path = config.files.XLineFile;
        // Silicon, row 14, is record 16 and starts at byte 15 x 188 = 2820.
        const float energy = readLineEnergies(path, row + 2)[line - 1];
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // energies.
        if (!(energy > 0.0f)) {
            warnAndFail(failure, "No x-ray data found in " + path + " for " + element + " " + xray,
                        "XrayGetKevLambda");
            return;
        }
        // An energy of 1740 eV gives 1.74 keV and 12398.54 / 1740 = 7.1256 angstrom. Both are
        // computed before either is stored, so an exception from the second leaves the caller's
        // values alone.
        const float lineKeV = ToSingle(static_cast<double>(energy) / 1000.0);
        const float lineLambda = ToSingle(static_cast<double>(kPlanckTimesLight) / energy);
        keV = lineKeV;
        lambda = lineLambda;
    });
}

} // namespace varnex
