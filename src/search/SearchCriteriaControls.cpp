// Filling the search controls and keeping them consistent while the user
// picks an element or a spectrometer.

#include "search/SearchCriteriaRoutines.h"

#include "misc/Lookup.h"
#include "misc/Numbers.h"
#include "state/Failure.h"

namespace varnex {

namespace {

// Fixed spectrometers are counted first and tunable ones after them, the order in which the scaler
// table is read below.
int scalerCount(const Program& p) {
    return p.settings.hardware.NumberOfFixedSpecs + p.settings.hardware.NumberOfTunableSpecs;
}

// Row (1-based) of the element whose symbol the element box shows, or 0.
int elementRow(Program& p) {
    return IPOS1(p, kElementRows, p.controls.ComboElement.text(), p.tables.elements.Symbol);
}

} // namespace

// The handlers capture the program by reference, so it must outlive the controls' events. Each box
// needs both bindings, as picking a list entry raises the click event and setting the text raises
// the change event.
void ConnectSearchControls(Program& p) {
    SearchControls& c = p.controls;
    c.ComboElement.onClick = [&p] { VarnexChangeElement(p); };
    c.ComboElement.onChange = [&p] { VarnexChangeElement(p); };
    c.ComboMotor.onClick = [&p] { VarnexChangeMotor(p); };
    c.ComboMotor.onChange = [&p] { VarnexChangeMotor(p); };
}

// Selecting an entry runs its handler immediately, so the handlers are bound first and each box is
// filled before a selection writes to it.
void VarnexLoad(Program& p) {
    runRoutine(p, "VarnexLoad", [&] {
        ConnectSearchControls(p);
        SearchControls& c = p.controls;
        const Tables& t = p.tables;

        c.ComboElement.clear();
        for (const std::string& symbol : t.elements.Symbol)
            c.ComboElement.addItem(symbol);
        // Comes before the element is selected, because clearing the box later would remove the
        // proposed line.
        c.ComboXRay.clear();
        for (const std::string& symbol : t.XraySymbols)
            c.ComboXRay.addItem(symbol);
        // Index 13 counts from 0. The click event runs VarnexChangeElement, which finds row 14 and
        // proposes DefaultXray[13].
        c.ComboElement.setListIndex(13); // the 14th element proposes its line

        c.ComboMotor.clear();
        // With one fixed and four tunable spectrometers the first five labels are listed; at()
        // throws if the table holds fewer.
        for (int s = 0; s < scalerCount(p); ++s)
            c.ComboMotor.addItem(t.scalers.ScalerLabel.at(static_cast<std::size_t>(s)));
        // Selecting entry 0 of an empty list would throw.
        if (!c.ComboMotor.list().empty())
            c.ComboMotor.setListIndex(0); // the first spectrometer sets line and crystal

        c.TextKeV.setText(NumberText(p.settings.general.KiloVolts));
        c.TextStandard.setText(NumberText(14));
        c.Dir1.setPath(p.settings.software.UserDataDirectory);
        c.CheckUseDeadtimeCorrection.setChecked(true);
    });
}

void VarnexChangeElement(Program& p) {
    runRoutine(p, "VarnexChangeElement", [&] {
        const int row = elementRow(p);
        if (p.ErrorFlag || row == 0)
            return; // still being typed
        // Read from the table on each call, so a default line that VarnexSave has replaced is
        // proposed the next time.
        p.controls.ComboXRay.setText(p.tables.elements.DefaultXray[row - 1]);
    });
}

void VarnexChangeMotor(Program& p) {
    runRoutine(p, "VarnexChangeMotor", [&] {
        SearchControls& c = p.controls;
        const ScalerTable& scalers = p.tables.scalers;
        // A text that matches no configured label gives 0 and leaves the other boxes as they are.
        const int scaler = IPOS1(p, scalerCount(p), c.ComboMotor.text(), scalers.ScalerLabel);
        if (p.ErrorFlag || scaler == 0)
            return;
        const std::size_t s = static_cast<std::size_t>(scaler - 1);

        // Scaler numbers up to the fixed count are fixed spectrometers, which dictate element,
        // line and crystal together; higher numbers leave the element to the user.
        if (scaler <= p.settings.hardware.NumberOfFixedSpecs) {
            // The element's own default line is proposed first, then replaced.
            c.ComboElement.setText(scalers.FixedElement[s]);
            c.ComboXRay.setText(scalers.FixedXray[s]);
            // A fixed spectrometer uses the first crystal of its row. Only the text is set; the
            // box keeps the list it had.
            c.ComboCrystal.setText(scalers.CrystalNames[s][0]);
            return;
        }

        // Without a valid element the row is 0, and the crystals are listed with none proposed.
        const int row = elementRow(p);
        if (p.ErrorFlag)
            return;
        // Drops the previous spectrometer's crystals and the text, so an old crystal cannot remain
        // chosen.
        c.ComboCrystal.clear();
        for (int i = 0; i < scalers.NumCrystals[s]; ++i) {
            const std::string& name = scalers.CrystalNames[s].at(static_cast<std::size_t>(i));
            c.ComboCrystal.addItem(name);
            // Testing row first keeps row - 1 from becoming a negative index. Should several names
            // match, the last one stays in the box.
            if (row > 0 && MiscStringsAreSame(name, p.tables.elements.DefaultCrystal[row - 1]))
                c.ComboCrystal.setText(name);
        }
    });
}

} // namespace varnex
