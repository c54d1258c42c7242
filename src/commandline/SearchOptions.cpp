/*
 * Carries the parsed command-line options into a search session and words the usage errors. The
 * controls are set first, then the session's reader count and link handling, and only then are the
 * conditions resolved from what the controls hold. A refusal becomes a usage error only when an
 * option led to it; otherwise the result is empty and the Search button reports it. The choice of
 * index is separate and touches no session.
 */
#include "commandline/SearchOptions.h"

#include "commandline/CliOptions.h"
#include "commandline/InstallationChoices.h"
#include "config/Configuration.h"
#include "misc/Lookup.h"
#include "platform/EscapedText.h"
#include "platform/RuntimeFailure.h"
#include "search/ResolveCriteria.h"
#include "search/SearchSession.h"
#include "search/VarnexSave.h"

namespace varnex::cli {

namespace {

// Returns the problem of a directory that vanished since it was checked, or empty.
std::string setControls(SearchControls& c, const CliOptions& options) {
    // Each entry raises its control's events, so the order of these blocks matters: a later option
    // is entered after the events of the earlier ones have run. An option that was not given
    // leaves its control alone.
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
            // A failure here ends the function at once, so the two check boxes below keep their
            // state.
            c.Dir1.setPath(*options.directory);
        } catch (const RuntimeFailure&) {
            return "option '--dir': no such directory: " + escapedName(*options.directory);
        }
    }
    // These two options work in one direction only: one can switch recursion on, the other can
    // switch the correction off. Leaving them out keeps the start-up state.
    if (options.recurse)
        c.CheckRecurse.setChecked(true);
    if (options.noDeadtime)
        c.CheckUseDeadtimeCorrection.setChecked(false);
    return {};
}

std::string refused(const std::string& option, const std::string& accepts,
                    const std::string& value) {
    // For example: option '--xray' takes ka, kb or la, not 'zz'.
    return "option '" + option + "' takes " + accepts + ", not '" + value + "'";
}

// The usage error of a refused condition that an option set; empty for one
// the options left as start-up set it, which the Search button refuses.
std::string usageError(const Configuration& config, const ResolvedCriteria& resolved,
                       const CliOptions& options) {
    // The caller must have checked that there is a refusal, since it is read here without a test.
    const CriteriaRefusal& r = *resolved.refusal;
    if (!r.failure.empty()) // the option values are checked for range when parsed
        return {};
    switch (r.field) {
    case CriteriaField::Element:
        if (!options.element)
            return {};
        return refused("--element",
                       "an element symbol of ELEMENTS.DAT (" + r.choices.front() + " to " +
                           r.choices.back() + ")",
                       r.value);
    case CriteriaField::XrayLine:
        return options.xray ? refused("--xray", choiceList(r.choices), r.value) : std::string();
    case CriteriaField::Spectrometer:
        return options.spectrometer
                   ? refused("--spectrometer",
                             "a label of " + choiceList(r.choices) + " (see --list)", r.value)
                   : std::string();
    case CriteriaField::Crystal: {
        // Scaler numbers count from 1 and the label array from 0, so scaler 3 is found at index 2.
        // The element row below is shifted in the same way.
        const std::string label = TrimBlanks(
            config.tables.scalers.ScalerLabel[static_cast<std::size_t>(resolved.scaler - 1)]);
        if (options.crystal)
            return refused("--crystal",
                           "a crystal of spectrometer " + label + ": " + choiceList(r.choices),
                           r.value);
        // No crystal was given, so the refused one is the element's default. It is blamed on the
        // chosen spectrometer, as in "spectrometer 2 does not carry TAP, the default crystal of
        // Si: add --crystal with PET or LIF". If the spectrometer was not chosen either, there is
        // no option to blame.
        if (!options.spectrometer)
            return {};
        const std::string& defaultCrystal =
            config.tables.elements
                .DefaultCrystal[static_cast<std::size_t>(resolved.elementRow - 1)];
        return "spectrometer " + label + " does not carry " + TrimBlanks(defaultCrystal) +
               ", the default crystal of " + resolved.criteria.ElementSymbol +
               ": add --crystal with " + choiceList(r.choices);
    }
    case CriteriaField::Kilovolts:
    case CriteriaField::Standard:
        break;
    }
    return {};
}

} // namespace

std::string applySearchOptions(const Configuration& config, SearchSession& session,
                               const CliOptions& options) {
    SearchControls& c = session.controls;
    if (std::string problem = setControls(c, options); !problem.empty())
        return problem;
    // These two do not take part in resolving the conditions, and they stay set in the session
    // even when a usage error is returned below.
    if (options.jobs)
        session.readers.jobs = *options.jobs;
    if (options.noFollow)
        session.links = SymbolicLinks::LeaveOut;
    const ResolvedCriteria resolved = resolveCriteria(config, typedCriteria(c));
    return resolved.refusal ? usageError(config, resolved, options) : std::string();
}

} // namespace varnex::cli

namespace varnex::cli {

index::IndexChoice indexChoice(const CliOptions& options) {
    // --no-index wins even when --index names a file. The default location is asked for only when
    // neither option is given.
    if (options.noIndex)
        return {};
    return {true, options.indexFile ? *options.indexFile : index::defaultIndexFile()};
}

} // namespace varnex::cli
