#include "commandline/SearchOptions.h"

#include "commandline/CliOptions.h"
#include "commandline/InstallationChoices.h"
#include "config/Configuration.h"
#include "config/tables/InstrumentLookups.h"
#include "misc/Lookup.h"
#include "platform/EscapedText.h"
#include "platform/RuntimeFailure.h"
#include "search/SearchSession.h"

namespace varnex::cli {

namespace {

// Returns the problem of a directory that vanished since it was checked, or empty.
std::string setControls(SearchControls& c, const CliOptions& options) {
    if (options.element)
        c.ComboElement.setText(*options.element);
    if (options.spectrometer)
        c.ComboMotor.setText(*options.spectrometer);
    if (options.xray)
        c.ComboXRay.setText(*options.xray);
    if (options.crystal)
        c.ComboCrystal.setText(*options.crystal);
    if (options.kev)
        c.TextKeV.setText(*options.kev);
    if (options.standard)
        c.TextStandard.setText(*options.standard);
    if (options.directory) {
        try {
            c.Dir1.setPath(*options.directory);
        } catch (const RuntimeFailure&) {
            return "option '--dir': no such directory: " + escapedName(*options.directory);
        }
    }
    if (options.recurse)
        c.CheckRecurse.setChecked(true);
    if (options.noDeadtime)
        c.CheckUseDeadtimeCorrection.setChecked(false);
    return {};
}

std::string refused(const std::string& option, const std::string& accepts,
                    const std::string& value) {
    return "option '" + option + "' takes " + accepts + ", not '" + value + "'";
}

// The boxes an option set, checked in the order the Search button checks them.
std::string checkControls(FailureReporter& failure, const Configuration& config,
                          const SearchControls& c, const CliOptions& options) {
    const Tables& tables = config.tables;
    if (options.element &&
        IPOS1(failure, kElementRows, c.ComboElement.text(), tables.elements.Symbol) == 0)
        return refused("--element",
                       "an element symbol of ELEMENTS.DAT (" + tables.elements.Symbol.front() +
                           " to " + tables.elements.Symbol.back() + ")",
                       c.ComboElement.text());
    const std::vector<std::string> lines(tables.XraySymbols.begin(), tables.XraySymbols.end());
    if (options.xray && IPOS1(failure, kXraySymbolCount, c.ComboXRay.text(), lines) == 0)
        return refused("--xray", choiceList(lines), c.ComboXRay.text());

    if (!options.spectrometer && !options.crystal)
        return {};
    const std::vector<std::string> labels = spectrometerLabels(config);
    const int scaler = IPOS1(failure, static_cast<int>(labels.size()), c.ComboMotor.text(),
                             tables.scalers.ScalerLabel);
    if (scaler == 0)
        return options.spectrometer
                   ? refused("--spectrometer", "a label of " + choiceList(labels) + " (see --list)",
                             c.ComboMotor.text())
                   : std::string();
    if (MiscGetCrystalIndex(failure, config, static_cast<std::int16_t>(scaler),
                            c.ComboCrystal.text()) > 0)
        return {};
    const std::string carried = choiceList(spectrometerCrystals(config, scaler));
    const std::string label = labels[static_cast<std::size_t>(scaler - 1)];
    if (options.crystal)
        return refused("--crystal", "a crystal of spectrometer " + label + ": " + carried,
                       c.ComboCrystal.text());
    const int element = IPOS1(failure, kElementRows, c.ComboElement.text(), tables.elements.Symbol);
    const std::string wanted =
        element > 0
            ? TrimBlanks(tables.elements.DefaultCrystal[static_cast<std::size_t>(element - 1)]) +
                  ", the default crystal of " + c.ComboElement.text()
            : "the element's default crystal";
    return "spectrometer " + label + " does not carry " + wanted + ": add --crystal with " +
           carried;
}

} // namespace

std::string applySearchOptions(FailureReporter& failure, const Configuration& config,
                               SearchSession& session, const CliOptions& options) {
    if (std::string problem = setControls(session.controls, options); !problem.empty())
        return problem;
    if (options.jobs)
        session.readers.jobs = *options.jobs;
    return checkControls(failure, config, session.controls, options);
}

} // namespace varnex::cli
