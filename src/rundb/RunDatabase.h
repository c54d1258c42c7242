#pragma once
// Run databases: the Jet (.MDB) files in which the acquisition program records
// every run. This program only ever reads them.
//
// Recognition is two tests. databaseHasTable("File", file) tells whether
// the file, open shared, is a database with a table "File" (any letter
// case); a file that cannot be read as a database gets a message titled
// "MiscCheckDatabaseTable" and counts as not having the table. Then
// RunDatabase opens the file exclusively and read-only, and isRunDatabase()
// reads the "Type" field of the File table's first record, which must be
// exactly "KESTRUM".
//
// Every failure of RunDatabase is a RuntimeFailure whose text names the file
// and the cause, for example
//   "<path> is in use by another program"
//   "<path> is not a database: <cause>"   (not a regular file, empty, no Jet signature, ...)
//   "<path> cannot be opened: <cause>"     (the system's reason; "cannot be read" alike)
//   "<path> is damaged: <cause>"   a DatabaseDamage: rows or pages that
//        cannot be read ("table Count: 239 rows recorded, 60 readable"); every
//        table is read whole, so fileType() and query() find it wherever it is
//   "<path>: the File table holds no record"
//   "<path>: the File table has no field Type"
//   "<path>: the query cannot run: <cause>"          (missing table or field, wrong type)
//   "<path> changed while it was being read; nothing read from it is used"
//
// A RunDatabase belongs to the thread that opened it; it is never shared.

#include "rundb/SearchCriteria.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varnex {

// The File table's Type of a run database of the suite.
inline constexpr const char* RunDatabaseType = "KESTRUM";

// One row of the search query. The fields that the query's conditions and
// joins name are never NULL; the others are empty when the stored value is
// NULL. Numbers are the stored values converted to double from whatever
// numeric type the field has (a SINGLE keeps its exact 32-bit value).
struct RunQueryRow {
    std::string Symbol;                // Element.Symbol, as stored
    std::string Xray;                  // Element.Xray, as stored
    double Motor = 0;                  // Element.Motor
    std::string Crystal;               // Element.Crystal, as stored
    std::optional<double> OnPeak;      // Element.OnPeak
    std::optional<double> Deadtime;    // Element.Deadtime
    double Types = 0;                  // Sample.Types
    double Kilovolts = 0;              // Sample.Kilovolts
    double Numbers = 0;                // Sample.Numbers
    std::optional<double> OnCount;     // Count.OnCount
    std::optional<double> DateTime;    // Line.DateTime: days since 1899-12-30, time as fraction
    std::optional<double> OnBeamCount; // Line.OnBeamCount
    double RowOrder = 0;               // Sample.RowOrder
};

// The Sample.Types of a standard.
inline constexpr double StandardSampleType = 1;

// Every standard's rows of a database (queryEveryStandard). A database holds
// many counts of few samples, lines and element channels: each of those is
// kept once, and each row names its own by index.
struct StandardRows {
    struct Sample {
        double rowOrder = 0, types = 0, kilovolts = 0, numbers = 0;
    };
    struct Line {
        std::optional<double> dateTime, onBeamCount;
    };
    struct Element {
        std::string symbol, xray, crystal;
        double motor = 0;
        std::optional<double> onPeak, deadtime;
    };
    struct Row {
        std::uint32_t sample = 0, line = 0, element = 0; // indexes into the vectors below
        std::optional<double> onCount;
    };
    std::vector<Sample> samples;
    std::vector<Line> lines;
    std::vector<Element> elements;
    std::vector<Row> rows;
    bool kilovoltsSingle = false; // Sample.Kilovolts is stored as SINGLE

    // Row i as one query() row; out's texts keep their storage for the next row.
    void fill(std::size_t i, RunQueryRow& out) const;
};

class MdbFile;

class RunDatabase {
  public:
    // Opens the file exclusively and read-only: refused when another program
    // holds it open (a held lock in its ".ldb" lock file), when it is not a
    // regular file or not a Jet database. Never creates or changes a file.
    explicit RunDatabase(const std::string& path);
    // Takes over a file already open (shared), made exclusive here: one open
    // serves both recognition tests and the query.
    explicit RunDatabase(std::unique_ptr<MdbFile> file);
    ~RunDatabase(); // closes the database
    RunDatabase(const RunDatabase&) = delete;
    RunDatabase& operator=(const RunDatabase&) = delete;

    const std::string& path() const;

    // The names of the database's tables, in catalog order.
    std::vector<std::string> tableNames();

    // The File table's Type in its first record; empty when NULL. A number is
    // given in its decimal form. Fails when there is no File table, when it
    // holds no record or has no Type field.
    std::optional<std::string> fileType();
    // fileType() is exactly RunDatabaseType.
    bool isRunDatabase();

    // Runs the search query for the criteria:
    //   Sample, Line, Element and Count joined on Line.LineToRow,
    //   Element.ElementToRow, Count.CountToRow = Sample.RowOrder, with
    //   Element.Symbol, Xray and Crystal equal to the trimmed criteria texts
    //   (ignoring letter case), Element.Motor = MotorNumber, Sample.Types =
    //   SampleType, Sample.KiloVolts = KeV, Sample.Numbers = StandardNumber,
    //   Line.LineOrder = Count.LineOrder, Element.ElementOrder = Count.ElementOrder.
    // A NULL never matches. The voltage compares in single precision when
    // stored as SINGLE, so a stored 15.1 matches a search for 15.1.
    // Rows come in the physical order of the Count table. The record count is
    // the number of rows returned. Fails when the file changed while it was read.
    std::vector<RunQueryRow> query(const SearchCriteria& criteria);
    // The same join with no condition but Sample.Types = StandardSampleType:
    // the rows of every standard, each channel and voltage, in the same
    // order, with how the database stores the voltage, so that the rows one
    // query() would return can be picked out of them.
    StandardRows queryEveryStandard();

  private:
    std::unique_ptr<MdbFile> file_;
};

} // namespace varnex
