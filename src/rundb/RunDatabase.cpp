/*
 * Reads run records out of an MDB file by joining four of its tables in memory. Both search
 * methods go through joinRows and differ in the conditions they hand it: query flattens the joined
 * result into self-contained rows, while queryEveryStandard returns it in its indexed form.
 * joinRows first resolves tables and fields, then reads Sample, Element, Line and Count in that
 * order, because each pass is filtered by keys the earlier ones gathered. The file is checked for
 * changes after the last read, before a result is handed out.
 */
#include "rundb/RunDatabase.h"

#include "misc/Lookup.h"
#include "misc/Numbers.h"
#include "platform/Files.h"
#include "rundb/MdbFile.h"
#include "rundb/MdbTable.h"
#include "rundb/QueryConditions.h"

#include <cmath>
#include <functional>
#include <map>
#include <utility>

namespace varnex {

// Neither i nor the indexes held in the row are checked: i must be below rows.size(), and samples,
// lines and elements must keep the order in which joinRows filled them. Every field of out is
// assigned, empty optionals included, so nothing of an earlier row is left when out is reused.
void StandardRows::fill(std::size_t i, RunQueryRow& out) const {
    const Row& row = rows[i];
    const Sample& sample = samples[row.sample];
    const Line& line = lines[row.line];
    const Element& element = elements[row.element];
    out.Symbol = element.symbol;
    out.Xray = element.xray;
    out.Motor = element.motor;
    out.Crystal = element.crystal;
    out.OnPeak = element.onPeak;
    out.Deadtime = element.deadtime;
    out.Types = sample.types;
    out.Kilovolts = sample.kilovolts;
    out.Numbers = sample.numbers;
    out.OnCount = row.onCount;
    out.DateTime = line.dateTime;
    out.OnBeamCount = line.onBeamCount;
    out.RowOrder = sample.rowOrder;
}

RunDatabase::RunDatabase(const std::string& path)
    : file_(std::make_unique<MdbFile>(path, MdbOpenMode::Exclusive)) {}

// The pointer must not be null, as it is used at once. Ownership has passed by then, so if
// makeExclusive throws, the file is destroyed with the member and the caller does not get it back.
RunDatabase::RunDatabase(std::unique_ptr<MdbFile> file) : file_(std::move(file)) {
    file_->makeExclusive();
}

// Defined here because the header only declares MdbFile, and unique_ptr needs the complete type to
// destroy it.
RunDatabase::~RunDatabase() = default;

const std::string& RunDatabase::path() const {
    return file_->path();
}

std::vector<std::string> RunDatabase::tableNames() {
    return file_->tableNames();
}

std::optional<std::string> RunDatabase::fileType() {
    // Declared outside the block so that the value outlives the table, which is destroyed at the
    // block's end, before checkUnchanged runs.
    std::optional<std::string> value;
    {
        const auto table = file_->openTable("File");
        if (!table)
            file_->fail(" has no table File");
        const auto type = table->column("Type");
        if (!type)
            file_->fail(": the File table has no field Type");
        if (!table->next())
            file_->fail(": the File table holds no record");
        // A Type that is neither text nor a number leaves value empty, just as a NULL does.
        if (table->isText(*type)) {
            value = table->text(*type);
        } else if (table->isNumber(*type)) {
            if (const auto number = table->number(*type))
                value = ShortestNumberText(*number);
        }
        // The rest is read too: a File table that cannot be read whole is damage.
        while (table->next()) {
        }
    }
    file_->checkUnchanged();
    return value;
}

// An empty optional equals no text, so a NULL Type gives false. A missing table, field or record
// does not: that failure leaves fileType() and passes through here.
bool RunDatabase::isRunDatabase() {
    return fileType() == RunDatabaseType;
}

namespace {

// A value that can join, or nothing: NULL and NaN never equal anything, and
// -0 joins with 0.
std::optional<double> joinKey(const std::optional<double>& value) {
    // NaN must stay out for a second reason: the results serve as std::map keys, and a NaN would
    // break the ordering the map relies on.
    if (!value || std::isnan(*value))
        return std::nullopt;
    // -0.0 + 0.0 gives 0.0, and other values pass unchanged. For a sample, this normalized value
    // is also what ends up in RowOrder.
    return *value + 0.0;
}

using SampleRow = StandardRows::Sample;
using ElementRow = StandardRows::Element;
using LineRow = StandardRows::Line;

using Key = std::pair<double, double>;

// Opens the tables and checks the fields of the query before any row is
// read, so a database the query cannot run on is refused whatever it holds.
class QueryTables {
  public:
    explicit QueryTables(MdbFile& file) : file_(file) {}

    // The result is never null, since refuse does not return; joinRows uses it without a test.
    std::unique_ptr<MdbTable> table(const char* name) {
        auto table = file_.openTable(name);
        if (!table)
            refuse(std::string("table ") + name + " is missing");
        return table;
    }
    // table_name only goes into the message, so it must name the same table that is passed as the
    // object.
    int number(const MdbTable& table, const char* table_name, const char* field) {
        const int column = find(table, table_name, field);
        if (!table.isNumber(column))
            refuse(std::string("field ") + table_name + "." + field + " is not a number");
        return column;
    }
    int text(const MdbTable& table, const char* table_name, const char* field) {
        const int column = find(table, table_name, field);
        if (!table.isText(column))
            refuse(std::string("field ") + table_name + "." + field + " is not text");
        return column;
    }

  private:
    int find(const MdbTable& table, const char* table_name, const char* field) {
        const auto column = table.column(field);
        if (!column)
            refuse(std::string("field ") + table_name + "." + field + " is missing");
        return *column;
    }
    // The noreturn promise rests on MdbFile::fail always throwing. The callers need it: find
    // dereferences its optional right after the check.
    [[noreturn]] void refuse(const std::string& cause) {
        file_.fail(": the query cannot run: " + cause);
    }
    MdbFile& file_;
};

// The conditions a join keeps its rows by, on the Sample and Element tables.
// element is asked once motor and the element's texts are known not NULL;
// text reads one of them (the columns are Symbol, Xray, Crystal).
struct JoinConditions {
    std::function<bool(double types, double kilovolts, double numbers, bool kilovoltsSingle)>
        sample;
    std::function<bool(double motor, const std::function<bool(int which, const std::string&)>&)>
        element;
};

// Sample, Line, Element and Count are joined on the sample's RowOrder, and
// Count to Line and Element on LineOrder and ElementOrder; the conditions on
// all four tables make the outer joins inner ones. Each table is read once
// and only the rows of the wanted sample, channel and standard are kept. The
// result comes in the physical order of the Count table (for one count:
// samples, lines, then element channels in their own tables' order), the
// order in which the engine delivers rows for this statement.
StandardRows joinRows(MdbFile& file, const JoinConditions& conditions) {
    QueryTables tables(file);
    auto sample = tables.table("Sample");
    auto line = tables.table("Line");
    auto element = tables.table("Element");
    auto count = tables.table("Count");
    const int sRowOrder = tables.number(*sample, "Sample", "RowOrder");
    const int sTypes = tables.number(*sample, "Sample", "Types");
    const int sKilovolts = tables.number(*sample, "Sample", "Kilovolts");
    const int sNumbers = tables.number(*sample, "Sample", "Numbers");
    const int lLineToRow = tables.number(*line, "Line", "LineToRow");
    const int lLineOrder = tables.number(*line, "Line", "LineOrder");
    const int lDateTime = tables.number(*line, "Line", "DateTime");
    const int lOnBeamCount = tables.number(*line, "Line", "OnBeamCount");
    const int eElementToRow = tables.number(*element, "Element", "ElementToRow");
    const int eElementOrder = tables.number(*element, "Element", "ElementOrder");
    const int eSymbol = tables.text(*element, "Element", "Symbol");
    const int eXray = tables.text(*element, "Element", "Xray");
    const int eMotor = tables.number(*element, "Element", "Motor");
    const int eCrystal = tables.text(*element, "Element", "Crystal");
    const int eOnPeak = tables.number(*element, "Element", "OnPeak");
    const int eDeadtime = tables.number(*element, "Element", "Deadtime");
    const int cCountToRow = tables.number(*count, "Count", "CountToRow");
    const int cLineOrder = tables.number(*count, "Count", "LineOrder");
    const int cElementOrder = tables.number(*count, "Count", "ElementOrder");
    const int cOnCount = tables.number(*count, "Count", "OnCount");

    StandardRows result;
    // Must be set before the loop, which passes it to the condition for each row, and before
    // sample is released.
    result.kilovoltsSingle = sample->isSingle(sKilovolts);

    std::vector<SampleRow>& samples = result.samples;
    std::map<double, std::vector<std::size_t>> samplesByRow;
    while (sample->next()) {
        const auto rowOrder = joinKey(sample->number(sRowOrder));
        const auto types = sample->number(sTypes);
        const auto kilovolts = sample->number(sKilovolts);
        const auto numbers = sample->number(sNumbers);
        if (!rowOrder || !types || !kilovolts || !numbers ||
            !conditions.sample(*types, *kilovolts, *numbers, result.kilovoltsSingle))
            continue;
        // The index is taken before the push_back below, when size() is still the position the new
        // sample will get. Samples sharing a RowOrder are all kept under one key.
        samplesByRow[*rowOrder].push_back(samples.size());
        samples.push_back({*rowOrder, *types, *kilovolts, *numbers});
    }
    sample.reset();

    std::vector<ElementRow>& elements = result.elements;
    std::map<Key, std::vector<std::size_t>> elementsByKey;
    // With no sample kept nothing can join: elements stays empty, so the loops over Line and Count
    // are skipped in turn and the result has no rows.
    if (!samples.empty()) {
        // The order must follow QueryText: 0 is the symbol, 1 the X-ray line, 2 the crystal.
        const int textColumns[] = {eSymbol, eXray, eCrystal};
        // Reads the row element stands on at that moment, so it may be called only inside the loop
        // below, before element is released.
        const auto textIs = [&](int which, const std::string& wanted) {
            const auto value = element->text(textColumns[which]);
            return value && equalsCaseInsensitive(*value, wanted);
        };
        while (element->next()) {
            const auto toRow = joinKey(element->quickNumber(eElementToRow));
            if (!toRow || !samplesByRow.contains(*toRow))
                continue;
            const auto order = joinKey(element->number(eElementOrder));
            const auto motor = element->number(eMotor);
            // The condition may accept a row without asking for its texts, as the one of
            // queryEveryStandard does; a NULL text is then caught by the check further down.
            if (!order || !motor || !conditions.element(*motor, textIs))
                continue;
            // A NULL never matches.
            auto symbol = element->text(eSymbol);
            auto xray = element->text(eXray);
            auto crystal = element->text(eCrystal);
            if (!symbol || !xray || !crystal)
                continue;
            elementsByKey[{*toRow, *order}].push_back(elements.size());
            // OnPeak and Deadtime may be NULL without losing the row; they are stored as empty.
            elements.push_back({std::move(*symbol), std::move(*xray), std::move(*crystal), *motor,
                                element->number(eOnPeak), element->number(eDeadtime)});
        }
    }
    element.reset();

    std::vector<LineRow>& lines = result.lines;
    std::map<Key, std::vector<std::size_t>> linesByKey;
    if (!elements.empty()) {
        while (line->next()) {
            const auto toRow = joinKey(line->quickNumber(lLineToRow));
            if (!toRow || !samplesByRow.contains(*toRow))
                continue;
            const auto order = joinKey(line->number(lLineOrder));
            if (!order)
                continue;
            linesByKey[{*toRow, *order}].push_back(lines.size());
            lines.push_back({line->number(lDateTime), line->number(lOnBeamCount)});
        }
    }
    line.reset();

    std::vector<StandardRows::Row>& rows = result.rows;
    if (!lines.empty()) {
        while (count->next()) {
            // Most counts belong to other samples: those are passed over first.
            const auto toRow = joinKey(count->quickNumber(cCountToRow));
            // A key that cannot join and a key of no kept sample both end as end(), so one test
            // drops both.
            const auto s = toRow ? samplesByRow.find(*toRow) : samplesByRow.end();
            if (s == samplesByRow.end())
                continue;
            const auto lineOrder = joinKey(count->number(cLineOrder));
            const auto elementOrder = joinKey(count->number(cElementOrder));
            if (!lineOrder || !elementOrder)
                continue;
            // Both keys start with the count's own sample: CountToRow 3, LineOrder 2 and
            // ElementOrder 5 look up line {3, 2} and element {3, 5}.
            const auto l = linesByKey.find({*toRow, *lineOrder});
            const auto e = elementsByKey.find({*toRow, *elementOrder});
            if (l == linesByKey.end() || e == elementsByKey.end())
                continue;
            const auto onCount = count->number(cOnCount);
            // Duplicate keys multiply as in any join: two samples with the same RowOrder, one line
            // and one element give two rows with the same OnCount. The nesting sets their order,
            // with samples outermost.
            for (const std::size_t si : s->second)
                for (const std::size_t li : l->second)
                    for (const std::size_t ei : e->second)
                        rows.push_back({static_cast<std::uint32_t>(si),
                                        static_cast<std::uint32_t>(li),
                                        static_cast<std::uint32_t>(ei), onCount});
        }
    }
    count.reset();

    file.checkUnchanged();
    return result;
}

} // namespace

std::vector<RunQueryRow> RunDatabase::query(const SearchCriteria& criteria) {
    // Texts compare without regard to letter case, as the engine does.
    const QueryConditions wanted(criteria);
    // The lambdas hold wanted by reference, so conditions must not be used after this call ends.
    const JoinConditions conditions{
        [&](double types, double kilovolts, double numbers, bool kilovoltsSingle) {
            return wanted.sampleMatches(types, kilovolts, numbers, kilovoltsSingle);
        },
        [&](double motor, const std::function<bool(int, const std::string&)>& textIs) {
            return wanted.elementMatches(motor, textIs);
        }};
    const StandardRows joined = joinRows(*file_, conditions);
    // Sized up front and filled by index, so the rows keep the order of the join.
    std::vector<RunQueryRow> rows(joined.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        joined.fill(i, rows[i]);
    return rows;
}

// Motor and texts are not compared here, yet joinRows still drops rows where one of them is NULL,
// which no search could match either.
StandardRows RunDatabase::queryEveryStandard() {
    const JoinConditions conditions{
        [](double types, double, double, bool) { return types == StandardSampleType; },
        [](double, const std::function<bool(int, const std::string&)>&) { return true; }};
    return joinRows(*file_, conditions);
}

} // namespace varnex
