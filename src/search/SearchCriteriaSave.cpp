// Copying the search controls into the search conditions when Search is pressed.

#include "search/SearchCriteriaRoutines.h"

#include "misc/Lookup.h"
#include "misc/Numbers.h"
#include "state/Failure.h"
#include "xray/SpectrometerPosition.h"

namespace varnex {

namespace {

// Names the routine both to runRoutine and in each warning.
constexpr const char* kRoutine = "VarnexSave";

// Lines 1 to 3 (the alpha and beta lines of the K shell, the alpha line of
// the L shell) may become an element's default line.
constexpr int kLastDefaultLine = 3;

} // namespace

// Checks element, line, spectrometer and crystal in that order and stores each one as soon as it
// passes. A failure therefore leaves the earlier conditions already replaced and the later ones
// not yet set.
void VarnexSave(Program& p) {
    runRoutine(p, kRoutine, [&] {
        const SearchControls& c = p.controls;
        SearchCriteria& criteria = p.searchCriteria;
        ElementTable& elements = p.tables.elements;
        const ScalerTable& scalers = p.tables.scalers;

        // Cleared before the first check, so an empty box or an invalid symbol leaves no element
        // from an earlier search.
        criteria.ElementSymbol.clear();
        const std::string& element = c.ComboElement.text();
        if (element.empty())
            return;
        const int row = IPOS1(p, kElementRows, element, elements.Symbol);
        // A failed lookup is told apart from a symbol that was not found: only the latter gets the
        // message below.
        if (p.ErrorFlag)
            return;
        if (row == 0)
            return warnAndFail(p, "Element " + element + " is an invalid element symbol", kRoutine);
        criteria.ElementSymbol = element;

        const std::string& xray = c.ComboXRay.text();
        const int line = IPOS1(p, kXraySymbolCount, xray, p.tables.XraySymbols);
        if (p.ErrorFlag)
            return;
        if (line == 0)
            return warnAndFail(p, "Xray " + xray + " is an invalid xray symbol", kRoutine);
        criteria.XrayLine = xray;
        if (line <= kLastDefaultLine)
            elements.DefaultXray[row - 1] = criteria.XrayLine;

        // Stays 0 for a fixed spectrometer, which has no motor number of its own here.
        criteria.MotorNumber = 0;
        const std::string& motor = c.ComboMotor.text();
        const int fixed = p.settings.hardware.NumberOfFixedSpecs;
        const int scaler =
            IPOS1(p, fixed + p.settings.hardware.NumberOfTunableSpecs, motor, scalers.ScalerLabel);
        if (p.ErrorFlag)
            return;
        if (scaler == 0)
            return warnAndFail(
                p, "Invalid spectrometer motor number or fixed element symbol, try again",
                kRoutine);
        // With two fixed spectrometers, scaler 2 keeps motor number 0 and scaler 3 takes the
        // number from its label.
        if (scaler > fixed) // a tunable spectrometer's label begins with its motor number
            criteria.MotorNumber = ToInteger16(ConvertTextToDouble(motor));

        criteria.SpectrometerCrystal.clear();
        // The crystal is looked up among those of the chosen spectrometer, so the scaler must be
        // known to be valid first.
        const int crystal =
            MiscGetCrystalIndex(p, static_cast<std::int16_t>(scaler), c.ComboCrystal.text());
        if (p.ErrorFlag)
            return;
        if (crystal == 0)
            return warnAndFail(p,
                               "Crystal name is not valid for this spectrometer, try a different "
                               "motor number or crystal name",
                               kRoutine);
        // Takes the table's spelling rather than the text of the box. Both numbers are 1-based:
        // scaler 3 with crystal 2 reads CrystalNames[2][1].
        criteria.SpectrometerCrystal = scalers.CrystalNames[static_cast<std::size_t>(scaler - 1)]
                                                           [static_cast<std::size_t>(crystal - 1)];

        // Reached only after all four choices have passed, so a refused search keeps the previous
        // voltage, standard and deadtime setting.
        criteria.KeV = ConvertTextToSingle(c.TextKeV.text());
        criteria.SampleType = 1;
        criteria.StandardNumber = ToInteger16(ConvertTextToDouble(c.TextStandard.text()));
        p.UseDeadtimeCorrection = c.CheckUseDeadtimeCorrection.checked();
    });
}

} // namespace varnex
