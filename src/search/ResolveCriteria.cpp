/*
 * Turns the typed conditions into search criteria one after another and stops at the first that is
 * refused. Texts are looked up in the lists the configuration offers, numbers are converted and
 * refused only when the conversion throws. The spectrometer has to be resolved before the crystal,
 * because its row selects the crystal list. The result is filled in place, so a refusal comes back
 * together with the fields already set.
 */
#include "search/ResolveCriteria.h"

#include "config/Configuration.h"
#include "misc/Lookup.h"
#include "misc/Numbers.h"
#include "platform/RuntimeFailure.h"
#include "search/CriteriaChoices.h"

#include <string_view>

namespace varnex {

namespace {

// The position (from 1) of the first choice equal to text, trimmed and
// without regard to case; 0 for none.
int firstMatch(const std::vector<std::string>& choices, std::string_view text) {
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (MiscStringsAreSame(choices[i], text))
            return static_cast<int>(i) + 1;
    return 0;
}

// The same, the last one: a crystal listed twice is its last position.
int lastMatch(const std::vector<std::string>& choices, std::string_view text) {
    // Counts down to 1 and reads entry i - 1, so the unsigned index never wraps below 0; matches
    // at positions 2 and 4 give 4.
    for (std::size_t i = choices.size(); i > 0; --i)
        if (MiscStringsAreSame(choices[i - 1], text))
            return static_cast<int>(i);
    return 0;
}

class Resolution {
  public:
    Resolution(const Configuration& config, const CriteriaInput& input)
        : config_(config), input_(input) {}

    ResolvedCriteria run() {
        SearchCriteria& c = r_.criteria;
        const std::vector<std::string> symbols = elementSymbols(config_);
        r_.elementRow = firstMatch(symbols, input_.element);
        if (r_.elementRow == 0)
            return refuse(CriteriaField::Element, input_.element, symbols);
        c.ElementSymbol = input_.element;

        const std::vector<std::string> lines = xrayLines(config_);
        r_.xrayLine = firstMatch(lines, input_.xrayLine);
        if (r_.xrayLine == 0)
            return refuse(CriteriaField::XrayLine, input_.xrayLine, lines);
        c.XrayLine = input_.xrayLine;

        const std::vector<std::string> labels = spectrometerLabels(config_);
        const int scaler = firstMatch(labels, input_.spectrometer);
        if (scaler == 0)
            return refuse(CriteriaField::Spectrometer, input_.spectrometer, labels);
        // A fixed spectrometer has no motor; a tunable one's label begins with its number.
        if (scaler > config_.settings.hardware.NumberOfFixedSpecs &&
            !number(CriteriaField::Spectrometer, input_.spectrometer, [&](std::string_view text) {
                // With 2 fixed spectrometers, scaler 3 is the first to get here; for scalers 1 and
                // 2 MotorNumber keeps its default.
                c.MotorNumber = ToInteger16(ConvertTextToDouble(text));
            }))
            return r_;
        // Set only once the motor number is stored: a label that matched but whose number is
        // refused leaves this at 0.
        r_.scaler = scaler;

        const std::vector<std::string> crystals = spectrometerCrystals(config_, scaler);
        const int crystal = lastMatch(crystals, input_.crystal);
        if (crystal == 0)
            return refuse(CriteriaField::Crystal, input_.crystal, crystals);
        // The choices are trimmed copies in table order, so the position found also indexes the
        // table, whose own text is taken with any blanks it has.
        c.SpectrometerCrystal =
            config_.tables.scalers.CrystalNames[static_cast<std::size_t>(scaler - 1)]
                                               [static_cast<std::size_t>(crystal - 1)];

        if (!number(CriteriaField::Kilovolts, input_.kilovolts,
                    [&](std::string_view text) { c.KeV = ConvertTextToSingle(text); }))
            return r_;
        c.SampleType = 1;
        // The result needs no check: this is the last condition, and a refusal is already recorded
        // in r_.
        number(CriteriaField::Standard, input_.standard, [&](std::string_view text) {
            c.StandardNumber = ToInteger16(ConvertTextToDouble(text));
        });
        return r_;
    }

  private:
    ResolvedCriteria& refuse(CriteriaField field, const std::string& value,
                             std::vector<std::string> choices) {
        // The failure text stays empty here, even when the choices are empty too, as for a
        // spectrometer that carries no crystals.
        r_.refusal = CriteriaRefusal{field, value, std::move(choices), {}};
        return r_;
    }

    // Stores a number read from text; a number its field cannot hold is refused.
    template <class Store> bool number(CriteriaField field, const std::string& text, Store store) {
        // The conversion throws before the assignment, so a refused number leaves its field
        // unchanged. Exceptions other than RuntimeFailure pass through to the caller.
        try {
            store(text);
            return true;
        } catch (const RuntimeFailure& failure) {
            r_.refusal = CriteriaRefusal{field, text, {}, failure.what()};
            return false;
        }
    }

    // Held by reference, so both must outlive this object; resolveCriteria uses it within a single
    // expression and returns a copy of the result.
    const Configuration& config_;
    const CriteriaInput& input_;
    ResolvedCriteria r_;
};

} // namespace

ResolvedCriteria resolveCriteria(const Configuration& config, const CriteriaInput& input) {
    return Resolution(config, input).run();
}

} // namespace varnex
