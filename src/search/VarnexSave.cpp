// Copying the search controls into the search conditions when Search is pressed.

#include "search/VarnexSave.h"

#include "config/Configuration.h"
#include "failure/FailureReporter.h"
#include "search/ResolveCriteria.h"
#include "search/SearchSession.h"

namespace varnex {

namespace {

constexpr const char* kRoutine = "VarnexSave";

// Lines 1 to 3 (the alpha and beta lines of the K shell, the alpha line of
// the L shell) may become an element's default line.
constexpr int kLastDefaultLine = 3;

// The message box of a refused condition.
void tellRefusal(FailureReporter& failure, const CriteriaRefusal& refusal) {
    if (!refusal.failure.empty())
        return reportRuntimeFailure(failure, RuntimeFailure(refusal.failure), kRoutine);
    warnAndFail(failure, criteriaRefusalMessage(refusal), kRoutine);
}

// Copies what the checks passed into the session, as the Search button
// always has: field by field in the order of the checks, so that a refusal
// leaves the fields before it written. The motor number and the crystal are
// emptied when their check begins, the others written only once it passed.
void keepResolved(const ResolvedCriteria& resolved, SearchSession& session) {
    const std::optional<CriteriaField> refused =
        resolved.refusal ? std::optional(resolved.refusal->field) : std::nullopt;
    const auto begun = [&](CriteriaField field) { return !refused || *refused >= field; };
    const auto passed = [&](CriteriaField field) { return !refused || *refused > field; };
    const SearchCriteria& from = resolved.criteria;
    SearchCriteria& to = session.criteria;

    to.ElementSymbol = from.ElementSymbol;
    if (passed(CriteriaField::XrayLine)) {
        to.XrayLine = from.XrayLine;
        if (resolved.xrayLine <= kLastDefaultLine)
            session.DefaultXray[static_cast<std::size_t>(resolved.elementRow - 1)] = to.XrayLine;
    }
    if (begun(CriteriaField::Spectrometer))
        to.MotorNumber = from.MotorNumber;
    if (begun(CriteriaField::Crystal))
        to.SpectrometerCrystal = from.SpectrometerCrystal;
    if (passed(CriteriaField::Kilovolts)) {
        to.KeV = from.KeV;
        to.SampleType = from.SampleType;
    }
    if (passed(CriteriaField::Standard))
        to.StandardNumber = from.StandardNumber;
}

} // namespace

std::string criteriaRefusalMessage(const CriteriaRefusal& refusal) {
    if (!refusal.failure.empty())
        return refusal.failure;
    switch (refusal.field) {
    case CriteriaField::Element:
        return "Element " + refusal.value + " is an invalid element symbol";
    case CriteriaField::XrayLine:
        return "Xray " + refusal.value + " is an invalid xray symbol";
    case CriteriaField::Spectrometer:
        return "Invalid spectrometer motor number or fixed element symbol, try again";
    case CriteriaField::Crystal:
        return "Crystal name is not valid for this spectrometer, try a different motor number or "
               "crystal name";
    case CriteriaField::Kilovolts:
    case CriteriaField::Standard:
        break; // a number is refused only as too large, with its failure
    }
    return refusal.value + " is refused";
}

CriteriaInput typedCriteria(const SearchControls& c) {
    return {c.ComboElement.text(), c.ComboXRay.text(), c.ComboMotor.text(),
            c.ComboCrystal.text(), c.TextKeV.text(),   c.TextStandard.text()};
}

void VarnexSave(FailureReporter& failure, const Configuration& config, SearchSession& session) {
    runRoutine(failure, kRoutine, [&] {
        const SearchControls& c = session.controls;
        session.criteria.ElementSymbol.clear();
        if (c.ComboElement.text().empty())
            return; // the search starts with the other conditions as they were
        const ResolvedCriteria resolved = resolveCriteria(config, typedCriteria(c));
        keepResolved(resolved, session);
        if (resolved.refusal)
            return tellRefusal(failure, *resolved.refusal);
        session.UseDeadtimeCorrection = c.CheckUseDeadtimeCorrection.checked();
    });
}

} // namespace varnex
