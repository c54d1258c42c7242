/*
 * Runs whole searches over small directories of database files and checks the four places where a
 * run shows itself: the log lines, the message boxes, the status window and the result the
 * recorder collects. A test copies its files in with put(), adjusts controls or hooks, and then
 * calls search(), which presses Search and flushes the log once; the checks read the state left
 * behind. Together the tests pin how far a failure reaches: a file that cannot be recognised costs
 * one message and the run goes on, a bad row or table met by the query stops it, and refused
 * settings end it before the first database. Results are indexed by position, so the tests rely on
 * files being visited in name order.
 */
#include "search/SearchObserver.h"
#include "search/VarnexSearch.h"

#include "SearchRunFixture.h"
#include "misc/Format.h"
#include "platform/EscapedText.h"
#include "support/DatabaseBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace varnex {
namespace {

using test::kHeading;
using test::RecordedMessage;
using test::SearchRunTest;
using test::summary;

// The full text of one line is pinned here; later tests cut fields out of it by position. The date
// takes 22 characters and the next four fields with their tabs take 29, so OnCount starts at 22 +
// 29 = 51 and, after 8 characters and a tab, Beam starts at 60.
TEST_F(SearchRunTest, ARunDatabaseGivesTheHeadingAndOneFixedColumnLinePerCount) {
    const std::string path = put("normal.mdb", "rundb/normal-v2000.mdb");
    const auto lines = search();

    // An assertion that ends the test, because the indexing below would read past the end of a
    // shorter log.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], kHeading);
    // 25506 counts corrected for 2.8 us: 25506 / (1 - 25506 x 2.8e-6) = 27467.65;
    // offset 27683.1 - 27673.006 (Si ka on TAP, motor 1).
    EXPECT_EQ(lines[1], "2025-03-14 09:02:17   \t Si ka\t 1 TAP\t 15.00\t    14\t 27467.7\t"
                        " 30.0560\t 913.883\t 27683.1\t 10.0938");
    // Starts at 1 to pass over the heading. The 29 characters are the fields shared by the three
    // rows, so only date, counts, beam and positions may differ between them.
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].substr(22, 29), "\t Si ka\t 1 TAP\t 15.00\t    14\t") << i;
    // The count carries a leading space, in the summary as in the label.
    EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{summary(" 3")}));
    EXPECT_EQ(status.events, (std::vector<std::string>{"show", "hide"}));
    EXPECT_EQ(status.labels, (std::vector<std::string>{label(path, " 3")}));
    EXPECT_FALSE(ui.busy());
    EXPECT_FALSE(searchFailed);
    EXPECT_EQ(result().outcome, SearchOutcome::Completed);
}

// Compares with ==, not with a tolerance, so the arithmetic must stay in single precision: a
// calculation done in double and handed on unrounded would miss these values.
TEST_F(SearchRunTest, TheObserverHearsEveryValueBehindAReportLine) {
    const std::string path = put("normal.mdb", "rundb/normal-v2000.mdb");
    search();
    ASSERT_EQ(result().rows.size(), 3u);
    const SearchReportRow& row = result().rows[0];
    EXPECT_EQ(row.file, path);
    ASSERT_TRUE(row.dateTime);
    EXPECT_EQ(IsoDateTime(*row.dateTime), "2025-03-14T09:02:17");
    EXPECT_EQ(row.symbol, "Si");
    EXPECT_EQ(row.onCountRaw, 25506.0f);
    // Singles between 16384 and 32768 lie 1/512 apart, so the corrected count 27467.65 is held as
    // 27467.65234375.
    EXPECT_EQ(row.onCount, 27467.65234375f);
    EXPECT_EQ(row.deadtime, 2.8e-6f);
    EXPECT_EQ(row.beam, 30.056f);
    EXPECT_EQ(row.onPeak, 27683.1f);
    // The difference of the two stored singles, not of the decimals: 27683.1 is held as
    // 27683.099609375 and 27673.006 as 27673.005859375, which leaves exactly 10.09375 where
    // decimal arithmetic gives 10.094.
    EXPECT_EQ(row.offset, 10.09375f);
    EXPECT_EQ(result().theoreticalPosition, 27673.006f);
    EXPECT_EQ(result().totals.lineCount, 3);
    ASSERT_EQ(result().files.size(), 1u);
    EXPECT_EQ(result().files[0].status, SearchFileStatus::Searched);
    EXPECT_EQ(result().files[0].recordCount, 3);
}

// The checkbox has to change before search(), since the run takes its settings from the controls
// when Search is pressed.
TEST_F(SearchRunTest, WithoutDeadtimeCorrectionTheStoredCountsAreReported) {
    put("normal.mdb", "rundb/normal-v2000.mdb");
    c.CheckUseDeadtimeCorrection.setChecked(false);
    const auto lines = search();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].substr(51, 9), " 25506.0\t");
    EXPECT_EQ(result().rows[0].onCount, 25506.0f);
    // An empty deadtime tells the observer that no correction was applied, which a value of 0
    // would leave open.
    EXPECT_FALSE(result().rows[0].deadtime);
}

// Two different counts are in play: the label gives the 6 rows the query matched, the summary the
// 3 that reached the log. The other 3 are kept apart as zeroBeamRows, so recordCount =
// rowsReported + zeroBeamRows holds for a file read to its end.
TEST_F(SearchRunTest, RowsWithoutABeamCurrentAreCountedButNotReported) {
    const std::string path = put("beam.mdb", "rundb/beam-edge.mdb");
    const auto lines = search();
    ASSERT_EQ(lines.size(), 4u); // beams 30.012, 29.987 and 0.001; not 0, -0.5 or empty
    EXPECT_EQ(lines[1].substr(60, 8), " 30.0120");
    EXPECT_EQ(lines[2].substr(60, 8), " 29.9870");
    // The field stays 8 characters wide for a small beam: the leading zero is dropped and more
    // decimals are shown, so the columns after it do not shift.
    EXPECT_EQ(lines[3].substr(60, 8), " .001000");
    EXPECT_EQ(status.labels, (std::vector<std::string>{label(path, " 6")}));
    EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{summary(" 3")}));
    // The observer hears the split, so that no front end works it out again.
    const SearchFileResult& file = result().files.at(0);
    EXPECT_EQ(file.path, path);
    EXPECT_EQ(file.status, SearchFileStatus::Searched);
    EXPECT_EQ(file.recordCount, 6);
    EXPECT_EQ(file.rowsReported, 3);
    EXPECT_EQ(file.zeroBeamRows, 3);
    EXPECT_EQ(result().totals.lineCount, 3);
    EXPECT_EQ(result().totals.zeroBeamRows, 3);
}

// The skipped file sits between two searched ones, so a total that was reset or a file entry that
// was left out would show. The sums are 3 + 0 + 3 = 6 lines and 3 + 0 + 0 = 3 rows without a beam.
TEST_F(SearchRunTest, TheTotalsAddUpTheFilesAndTheHeadingIsTheLogs) {
    put("a.mdb", "rundb/beam-edge.mdb");
    put("b.mdb", "rundb/no-file-table.mdb");
    put("c.mdb", "rundb/normal-v2000.mdb");
    const auto lines = search();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(result().headingLine, lines[0]);
    ASSERT_EQ(result().files.size(), 3u);
    // Each entry holds the status, the rows matched, the rows reported and the rows without a
    // beam, in the order of the tuple compared below.
    const std::vector<std::tuple<SearchFileStatus, int, int, int>> files{
        {SearchFileStatus::Searched, 6, 3, 3},
        {SearchFileStatus::Skipped, 0, 0, 0},
        {SearchFileStatus::Searched, 3, 3, 0},
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const SearchFileResult& f = result().files[i];
        EXPECT_EQ(std::tuple(f.status, f.recordCount, f.rowsReported, f.zeroBeamRows), files[i])
            << i;
    }
    EXPECT_EQ(result().totals.lineCount, 6);
    EXPECT_EQ(result().totals.zeroBeamRows, 3);
}

// A skipped file leaves no trace for the user: no label, no message and no path in the log, even
// with DebugMode on. Only the observer's file list still names it.
TEST_F(SearchRunTest, OnlyRunDatabasesOfTheSuiteAreSearched) {
    put("a.mdb", "rundb/no-file-table.mdb");
    put("b.mdb", "rundb/type-kestrum-lower.mdb");
    const std::string runDatabase = put("c.mdb", "rundb/normal-v2000.mdb");
    p.log.DebugMode = true;
    const auto lines = search();

    // The heading, the path line that DebugMode adds, and three report lines.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], kHeading);
    EXPECT_EQ(lines[1], runDatabase); // with DebugMode, the searched file's path alone
    EXPECT_EQ(status.labels, (std::vector<std::string>{label(runDatabase, " 3")}));
    EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{summary(" 3")}));
    ASSERT_EQ(result().files.size(), 3u);
    EXPECT_EQ(result().files[0].status, SearchFileStatus::Skipped);
    EXPECT_EQ(result().files[1].status, SearchFileStatus::Skipped);
    EXPECT_EQ(result().files[2].status, SearchFileStatus::Searched);
}

// A name that holds a line break and a tab-separated row would read as a
// report line of its own in the log; the log, the label and the messages
// show names escaped, while the observer keeps the file's true path.
TEST_F(SearchRunTest, NamesAreShownEscapedInTheLogTheLabelAndMessages) {
    // Built with the same column layout as a genuine row, so that if the line break in the name
    // reached the log unescaped, the rest would pass for a report line.
    const std::string forged =
        "2025-01-01 00:00:00   \t Si ka\t 1 TAP\t 15.00\t    14\t 1\t 1\t 1\t 1\t 1";
    // Besides the line break and the tabs, the name holds an escape character, a byte that is not
    // valid UTF-8, and a real backslash followed by n. The last must come out with its backslash
    // doubled, or it could not be told from an escaped line break.
    const std::string name = "x\n" + forged + "\x1b[2J\\n\xff.mdb";
    const std::string shown = runs() + "/x\\n" + escapedName(forged) + "\\e[2J\\\\n\\xff.mdb";
    const std::string path = put(name, "rundb/normal-v2000.mdb");
    p.log.DebugMode = true;
    const auto lines = search();

    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], shown);
    for (std::size_t i = 2; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].substr(22, 29), "\t Si ka\t 1 TAP\t 15.00\t    14\t") << i;
    EXPECT_EQ(status.labels, (std::vector<std::string>{label(shown, " 3")}));
    EXPECT_EQ(result().files.at(0).path, path);
    EXPECT_EQ(result().rows.at(0).file, path);

    // The old copy has to go first, because copy_file refuses to overwrite an existing file. The
    // same name is then used for a database that fails, to see the escaping in an error message.
    fs::remove(path);
    put(name, "rundb/null-oncount.mdb");
    search();
    // Only the last message is compared, since the summary of the first search is still in the
    // list.
    EXPECT_EQ(ui.messages.back(),
              (RecordedMessage{MessageIcon::Critical, shown + ": result row 3 has no OnCount value",
                               "VarnexSearch"}));
}

// A stored number the report cannot hold stops the run naming the database,
// the result row and the column; a beam reading that is no number is not
// taken for a zero beam. normal-v2000.mdb's first row stores its count and
// beam as singles, its date as a double.
TEST_F(SearchRunTest, ANumberTheReportCannotHoldNamesItsDatabaseRowAndColumn) {
    // Gives the raw bytes of the number in the machine's own order, with the length stated so that
    // zero bytes are kept. Finding them in the database depends on the file using that same order.
    const auto single = [](float value) { return std::string(reinterpret_cast<char*>(&value), 4); };
    const auto twice = [](double value) { return std::string(reinterpret_cast<char*>(&value), 8); };
    // The whole part counts days from 30 December 1899 and the fraction is the time of day:
    // 0.37658564815 x 86400 = 32537 seconds, which is 9 h 2 min 17 s.
    const double firstDate = 45730.37658564815; // 2025-03-14 09:02:17
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        std::string stored, replacement, message;
    };
    const std::vector<Case> cases{
        {single(25506.0f), single(nan), "Overflow: Count.OnCount is NaN"},
        {single(25506.0f), single(-infinity), "Overflow: Count.OnCount is minus infinite"},
        {twice(firstDate), twice(std::numeric_limits<double>::quiet_NaN()),
         "Overflow: Line.DateTime is NaN"},
        {twice(firstDate), twice(3e6), "Overflow: Line.DateTime is 3e+06"},
        {single(30.056f), single(nan),
         "Line.OnBeamCount is NaN: no beam current was read, not even a zero one"},
        {single(30.056f), single(infinity), "Overflow: Line.OnBeamCount is infinite"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        const std::string path = put("stored.mdb", "rundb/normal-v2000.mdb");
        auto bytes = test::DatabaseBytes::read(path);
        const std::size_t at = bytes.bytes.find(k.stored);
        ASSERT_NE(at, std::string::npos);
        // The bytes must occur once only; with a second match the test could alter a value other
        // than the one the case is about, and the message would name the wrong row or column.
        ASSERT_EQ(bytes.bytes.find(k.stored, at + 1), std::string::npos) << "not one place";
        // Both strings have the same length, 4 or 8 bytes, so nothing after them in the file moves
        // and the database stays readable around the changed value.
        bytes.bytes.replace(at, k.stored.size(), k.replacement);
        bytes.write(path);
        ui.messages.clear();
        search();
        EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{{MessageIcon::Critical,
                                                              path + ": result row 1: " + k.message,
                                                              "VarnexSearch"}}));
        EXPECT_EQ(result().outcome, SearchOutcome::Stopped);
        // Makes room for the next case, whose put() uses the same name and would fail on an
        // existing file.
        fs::remove(path);
    }
}

// The two rows before the bad one stay reported, and they count once in the totals although the
// file ends as Unreadable. recordCount stays 0 for a file that was not read to its end, so here it
// is less than rowsReported.
TEST_F(SearchRunTest, AFileThatStopsTheRunTellsWhatItReportedBeforeItOnce) {
    const std::string path = put("a.mdb", "rundb/null-oncount.mdb"); // row 3 has no count
    put("b.mdb", "rundb/normal-v2000.mdb");
    search();
    EXPECT_EQ(result().outcome, SearchOutcome::Stopped);
    const SearchFileResult& file = result().files.at(0);
    EXPECT_EQ(std::tuple(file.path, file.status, file.recordCount, file.rowsReported),
              std::tuple(path, SearchFileStatus::Unreadable, 0, 2));
    // Files behind the one that stopped the run are still listed, which lets a front end tell them
    // from files that were skipped.
    EXPECT_EQ(result().files.at(1).status, SearchFileStatus::NotSearched);
    EXPECT_EQ(result().totals.lineCount, 2);
}

// The message title tells which stage failed: MiscCheckDatabaseTable is the check that recognises
// a run database, and its failures cost only the file. The run still ends as Completed, with its
// summary as the second message.
TEST_F(SearchRunTest, AFileThatIsNoDatabaseShowsOneMessageAndTheSearchGoesOn) {
    put("a.mdb", "rundb/not-a-database.mdb");
    put("b.mdb", "rundb/normal-v2000.mdb");
    const auto lines = search();

    EXPECT_EQ(lines.size(), 4u);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].title, "MiscCheckDatabaseTable");
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(ui.messages[1], summary(" 3"));
    EXPECT_FALSE(searchFailed);
    EXPECT_EQ(result().files[0].status, SearchFileStatus::Unreadable);
    EXPECT_EQ(result().outcome, SearchOutcome::Completed);
}

// normal-v2000.mdb with the row count in a table definition changed: on
// page 24 the File table's, on page 44 the Count table's (offset 16).
std::string withRecordedRows(const std::string& path, std::size_t definitionPage,
                             std::uint32_t rows) {
    test::DatabaseBytes bytes = test::DatabaseBytes::read(path);
    // Only the recorded number changes, not the rows themselves, so the damage shows when the rows
    // found are compared with it. Returning the path lets a call wrap put() directly.
    bytes.setInt32(definitionPage * test::JetPageSize + 16, rows);
    bytes.write(path);
    return path;
}

// The File table is read to decide whether a file is a run database at all, so this damage comes
// to light early and the next file is still searched.
TEST_F(SearchRunTest, DamageFoundWhileRecognisingAFileShowsTheChecksMessageAndTheSearchGoesOn) {
    const std::string damaged = withRecordedRows(put("a.mdb", "rundb/normal-v2000.mdb"), 24, 2);
    put("b.mdb", "rundb/normal-v2000.mdb");
    const auto lines = search();

    EXPECT_EQ(lines.size(), 4u);
    EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{
                               {MessageIcon::Critical,
                                damaged + " is damaged: table File: 2 rows recorded, 1 readable",
                                "MiscCheckDatabaseTable"},
                               summary(" 3")}));
    EXPECT_FALSE(searchFailed);
    EXPECT_EQ(result().files[0].status, SearchFileStatus::Unreadable);
    EXPECT_EQ(result().files[1].status, SearchFileStatus::Searched);
    EXPECT_EQ(result().outcome, SearchOutcome::Completed);
}

// The same kind of damage as above, but in a table that recognising the file does not trip over.
// It comes up in the query, after the heading is written, and there it ends the run under the
// title VarnexSearch.
TEST_F(SearchRunTest, DamageFoundByTheQueryStopsTheRunNamingTheFileAndTheTable) {
    const std::string damaged = withRecordedRows(put("run.mdb", "rundb/normal-v2000.mdb"), 44, 239);
    const auto lines = search();

    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(ui.messages,
              (std::vector<RecordedMessage>{
                  {MessageIcon::Critical,
                   damaged + " is damaged: table Count: 239 rows recorded, 84 readable",
                   "VarnexSearch"}}));
    EXPECT_TRUE(searchFailed);
    EXPECT_EQ(result().files[0].status, SearchFileStatus::Unreadable);
    EXPECT_EQ(result().outcome, SearchOutcome::Stopped);
}

// No match is a normal end, not a failure: the label and the summary both appear with a count of
// 0, and the log holds the heading alone.
TEST_F(SearchRunTest, ASearchThatMatchesNothingWritesTheHeadingAndAZeroSummary) {
    const std::string path = put("normal.mdb", "rundb/normal-v2000.mdb");
    c.TextStandard.setText("99");
    EXPECT_EQ(search(), (std::vector<std::string>{kHeading}));
    EXPECT_EQ(status.labels, (std::vector<std::string>{label(path, " 0")}));
    EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{summary(" 0")}));
}

TEST_F(SearchRunTest, TheLogBoxIsEmptiedWhenARunStarts) {
    put("normal.mdb", "rundb/normal-v2000.mdb");
    // search() returns the whole content of the log box, so an old line that survived would turn
    // up as lines[0] in place of the heading.
    logBox.text = "an earlier report\r\n";
    const auto lines = search();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], kHeading);
}

// These refusals come after the status window is shown, so the window must be hidden again on the
// way out. That sets them apart from controls that are refused before a search starts at all.
TEST_F(SearchRunTest, RefusalsBeforeTheFirstDatabaseLeaveTheLogEmpty) {
    struct Case {
        std::string name;
        std::function<void()> arrange;
        RecordedMessage message;
    };
    const std::vector<Case> cases{
        {"no run database",
         [] {},
         {MessageIcon::Warning, "No .MDB file were found", "VarnexSearch"}},
        {"empty element box",
         [this] {
             put("normal.mdb", "rundb/normal-v2000.mdb");
             c.ComboElement.setText("");
         },
         {MessageIcon::Warning, "Invalid element symbol", "XrayGetKevLambda"}},
        {"a fixed spectrometer",
         [this] {
             put("normal.mdb", "rundb/normal-v2000.mdb");
             p.config.settings.hardware.NumberOfFixedSpecs = 1;
             p.config.settings.hardware.NumberOfTunableSpecs = 4;
             p.config.tables.scalers.FixedElement[0] = "Si";
             p.config.tables.scalers.FixedXray[0] = "ka";
             // Going by way of 2 makes the setting to 1 a real change of the box, whatever it held
             // before. It comes after the scaler tables are filled, so what follows from the
             // change sees the fixed spectrometer.
             c.ComboMotor.setText("2");
             c.ComboMotor.setText("1");
             c.ComboCrystal.setText("TAP");
         },
         {MessageIcon::Warning, "No spectrometer number specified", "XrayCalculatePositions"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The cases share one fixture object, so the directory, the messages and the recorded
        // window events are reset here, before arrange() puts in the files of its own case.
        fs::remove_all(runs());
        fs::create_directory(runs());
        ui.messages.clear();
        status = {};
        k.arrange();
        // Not even the heading is written, which is how a refusal differs from a search without
        // matches.
        EXPECT_EQ(search(), std::vector<std::string>{});
        EXPECT_EQ(ui.messages, std::vector<RecordedMessage>{k.message});
        EXPECT_TRUE(searchFailed);
        EXPECT_EQ(result().outcome, SearchOutcome::Refused);
        EXPECT_EQ(status.events, (std::vector<std::string>{"show", "hide"}));
        EXPECT_TRUE(status.labels.empty());
    }
}

// The element symbol is turned down while the controls are being taken over, before the run
// begins. The old log is therefore kept and the status window never appears, though the observer
// still hears Refused.
TEST_F(SearchRunTest, RefusedControlsStartNoSearch) {
    put("normal.mdb", "rundb/normal-v2000.mdb");
    logBox.text = "kept\r\n";
    c.ComboElement.setText("Qq");
    EXPECT_EQ(search(), std::vector<std::string>{"kept"});
    EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{{MessageIcon::Warning,
                                                          "Element Qq is an invalid element symbol",
                                                          "VarnexSave"}}));
    EXPECT_TRUE(status.events.empty());
    EXPECT_EQ(result().outcome, SearchOutcome::Refused);
}

// A missing deadtime matters only when the correction needs it: the same database stops at row 3
// with the box checked and gives its 4 lines with it unchecked. A missing count stops the run
// either way.
TEST_F(SearchRunTest, AnEmptyCountStopsTheRunAfterTheLinesBeforeIt) {
    struct Case {
        std::string fixture;
        bool deadtimeCorrection;
        std::string failure; // empty: the run completes
        // Report lines without the heading, which is why the check below adds 1.
        std::size_t lines;
    };
    const std::vector<Case> cases{
        {"rundb/null-oncount.mdb", true, "result row 3 has no OnCount value", 2},
        {"rundb/null-oncount.mdb", false, "result row 3 has no OnCount value", 2},
        {"rundb-search/null-deadtime.mdb", true, "result row 3 has no Deadtime value", 2},
        {"rundb-search/null-deadtime.mdb", false, "", 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fixture + (k.deadtimeCorrection ? " corrected" : " uncorrected"));
        fs::remove_all(runs());
        fs::create_directory(runs());
        ui.messages.clear();
        const std::string path = put("run.mdb", k.fixture);
        c.CheckUseDeadtimeCorrection.setChecked(k.deadtimeCorrection);

        const auto lines = search();
        EXPECT_EQ(lines.size(), 1 + k.lines);
        EXPECT_FALSE(ui.busy());
        if (k.failure.empty()) {
            EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{summary(" 4")}));
            EXPECT_FALSE(searchFailed);
            continue;
        }
        EXPECT_EQ(ui.messages,
                  (std::vector<RecordedMessage>{
                      {MessageIcon::Critical, path + ": " + k.failure, "VarnexSearch"}}));
        EXPECT_TRUE(searchFailed);
        EXPECT_EQ(result().outcome, SearchOutcome::Stopped);
        EXPECT_EQ(result().files[0].status, SearchFileStatus::Unreadable);
    }
}

TEST_F(SearchRunTest, CancelStopsTheRunAfterTheDatabaseBeingRead) {
    const std::string first = put("a.mdb", "rundb/normal-v2000.mdb");
    put("b.mdb", "rundb/beam-edge.mdb");
    // Were the old flag not cleared, the run would end before the first database and the log would
    // lack its three lines.
    p.session.CancelRequested = true; // left from an earlier run: showing the window clears it
    ui.onProcessEvents = [&] {
        // The hook waits for the first label, which appears once the matches of a database are
        // known. The request thus arrives in the middle of that database, and its lines must still
        // be written in full.
        if (!status.labels.empty())
            p.session.CancelRequested = true; // Cancel pressed while the first database was read
    };
    const auto lines = search();

    EXPECT_EQ(lines.size(), 4u); // the heading and the first database's lines
    EXPECT_EQ(status.labels, (std::vector<std::string>{label(first, " 3")}));
    EXPECT_TRUE(ui.messages.empty()); // no summary
    EXPECT_FALSE(ui.busy());
    EXPECT_FALSE(status.visible);
    EXPECT_TRUE(searchFailed);
    EXPECT_EQ(result().outcome, SearchOutcome::Cancelled);
    EXPECT_EQ(result().files[1].status, SearchFileStatus::NotSearched);
}

// Cancel pressed once the last database is done: nothing was left to stop,
// so the run is complete.
TEST_F(SearchRunTest, ACancelAfterTheLastDatabaseLeavesTheRunComplete) {
    put("a.mdb", "rundb/normal-v2000.mdb");
    put("b.mdb", "rundb/normal-v2000.mdb");
    ui.onProcessEvents = [&] {
        // The second label belongs to the last database. The log must hold 1 + 3 + 3 = 7 lines,
        // and the late request must neither suppress the summary nor mark the run as failed.
        if (status.labels.size() == 2)
            p.session.CancelRequested = true;
    };
    const auto lines = search();

    EXPECT_EQ(lines.size(), 7u);
    EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{summary(" 6")}));
    EXPECT_FALSE(searchFailed);
    EXPECT_EQ(result().outcome, SearchOutcome::Completed);
}

// Files that are no run database are not searched, yet a Cancel pressed
// among them stops the run at the next file, not at the next run database.
TEST_F(SearchRunTest, ACancelAmongFilesThatAreNotSearchedStopsAtTheNextFile) {
    put("a.mdb", "rundb/normal-v2000.mdb");
    put("b.mdb", "rundb/not-a-database.mdb");
    put("c.mdb", "rundb/no-file-table.mdb");
    put("d.mdb", "rundb/no-file-table.mdb");
    put("e.mdb", "rundb/normal-v2000.mdb");
    // The hook runs when b.mdb is done, and b.mdb gets no label, so the status window could not
    // serve as the trigger here.
    recorder.onFileFinished = [&](std::size_t index) {
        if (index == 1)
            p.session.CancelRequested = true;
    };
    const auto lines = search();

    EXPECT_EQ(lines.size(), 4u); // the heading and a.mdb's lines
    EXPECT_TRUE(searchFailed);
    EXPECT_EQ(result().outcome, SearchOutcome::Cancelled);
    EXPECT_EQ(result().files[1].status, SearchFileStatus::Unreadable);
    // If the request were looked at only before a run database, c.mdb and d.mdb would come out as
    // Skipped instead of NotSearched.
    for (std::size_t i = 2; i < 5; ++i)
        EXPECT_EQ(result().files[i].status, SearchFileStatus::NotSearched) << i;
}

TEST_F(SearchRunTest, AFileThatVanishedAfterTheWalkEndsTheRunWithoutAMessage) {
    put("a.mdb", "rundb/normal-v2000.mdb");
    const std::string second = put("b.mdb", "rundb/normal-v2000.mdb");
    // The file is removed when the first one is reached, by which time the list of files is
    // already made. Removed any earlier, it would not be in the list and the run would simply
    // complete.
    recorder.onFileStarted = [&](std::size_t index, const std::string&) {
        if (index == 0)
            fs::remove(second);
    };
    const auto lines = search();

    EXPECT_EQ(lines.size(), 4u);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(searchFailed);
    EXPECT_FALSE(ui.busy());
    // The run stops without a summary too, so the outcome and searchFailed are what tells this end
    // from a completed one.
    EXPECT_EQ(result().outcome, SearchOutcome::Stopped);
}

// A link whose target does not exist was never a database: it is one more file
// that cannot be opened, not a file that vanished during the run.
TEST_F(SearchRunTest, ALinkToNothingIsAFileThatCannotBeOpened) {
    const std::string dangling = runs() + "/a.mdb";
    // The first argument is the target and the second the link; creating a link does not need the
    // target to exist.
    fs::create_symlink(runs() + "/missing-target.mdb", dangling);
    put("b.mdb", "rundb/normal-v2000.mdb");
    const auto lines = search();

    EXPECT_EQ(lines.size(), 4u);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(ui.messages[0].title, "MiscCheckDatabaseTable");
    // rfind with start position 0 can match only at the beginning, so this checks that the message
    // opens with the link's own path. The wording after it is left open.
    EXPECT_EQ(ui.messages[0].text.rfind(dangling, 0), 0u) << ui.messages[0].text;
    EXPECT_EQ(ui.messages[1], summary(" 3"));
    EXPECT_FALSE(searchFailed);
    EXPECT_EQ(result().outcome, SearchOutcome::Completed);
    EXPECT_EQ(result().files[0].status, SearchFileStatus::Unreadable);
    EXPECT_EQ(result().files[1].status, SearchFileStatus::Searched);
}

} // namespace
} // namespace varnex
