// Copying the search controls into the search conditions when Search is pressed.

#include "search/VarnexSave.h"

#include "config/Configuration.h"
#include "config/tables/InstrumentLookups.h"
#include "failure/FailureReporter.h"
#include "misc/Lookup.h"
#include "misc/Numbers.h"
#include "search/SearchSession.h"

namespace varnex {

namespace {

constexpr const char* kRoutine = "VarnexSave";

// Lines 1 to 3 (the alpha and beta lines of the K shell, the alpha line of
// the L shell) may become an element's default line.
constexpr int kLastDefaultLine = 3;

} // namespace

void VarnexSave(FailureReporter& failure, const Configuration& config, SearchSession& session) {
    runRoutine(failure, kRoutine, [&] {
        const SearchControls& c = session.controls;
        SearchCriteria& criteria = session.criteria;
        const ElementTable& elements = config.tables.elements;
        const ScalerTable& scalers = config.tables.scalers;

        criteria.ElementSymbol.clear();
        const std::string& element = c.ComboElement.text();
        if (element.empty())
            return;
        const int row = IPOS1(failure, kElementRows, element, elements.Symbol);
        if (failure.ErrorFlag)
            return;
        if (row == 0)
            return warnAndFail(failure, "Element " + element + " is an invalid element symbol",
                               kRoutine);
        criteria.ElementSymbol = element;

        const std::string& xray = c.ComboXRay.text();
        const int line = IPOS1(failure, kXraySymbolCount, xray, config.tables.XraySymbols);
        if (failure.ErrorFlag)
            return;
        if (line == 0)
            return warnAndFail(failure, "Xray " + xray + " is an invalid xray symbol", kRoutine);
        criteria.XrayLine = xray;
        if (line <= kLastDefaultLine)
            session.DefaultXray[static_cast<std::size_t>(row - 1)] = criteria.XrayLine;

        criteria.MotorNumber = 0;
        const std::string& motor = c.ComboMotor.text();
        const int fixed = config.settings.hardware.NumberOfFixedSpecs;
        const int scaler =
            IPOS1(failure, config.settings.hardware.scalerCount(), motor, scalers.ScalerLabel);
        if (failure.ErrorFlag)
            return;
        if (scaler == 0)
            return warnAndFail(
                failure, "Invalid spectrometer motor number or fixed element symbol, try again",
                kRoutine);
        if (scaler > fixed) // a tunable spectrometer's label begins with its motor number
            criteria.MotorNumber = ToInteger16(ConvertTextToDouble(motor));

        criteria.SpectrometerCrystal.clear();
        const int crystal = MiscGetCrystalIndex(failure, config, static_cast<std::int16_t>(scaler),
                                                c.ComboCrystal.text());
        if (failure.ErrorFlag)
            return;
        if (crystal == 0)
            return warnAndFail(failure,
                               "Crystal name is not valid for this spectrometer, try a different "
                               "motor number or crystal name",
                               kRoutine);
        criteria.SpectrometerCrystal = scalers.CrystalNames[static_cast<std::size_t>(scaler - 1)]
                                                           [static_cast<std::size_t>(crystal - 1)];

        criteria.KeV = ConvertTextToSingle(c.TextKeV.text());
        criteria.SampleType = 1;
        criteria.StandardNumber = ToInteger16(ConvertTextToDouble(c.TextStandard.text()));
        session.UseDeadtimeCorrection = c.CheckUseDeadtimeCorrection.checked();
    });
}

} // namespace varnex
