// Filling the search controls and keeping them consistent while the user
// picks an element or a spectrometer.

#include "search/SearchControlEvents.h"

#include "config/Configuration.h"
#include "failure/FailureReporter.h"
#include "misc/Lookup.h"
#include "misc/Numbers.h"
#include "search/SearchSession.h"

namespace varnex {

namespace {

// Row (1-based) of the element whose symbol the element box shows, or 0.
int elementRow(FailureReporter& failure, const Configuration& config,
               const SearchSession& session) {
    // The row is 1-based, so callers must test for 0 and subtract one before indexing a table with
    // it.
    return IPOS1(failure, kElementRows, session.controls.ComboElement.text(),
                 config.tables.elements.Symbol);
}

} // namespace

// The handlers hold references to all three arguments and look the controls up again on each call,
// so nothing is copied at binding time. Binding again simply replaces the earlier handlers.
void ConnectSearchControls(FailureReporter& failure, const Configuration& config,
                           SearchSession& session) {
    SearchControls& c = session.controls;
    // One handler serves both events because the box raises them separately: setListIndex raises
    // only the click event, setText only the change event. Binding just one would miss half of the
    // ways an element can be chosen.
    const auto changeElement = [&failure, &config, &session] {
        VarnexChangeElement(failure, config, session);
    };
    const auto changeMotor = [&failure, &config, &session] {
        VarnexChangeMotor(failure, config, session);
    };
    c.ComboElement.onClick = changeElement;
    c.ComboElement.onChange = changeElement;
    c.ComboMotor.onClick = changeMotor;
    c.ComboMotor.onChange = changeMotor;
}

// The order matters, because selecting an entry runs the handlers at once: they must be bound, and
// the boxes they write to filled, before the first selection.
void VarnexLoad(FailureReporter& failure, const Configuration& config, SearchSession& session) {
    runRoutine(failure, "VarnexLoad", [&] {
        ConnectSearchControls(failure, config, session);
        SearchControls& c = session.controls;
        const Tables& t = config.tables;
        // VarnexChangeElement proposes lines from this session copy, so it has to be set before an
        // element is selected.
        session.DefaultXray = t.elements.DefaultXray;

        c.ComboElement.clear();
        for (const std::string& symbol : t.elements.Symbol)
            c.ComboElement.addItem(symbol);
        // Filled before the element is selected, since clearing it afterwards would wipe the line
        // just proposed.
        c.ComboXRay.clear();
        for (const std::string& symbol : t.XraySymbols)
            c.ComboXRay.addItem(symbol);
        // The index is 0-based, so 13 is row 14, whose line is DefaultXray[13]. A list of fewer
        // than 14 symbols makes this throw.
        c.ComboElement.setListIndex(13); // the 14th element proposes its line

        c.ComboMotor.clear();
        for (int s = 0; s < config.settings.hardware.scalerCount(); ++s)
            c.ComboMotor.addItem(t.scalers.ScalerLabel.at(static_cast<std::size_t>(s)));
        // Index 0 in an empty list would throw, so a configuration without spectrometers selects
        // nothing.
        if (!c.ComboMotor.list().empty())
            c.ComboMotor.setListIndex(0); // the first spectrometer sets line and crystal

        c.TextKeV.setText(NumberText(config.settings.general.KiloVolts));
        c.TextStandard.setText(NumberText(14));
        // Throws when the directory does not exist, which ends the routine here.
        c.Dir1.setPath(config.settings.software.UserDataDirectory);
        c.CheckUseDeadtimeCorrection.setChecked(true);
    });
}

void VarnexChangeElement(FailureReporter& failure, const Configuration& config,
                         SearchSession& session) {
    runRoutine(failure, "VarnexChangeElement", [&] {
        const int row = elementRow(failure, config, session);
        if (failure.ErrorFlag || row == 0)
            return; // still being typed
        // Changing the line raises no further handler from here, as only the element and motor
        // boxes are bound.
        session.controls.ComboXRay.setText(session.DefaultXray[static_cast<std::size_t>(row - 1)]);
    });
}

void VarnexChangeMotor(FailureReporter& failure, const Configuration& config,
                       SearchSession& session) {
    runRoutine(failure, "VarnexChangeMotor", [&] {
        SearchControls& c = session.controls;
        const ScalerTable& scalers = config.tables.scalers;
        // Only the configured spectrometers are searched, so labels further down the table are not
        // matched.
        const int scaler = IPOS1(failure, config.settings.hardware.scalerCount(),
                                 c.ComboMotor.text(), scalers.ScalerLabel);
        if (failure.ErrorFlag || scaler == 0)
            return;
        const std::size_t s = static_cast<std::size_t>(scaler - 1);

        // Fixed spectrometers come first in the table: with two of them, scalers 1 and 2 take this
        // branch and 3 is the first tunable one.
        if (scaler <= config.settings.hardware.NumberOfFixedSpecs) {
            // The element's own default line is proposed first, then replaced.
            c.ComboElement.setText(scalers.FixedElement[s]);
            c.ComboXRay.setText(scalers.FixedXray[s]);
            c.ComboCrystal.setText(scalers.CrystalNames[s][0]);
            return;
        }

        // Row 0 is no reason to stop here: the crystals are still listed, only none is proposed.
        const int row = elementRow(failure, config, session);
        if (failure.ErrorFlag)
            return;
        // This also empties the text, so the box stays blank unless a crystal below matches the
        // element's default.
        c.ComboCrystal.clear();
        for (int i = 0; i < scalers.NumCrystals[s]; ++i) {
            const std::string& name = scalers.CrystalNames[s].at(static_cast<std::size_t>(i));
            c.ComboCrystal.addItem(name);
            // The name is set after it is added, and in the list's own spelling, so that setText
            // finds the entry and selects it.
            if (row > 0 && MiscStringsAreSame(name, config.tables.elements.DefaultCrystal[row - 1]))
                c.ComboCrystal.setText(name);
        }
    });
}

} // namespace varnex
