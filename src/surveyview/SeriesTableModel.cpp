/*
 * Turns the series of a survey into table cells. data() takes the series of the row and, for a
 * text or a sort value, has its figures worked out anew by survey::seriesFigures() before
 * display() or sortValue() picks the column's part; the other roles need only the series. A figure
 * that is absent gives an empty text and an empty sort value. The result is held as const, and a
 * row number is the series' position in it.
 */
#include "surveyview/SeriesTableModel.h"

#include "drift/FixedText.h"
#include "survey/SeriesFigures.h"
#include "surveyview/StatusLook.h"

#include <QList>

#include <cmath>
#include <optional>
#include <sstream>

namespace varnex::surveyview {

namespace {

using survey::SurveySeries;

constexpr int kDecimals = 3; // as the Drift window's statistics

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

QString numberText(const std::optional<double>& value) {
    return value ? text(drift::fixedText(*value, kDecimals)) : QString();
}

QString dateText(const std::optional<double>& day) {
    return day ? text(drift::isoDate(*day)) : QString();
}

// No number: an empty value, which an ascending sort puts after the numbers.
QVariant sortNumber(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant();
}

QString kilovoltsText(float kv) {
    std::ostringstream out; // as the search's title writes it: 15, 15.5
    // The stream's six significant digits hide what a float cannot hold: 15.1f is written 15.1,
    // not 15.1000004.
    out << kv;
    return text(out.str());
}

// A spectrometer without a name is told by its motor's number, so its cell is not blank and the
// filter can still find it.
QString spectrometerText(const SurveySeries& s) {
    return s.spectrometer.empty() ? QStringLiteral("motor %1").arg(s.key.motor)
                                  : text(s.spectrometer);
}

// A reason held by the series itself replaces the judgement's reasons; the two are not joined.
QString reasonsText(const SurveySeries& s) {
    if (!s.reason.empty())
        return text(s.reason);
    QStringList reasons;
    for (const std::string& reason : s.judgement.reasons)
        reasons << text(reason);
    return reasons.join(QStringLiteral("; "));
}

QList<double> trend(const SurveySeries& s) {
    const std::vector<drift::DriftRow>& rows = s.drift.rows;
    // Starts at the last kTrendPoints rows: of 100 rows at row 40, of 30 at row 0. The sizes are
    // compared first because the unsigned subtraction would wrap round for a short series.
    const std::size_t from = rows.size() > SeriesTableModel::kTrendPoints
                                 ? rows.size() - SeriesTableModel::kTrendPoints
                                 : 0;
    QList<double> values;
    for (std::size_t i = from; i < rows.size(); ++i)
        values << rows[i].intensity;
    return values;
}

QVariant display(const SurveySeries& s, const survey::SeriesFigures& f, int column) {
    using C = SeriesTableModel::Column;
    switch (column) {
    case C::Status:
        return statusWord(s.judgement.status);
    case C::Element:
        return text(s.key.element);
    case C::Line:
        return text(s.key.xray);
    case C::Spectrometer:
        return spectrometerText(s);
    case C::Crystal:
        return text(s.key.crystal);
    case C::Kilovolts:
        return kilovoltsText(s.key.kilovolts);
    case C::Standard:
        return QString::number(s.key.standard);
    case C::Rows:
        return QString::number(f.rows);
    case C::First:
        return dateText(f.firstDay);
    case C::Last:
        return dateText(f.lastDay);
    case C::Latest:
        return numberText(f.latest);
    case C::Mean:
        return numberText(f.mean);
    case C::Rsd:
        return numberText(f.rsdPercent);
    case C::Slope:
        return numberText(f.slopePercentPerMonth) +
               (f.slopeError ? QStringLiteral(" ± ") + numberText(f.slopeError) : QString());
    case C::LastBreak:
        return dateText(f.lastBreak);
    case C::Reasons:
        return reasonsText(s);
    // Trend comes here too: its cell has no text, as the sparkline is drawn from kTrendRole.
    default:
        return {};
    }
}

// Numbers and dates are given as numbers, since as text "10" would sort before "9".
QVariant sortValue(const SurveySeries& s, const survey::SeriesFigures& f, int column) {
    using C = SeriesTableModel::Column;
    switch (column) {
    case C::Status:
        return static_cast<int>(s.judgement.status);
    case C::Kilovolts:
        return static_cast<double>(s.key.kilovolts);
    case C::Standard:
        return static_cast<int>(s.key.standard);
    case C::Rows:
        return static_cast<qulonglong>(f.rows);
    case C::First:
        return sortNumber(f.firstDay);
    case C::Last:
        return sortNumber(f.lastDay);
    case C::Latest:
        return sortNumber(f.latest);
    case C::Mean:
        return sortNumber(f.mean);
    case C::Rsd:
        return sortNumber(f.rsdPercent);
    case C::Slope:
        return sortNumber(f.slopePercentPerMonth);
    case C::LastBreak:
        return sortNumber(f.lastBreak);
    case C::Trend: // the steepest drift first, either way
        // Slopes of -3, 1 and 2 become -3, -1 and -2, so an ascending sort shows them as -3, 2, 1.
        return f.slopePercentPerMonth ? QVariant(-std::abs(*f.slopePercentPerMonth)) : QVariant();
    default:
        // The columns without a case of their own sort by the text they show, case-folded so that
        // capitals do not come before small letters.
        return display(s, f, column).toString().toCaseFolded();
    }
}

// Tells which columns are aligned right. The range relies on Latest, Mean, Rsd and Slope being
// neighbours in Column: a column put between them would be aligned right as well.
bool isNumeric(int column) {
    using C = SeriesTableModel::Column;
    return column == C::Kilovolts || column == C::Standard || column == C::Rows ||
           (column >= C::Latest && column <= C::Slope);
}

} // namespace

// result must not be null, as the rows are read through it without a check.
SeriesTableModel::SeriesTableModel(std::shared_ptr<const survey::SurveyResult> result,
                                   QObject* parent)
    : QAbstractTableModel(parent), result_(std::move(result)) {
    // The status's enum value is its index in icons_, here and in data(); at() throws for a value
    // outside the array.
    for (const survey::SeriesStatus status : kStatuses)
        icons_.at(static_cast<std::size_t>(status)) = statusIcon(status);
}

// row counts in the survey's order, so a row of the sorted and filtered view must go through
// mapToSource() first. at() throws for a row out of range, a negative one included, which becomes
// a huge index.
const survey::SurveySeries& SeriesTableModel::series(int row) const {
    return result_->series.at(static_cast<std::size_t>(row));
}

int SeriesTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(result_->series.size());
}

int SeriesTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SeriesTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const SurveySeries& s = series(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return display(s, survey::seriesFigures(s), column);
    case kSortRole:
        return sortValue(s, survey::seriesFigures(s), column);
    case Qt::DecorationRole:
        return column == Status ? QVariant(icons_.at(static_cast<std::size_t>(s.judgement.status)))
                                : QVariant();
    case kTrendRole:
        return column == Trend ? QVariant::fromValue(trend(s)) : QVariant();
    case Qt::ToolTipRole:
        return column == Reasons || column == Status ? QVariant(reasonsText(s)) : QVariant();
    case Qt::TextAlignmentRole:
        return isNumeric(column) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return {};
    }
}

QVariant SeriesTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // One heading for each Column in the enum's order: a column added or moved there must be added
    // or moved here, or the headings stand over the wrong cells.
    static const char* const kHeadings[ColumnCount] = {
        "Status",     "Element",  "Line",  "Spectrometer", "Crystal",
        "kV",         "Standard", "Trend", "Rows",         "First",
        "Last",       "Latest",   "Mean",  "RSD %",        "Slope %/month ± error",
        "Last break", "Reasons"};
    return section >= 0 && section < ColumnCount ? QVariant(QString::fromUtf8(kHeadings[section]))
                                                 : QVariant();
}

} // namespace varnex::surveyview
