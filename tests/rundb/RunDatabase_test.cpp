/*
 * Opens small run databases and checks what RunDatabase reads from them, which files it refuses
 * and with what words, and how it treats the lock files of other programs. Tests that only read
 * take the stored files through fixture(); those that change a file, or put others beside it,
 * derive from RunDatabaseCopy and work in a temporary directory. The expected query results stand
 * in one table, QueryCases, which a single test walks through with the criteria named by letter.
 * The lock tests play the other program themselves, through HeldUserLock, within the same process.
 */
#include "rundb/RunDatabase.h"

#include "failure/FailureReporter.h"
#include "misc/Format.h"
#include "rundb/CheckDatabaseTable.h"
#include "support/RecordingUserInterface.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <cstring>
#include <fstream>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace varnex {
namespace {

using test::MiscCheckDatabaseTable;

std::string fixture(const std::string& name) {
    return test::testData("rundb/" + name).string();
}

const SearchCriteria CriteriaA{"Si", "ka", "TAP", 1, 1, 14, 15.0f};
const SearchCriteria CriteriaB{"Fe", "ka", "LIF", 2, 1, 26, 15.0f};
const SearchCriteria CriteriaC{"Si", "ka", "TAP", 1, 1, 14, 15.5f};

// Any letter other than A and B gives CriteriaC, so a new set of criteria needs its own branch
// here.
const SearchCriteria& criteria(char id) {
    return id == 'A' ? CriteriaA : id == 'B' ? CriteriaB : CriteriaC;
}

// Stored SINGLE values are compared as the 32-bit values they are.
void expectStored(std::optional<double> actual, std::optional<double> expected, const char* field) {
    // Both must hold a value or both be empty before either is dereferenced. An ASSERT leaves only
    // this helper; the calling test goes on with the next field.
    ASSERT_EQ(actual.has_value(), expected.has_value()) << field;
    if (expected) {
        // The single nearest to 27683.1 is 27683.099609375, which as a double differs from the
        // 27683.1 written in the table. Rounding both sides to 32 bits makes them equal again.
        EXPECT_EQ(static_cast<float>(*actual), static_cast<float>(*expected)) << field;
    }
}

// The fields stand in the order of the query's columns, so the table can fill them by position.
// Those that may be NULL in a database are optional; the time is kept as ISO text, so that it can
// be read and compared to the second.
struct ExpectedRow {
    const char* Symbol;
    const char* Xray;
    double Motor;
    const char* Crystal;
    std::optional<double> OnPeak, Deadtime;
    double Types, Kilovolts, Numbers;
    std::optional<double> OnCount;
    const char* DateTime;
    std::optional<double> OnBeamCount;
    double RowOrder;
};

// An empty list of rows is an expectation of its own: the query must run and find nothing, as with
// criteria C in normal-v2000.mdb.
struct QueryCase {
    const char* file;
    char criteria;
    std::vector<ExpectedRow> rows;
};

// Every row of the shared fixtures' expectations, in the order of each file's
// Count table (orphans.mdb stores its counts as lines 3, 1, 2).
const std::vector<QueryCase> QueryCases = {
    {"normal-v2000.mdb",
     'A',
     {
         {"Si", "ka", 1, "TAP", 27683.1, 2.8e-06, 1, 15, 14, 25506, "2025-03-14T09:02:17", 30.056,
          1},
         {"Si", "ka", 1, "TAP", 27683.1, 2.8e-06, 1, 15, 14, 25646, "2025-03-14T09:04:49", 30.094,
          1},
         {"Si", "ka", 1, "TAP", 27683.1, 2.8e-06, 1, 15, 14, 25474.4, "2025-03-14T09:07:22", 29.991,
          1},
     }},
    {"normal-v2000.mdb",
     'B',
     {
         {"Fe", "ka", 2, "LIF", 48112.3, 3.1e-06, 1, 15, 26, 11739.2, "2025-03-14T09:12:06", 29.961,
          2},
         {"Fe", "ka", 2, "LIF", 48112.3, 3.1e-06, 1, 15, 26, 11736.6, "2025-03-14T09:14:32", 30.052,
          2},
         {"Fe", "ka", 2, "LIF", 48112.3, 3.1e-06, 1, 15, 26, 11696.6, "2025-03-14T09:17:00", 30, 2},
     }},
    {"normal-v2000.mdb", 'C', {}},
    {"FILE-upper.MDB",
     'A',
     {
         {"Si", "ka", 1, "TAP", 27683, 2.8e-06, 1, 15, 14, 25472.2, "2025-04-09T10:00:03", 29.926,
          1},
         {"Si", "ka", 1, "TAP", 27683, 2.8e-06, 1, 15, 14, 25490.2, "2025-04-09T10:01:33", 30.042,
          1},
     }},
    {"symbol-case.mdb",
     'A',
     {
         {"si", "ka", 1, "TAP", 27684, 2.8e-06, 1, 15, 14, 25388.8, "2025-04-15T08:45:00", 29.996,
          1},
         {"si", "ka", 1, "TAP", 27684, 2.8e-06, 1, 15, 14, 25260.7, "2025-04-15T08:46:30", 29.944,
          1},
         {"SI", "KA", 1, "tap", 27683.5, 2.8e-06, 1, 15, 14, 25369.7, "2025-04-15T08:50:14", 29.969,
          2},
         {"SI", "KA", 1, "tap", 27683.5, 2.8e-06, 1, 15, 14, 25366.8, "2025-04-15T08:51:48", 29.979,
          2},
         {"Si", "Ka", 1, "Tap", 27682.3, 2.8e-06, 1, 15, 14, 25397.5, "2025-04-15T08:54:40", 30.048,
          3},
     }},
    {"symbol-case.mdb",
     'B',
     {
         {"FE", "ka", 2, "Lif", 48112.7, 3.1e-06, 1, 15, 26, 11650.5, "2025-04-15T08:58:34", 30.015,
          4},
         {"FE", "ka", 2, "Lif", 48112.7, 3.1e-06, 1, 15, 26, 11624.5, "2025-04-15T09:00:03", 30.011,
          4},
     }},
    {"kv-variants.mdb",
     'A',
     {
         {"Si", "ka", 1, "TAP", 27682.2, 2.8e-06, 1, 15, 14, 25388.5, "2025-04-22T09:30:12", 30.038,
          1},
         {"Si", "ka", 1, "TAP", 27682.2, 2.8e-06, 1, 15, 14, 25374.4, "2025-04-22T09:31:41", 30.034,
          1},
     }},
    {"kv-variants.mdb",
     'C',
     {
         {"Si", "ka", 1, "TAP", 27682.7, 2.8e-06, 1, 15.5, 14, 25990.7, "2025-04-22T09:34:39",
          30.046, 2},
         {"Si", "ka", 1, "TAP", 27682.7, 2.8e-06, 1, 15.5, 14, 25847.6, "2025-04-22T09:36:14",
          30.007, 2},
     }},
    {"beam-edge.mdb",
     'A',
     {
         {"Si", "ka", 1, "TAP", 27682.5, 2.8e-06, 1, 15, 14, 25388.4, "2025-05-06T10:12:00", 30.012,
          1},
         {"Si", "ka", 1, "TAP", 27682.5, 2.8e-06, 1, 15, 14, 25358.7, "2025-05-06T10:13:36", 0, 1},
         {"Si", "ka", 1, "TAP", 27682.5, 2.8e-06, 1, 15, 14, 25312.7, "2025-05-06T10:15:03", -0.5,
          1},
         {"Si", "ka", 1, "TAP", 27682.5, 2.8e-06, 1, 15, 14, 25353.9, "2025-05-06T10:16:28",
          std::nullopt, 1},
         {"Si", "ka", 1, "TAP", 27682.5, 2.8e-06, 1, 15, 14, 25264.8, "2025-05-06T10:17:55", 29.987,
          1},
         {"Si", "ka", 1, "TAP", 27682.5, 2.8e-06, 1, 15, 14, 25375.8, "2025-05-06T10:19:23", 0.001,
          1},
     }},
    {"names-case.mdb",
     'A',
     {
         {"Si", "ka", 1, "TAP", 27683.7, 2.8e-06, 1, 15, 14, 25142.9, "2025-06-03T11:11:11", 30.024,
          1},
         {"Si", "ka", 1, "TAP", 27683.7, 2.8e-06, 1, 15, 14, 25212.2, "2025-06-03T11:12:44", 29.959,
          1},
     }},
    {"type-variants.mdb",
     'A',
     {
         {"Si", "ka", 1, "TAP", 27711.4375, 2.75e-06, 1, 15, 14, 25183.64321, "2025-06-10T14:20:00",
          30.0123456, 1},
         {"Si", "ka", 1, "TAP", 27711.4375, 2.75e-06, 1, 15, 14, 25133.74321, "2025-06-10T14:21:29",
          30.051, 1},
     }},
    {"orphans.mdb",
     'A',
     {
         {"Si", "ka", 1, "TAP", 27683.8, 2.8e-06, 1, 15, 14, 25127.9, "2025-06-17T09:03:37", 29.962,
          5},
         {"Si", "ka", 1, "TAP", 27683.8, 2.8e-06, 1, 15, 14, 25182.2, "2025-06-17T09:00:30", 29.921,
          5},
         {"Si", "ka", 1, "TAP", 27683.8, 2.8e-06, 1, 15, 14, 25245.2, "2025-06-17T09:02:04", 30.05,
          5},
     }},
    {"null-oncount.mdb",
     'A',
     {
         {"Si", "ka", 1, "TAP", 27683.5, 2.8e-06, 1, 15, 14, 24996.9, "2025-08-07T09:00:00", 29.946,
          1},
         {"Si", "ka", 1, "TAP", 27683.5, 2.8e-06, 1, 15, 14, 25074.3, "2025-08-07T09:01:27", 30.008,
          1},
         {"Si", "ka", 1, "TAP", 27683.5, 2.8e-06, 1, 15, 14, std::nullopt, "2025-08-07T09:02:56",
          30.054, 1},
         {"Si", "ka", 1, "TAP", 27683.5, 2.8e-06, 1, 15, 14, 24943.6, "2025-08-07T09:04:27", 29.943,
          1},
     }},
};

TEST(RunDatabaseQuery, GivesTheExpectedRowsInCountTableOrder) {
    for (const QueryCase& c : QueryCases) {
        SCOPED_TRACE(std::string(c.file) + " criteria " + c.criteria);
        RunDatabase database(fixture(c.file));
        const std::vector<RunQueryRow> rows = database.query(criteria(c.criteria));
        // The loop indexes both lists, so their sizes must agree first. A difference ends the
        // whole test, and the files after this one are not tried.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i + 1));
            const RunQueryRow& row = rows[i];
            const ExpectedRow& want = c.rows[i];
            EXPECT_EQ(row.Symbol, want.Symbol);
            EXPECT_EQ(row.Xray, want.Xray);
            EXPECT_EQ(row.Motor, want.Motor);
            EXPECT_EQ(row.Crystal, want.Crystal);
            expectStored(row.OnPeak, want.OnPeak, "OnPeak");
            expectStored(row.Deadtime, want.Deadtime, "Deadtime");
            EXPECT_EQ(row.Types, want.Types);
            expectStored(row.Kilovolts, want.Kilovolts, "Kilovolts");
            EXPECT_EQ(row.Numbers, want.Numbers);
            expectStored(row.OnCount, want.OnCount, "OnCount");
            ASSERT_TRUE(row.DateTime.has_value());
            EXPECT_EQ(IsoDateTime(*row.DateTime), want.DateTime);
            expectStored(row.OnBeamCount, want.OnBeamCount, "OnBeamCount");
            EXPECT_EQ(row.RowOrder, want.RowOrder);
        }
    }
}

// The nearest single to 25183.64321 is 25183.642578125, so these exact comparisons fail if a value
// stored as a double passes through 32 bits anywhere on its way. The table test above cannot
// notice that, since it rounds both sides.
TEST(RunDatabaseQuery, KeepsMoreDigitsThanASingleHolds) {
    RunDatabase database(fixture("type-variants.mdb"));
    const auto rows = database.query(CriteriaA);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].OnCount, 25183.64321);
    EXPECT_EQ(rows[0].OnBeamCount, 30.0123456);
}

TEST(RunDatabaseQuery, TrimsTheCriteriaTextsAndIgnoresTheirCase) {
    SearchCriteria typed = CriteriaA;
    typed.ElementSymbol = " si ";
    typed.XrayLine = "KA";
    typed.SpectrometerCrystal = "tap ";
    RunDatabase database(fixture("normal-v2000.mdb"));
    const auto rows = database.query(typed);
    ASSERT_EQ(rows.size(), 3u);
    // The row carries the spelling stored in the database, not the one that was typed.
    EXPECT_EQ(rows[0].Symbol, "Si");
    EXPECT_EQ(rows[0].Crystal, "TAP");
}

TEST(RunDatabaseQuery, OtherConditionsMatchNothing) {
    struct Case {
        const char* what;
        SearchCriteria criteria;
    };
    // Each case differs from CriteriaA in one field only, so a query that dropped that condition
    // would find the three rows of CriteriaA. The last case shows that only the blanks around a
    // text are trimmed, not those inside it.
    for (const Case& c : std::initializer_list<Case>{
             {"motor", {"Si", "ka", "TAP", 4, 1, 14, 15.0f}},
             {"sample type", {"Si", "ka", "TAP", 1, 2, 14, 15.0f}},
             {"standard", {"Si", "ka", "TAP", 1, 1, 13, 15.0f}},
             {"crystal", {"Si", "ka", "PET", 1, 1, 14, 15.0f}},
             {"line", {"Si", "kb", "TAP", 1, 1, 14, 15.0f}},
             {"symbol with a blank inside", {"S i", "ka", "TAP", 1, 1, 14, 15.0f}},
         }) {
        RunDatabase database(fixture("normal-v2000.mdb"));
        EXPECT_TRUE(database.query(c.criteria).empty()) << c.what;
    }
}

// A file to change for one test: a copy in a temporary directory.
class RunDatabaseCopy : public ::testing::Test {
  protected:
    // Without a second name the copy keeps the name of the original. copy_file throws when the
    // target exists, so a test that copies twice needs two names or has to remove the first copy.
    std::string copy(const std::string& name, const std::string& as = "") {
        const std::string target = dir.dirWithSlash() + (as.empty() ? name : as);
        fs::copy_file(fixture(name), target);
        return target;
    }
    test::TempDir dir;
    // Must stay declared before failure, which is built from it: members are initialised in the
    // order of their declaration.
    test::RecordingUserInterface ui;
    FailureReporter failure{ui};
};

// A voltage stored in single precision matches the same voltage searched for,
// even where the 32-bit value is not the decimal one (15.1 is 15.1000003...).
TEST_F(RunDatabaseCopy, VoltageComparesInSinglePrecision) {
    const std::string path = copy("kv-variants.mdb");
    // Standard 14 at 20 kV is the one 20.0 on the Sample page; store 15.1 there.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    // Reads the whole file to find the place to change. The extra parentheses keep the line from
    // being parsed as the declaration of a function.
    std::string bytes((std::istreambuf_iterator<char>(file)), {});
    const float twenty = 20.0f, fifteenPointOne = 15.1f;
    // The four bytes are the single 15.5 in little-endian order, the voltage of another sample in
    // this file. Its offset divided by the page size of 4096 gives the number of the page the
    // samples are on. The length is passed because the text begins with zero bytes.
    const std::size_t samplePage = bytes.find(std::string("\x00\x00\x78\x41", 4)) / 4096;
    std::vector<std::size_t> found;
    // A value in a row need not be aligned, so every byte offset is tried. The condition on at + 4
    // keeps the comparison within the page.
    for (std::size_t at = samplePage * 4096; at + 4 <= (samplePage + 1) * 4096; ++at)
        if (std::memcmp(&bytes[at], &twenty, 4) == 0)
            found.push_back(at);
    // With more than one match the write below might change something other than the voltage, so
    // the test stops here.
    ASSERT_EQ(found.size(), 1u);
    // The stream was last read from, and a file stream needs a seek between reading and writing.
    // This one also sets the place.
    file.seekp(static_cast<std::streamoff>(found[0]));
    file.write(reinterpret_cast<const char*>(&fifteenPointOne), 4);
    // Closing writes the buffered bytes to the file; RunDatabase opens it by itself and would
    // otherwise still see 20.
    file.close();

    SearchCriteria wanted = CriteriaA;
    wanted.KeV = 15.1f;
    RunDatabase database(path);
    const auto rows = database.query(wanted);
    // Without rows the loop below would check nothing and pass.
    ASSERT_FALSE(rows.empty());
    for (const RunQueryRow& row : rows) {
        EXPECT_EQ(static_cast<float>(row.Kilovolts), 15.1f);
        // Row order 3 shows that the rows belong to the sample that was changed.
        EXPECT_EQ(row.RowOrder, 3);
    }
    // The one 20 was overwritten, so a search for it now finds nothing.
    wanted.KeV = 20.0f;
    EXPECT_TRUE(database.query(wanted).empty());
}

TEST_F(RunDatabaseCopy, RowsOfAFileChangedWhileReadAreNotUsed) {
    for (const bool grow : {false, true}) {
        const std::string path = copy("normal-v2000.mdb", grow ? "grown.mdb" : "touched.mdb");
        RunDatabase database(path);
        // The database is open and its File table has been read before the file changes, so the
        // change falls between two reads of the same object.
        EXPECT_TRUE(database.isRunDatabase());
        if (grow) {
            // A full page is added, so the size remains a whole number of pages and only the
            // growth can give the change away. The temporary stream is closed at the end of the
            // statement, before the query runs.
            std::ofstream(path, std::ios::app | std::ios::binary) << std::string(4096, '\0');
        } else {
            // The first entry leaves the access time alone, the second sets the modification time
            // to a moment in 2001. Size and content stay the same, so the time alone must be
            // enough.
            const timespec times[2] = {{0, UTIME_OMIT}, {1'000'000'000, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        }
        try {
            database.query(CriteriaA);
            ADD_FAILURE() << "the changed file was used";
        } catch (const std::exception& caught) {
            EXPECT_EQ(caught.what(),
                      path + " changed while it was being read; nothing read from it is used");
        }
    }
}

// ---------------------------------------------------------------- recognition

TEST(MiscCheckDatabaseTable, FindsTheTableInAnyLetterCase) {
    struct Case {
        const char* file;
        bool hasFile;
    };
    for (const Case& c : std::initializer_list<Case>{{"normal-v2000.mdb", true},
                                                     {"FILE-upper.MDB", true},
                                                     {"file-lower.Mdb", true},
                                                     {"no-file-table.mdb", false}}) {
        test::RecordingUserInterface ui;
        FailureReporter failure{ui};
        // Set beforehand to show that the check clears a flag left by an earlier failure. A
        // database without the table is no failure either: the answer is false, with no message
        // and the flag down.
        failure.ErrorFlag = true;
        EXPECT_EQ(MiscCheckDatabaseTable(failure, "File", fixture(c.file)), c.hasFile) << c.file;
        EXPECT_FALSE(failure.ErrorFlag) << c.file;
        EXPECT_TRUE(ui.messages.empty()) << c.file;
    }
}

TEST_F(RunDatabaseCopy, AFileThatIsNoDatabaseGetsOneMessage) {
    fs::copy_file(fixture("not-a-database.mdb"), dir.path() / "text.mdb");
    fs::copy_file(fixture("zero-length.mdb"), dir.path() / "empty.mdb");
    // Three full pages, so the size is in order and the missing signature is what gets reported.
    dir.write("zeros.mdb", std::string(3 * 4096, '\0'));
    const std::string cut = copy("normal-v2000.mdb", "cut.mdb");
    // The copy has 67 pages, 274,432 bytes; 100 less leaves the 274,332 named in the message
    // below. Its start is intact, so the signature is not what stops it.
    fs::resize_file(cut, fs::file_size(cut) - 100);
    // Opening a pipe for reading normally blocks until someone writes to it, so a check that
    // simply opened the file would hang here. The link shows that the kind of the target counts,
    // not that of the link.
    ASSERT_EQ(mkfifo((dir.dirWithSlash() + "pipe.mdb").c_str(), 0644), 0);
    fs::create_symlink(dir.path() / "pipe.mdb", dir.path() / "link.mdb");
    struct Case {
        const char* file;
        const char* cause;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"text.mdb", " is not a database: it does not start with the Jet signature"},
             {"empty.mdb", " is not a database: it is empty"},
             {"zeros.mdb", " is not a database: it does not start with the Jet signature"},
             {"cut.mdb", " is damaged: its size, 274332 bytes, is not a whole number of pages"},
             {"link.mdb", " is not a database: it is not a regular file"},
             {"missing.mdb", " cannot be opened: No such file or directory"},
         }) {
        // All cases share the fixture's ui, so the message of the case before has to go first.
        ui.messages.clear();
        const std::string path = dir.dirWithSlash() + c.file;
        EXPECT_FALSE(MiscCheckDatabaseTable(failure, "File", path));
        EXPECT_TRUE(failure.ErrorFlag);
        EXPECT_EQ(ui.messages,
                  (std::vector<test::RecordedMessage>{
                      {MessageIcon::Critical, path + c.cause, "MiscCheckDatabaseTable"}}));
    }
}

TEST_F(RunDatabaseCopy, ALinkToADatabaseIsFollowed) {
    // The target is called real.bin: neither the link nor the ending of the file behind it keeps
    // the database from being read.
    fs::create_symlink(copy("normal-v2000.mdb", "real.bin"), dir.path() / "alias.mdb");
    EXPECT_TRUE(MiscCheckDatabaseTable(failure, "File", dir.dirWithSlash() + "alias.mdb"));
    EXPECT_TRUE(ui.messages.empty());
}

// Unlike the texts of a search, the type is neither trimmed nor compared without regard to case:
// "kestrum" and "KESTRUM " are returned as stored and are not accepted.
TEST(RunDatabaseRecognition, OnlyTheExactTypeInTheFirstRecordIsARunDatabase) {
    struct Case {
        const char* file;
        std::optional<std::string> type;
    };
    for (const Case& c : std::initializer_list<Case>{{"normal-v2000.mdb", "KESTRUM"},
                                                     {"FILE-upper.MDB", "KESTRUM"},
                                                     {"type-kestrum-lower.mdb", "kestrum"},
                                                     {"type-kestrum-blank.mdb", "KESTRUM "},
                                                     {"type-second-record.mdb", "STANDARD"}}) {
        RunDatabase database(fixture(c.file));
        EXPECT_EQ(database.fileType(), c.type) << c.file;
        EXPECT_EQ(database.isRunDatabase(), c.type == "KESTRUM") << c.file;
    }
}

TEST(RunDatabaseRecognition, AFileTableWithoutRecordOrTypeStopsTheSearch) {
    struct Case {
        const char* file;
        const char* cause;
    };
    for (const Case& c :
         std::initializer_list<Case>{{"empty-file-table.mdb", ": the File table holds no record"},
                                     {"no-type-column.mdb", ": the File table has no field Type"},
                                     {"no-file-table.mdb", " has no table File"}}) {
        // Opened outside the try block, because opening must succeed for all three files; the
        // failure belongs to the recognition. There a missing File table raises an error, while
        // MiscCheckDatabaseTable merely answers false.
        RunDatabase database(fixture(c.file));
        try {
            database.isRunDatabase();
            ADD_FAILURE() << c.file << " was read";
        } catch (const RuntimeFailure& caught) {
            EXPECT_EQ(caught.what(), fixture(c.file) + c.cause);
        }
    }
}

TEST(RunDatabaseRecognition, ListsTheTablesInCatalogOrder) {
    RunDatabase database(fixture("names-case.mdb"));
    std::vector<std::string> user;
    // The library's own system tables begin with MSys and are left out. The remaining names must
    // keep the letter case they are stored in.
    for (const std::string& name : database.tableNames())
        if (name.rfind("MSys", 0) != 0)
            user.push_back(name);
    EXPECT_EQ(user, (std::vector<std::string>{"File", "SAMPLE", "line", "ELEMENT", "count",
                                              "Standard", "Analysis", "Image", "Setup"}));
}

// ---------------------------------------------------------------- lock files

// What a program that has the database open holds: a lock on its own byte of
// the user area of the lock file.
class HeldUserLock {
  public:
    explicit HeldUserLock(const std::string& lockFile) {
        // A write lock can only be set through a descriptor that is open for writing.
        fd_ = open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
        // The braces set every field to zero, which matters for l_pid: the kernel refuses a lock
        // of the kind used below when it is not zero.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // The byte lies far beyond the 64 bytes the tests write to the lock file. Locks may cover
        // bytes past the end of a file, so the file need not grow.
        lock.l_start = 0x10000003;
        lock.l_len = 1;
        // The lock belongs to the open file description, not to the process. An ordinary F_SETLK
        // lock would not conflict with others of the same process, and the test could not stand in
        // for another program.
        held_ = fd_ >= 0 && fcntl(fd_, F_OFD_SETLK, &lock) == 0;
    }
    // Closing the descriptor also releases the lock, so the database counts as in use exactly as
    // long as this object lives.
    ~HeldUserLock() {
        if (fd_ >= 0)
            close(fd_);
    }
    // A copy would close the same descriptor a second time.
    HeldUserLock(const HeldUserLock&) = delete;
    HeldUserLock& operator=(const HeldUserLock&) = delete;
    // A constructor cannot use ASSERT, so each test has to ask this before it relies on the lock.
    bool held() const { return held_; }

  private:
    int fd_ = -1;
    bool held_ = false;
};

// The whole content and the modification time in nanoseconds. The access time is left out, since
// reading alone may change it.
std::pair<std::string, timespec> contentAndTime(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    struct stat status {};
    stat(path.c_str(), &status);
    return {bytes, status.st_mtim};
}

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

TEST_F(RunDatabaseCopy, ADatabaseHeldOpenByAnotherProgramIsRefused) {
    // The lock file is found whatever the case of its letters, although the file system tells
    // these names apart.
    for (const char* lockName : {"run.ldb", "RUN.LDB", "Run.Ldb"}) {
        SCOPED_TRACE(lockName);
        const std::string path = copy("normal-v2000.mdb", "run.mdb");
        dir.write(lockName, std::string(64, 'x'));
        {
            // The inner block ends the lock before the files are removed for the next round.
            HeldUserLock user(dir.dirWithSlash() + lockName);
            ASSERT_TRUE(user.held());
            const auto before = contentAndTime(dir.path() / lockName);
            try {
                RunDatabase database(path);
                ADD_FAILURE() << "opened while in use";
            } catch (const RuntimeFailure& caught) {
                EXPECT_EQ(caught.what(), path + " is in use by another program");
            }
            // Recognition test 1 shares the database, as the engine allows.
            EXPECT_TRUE(MiscCheckDatabaseTable(failure, "File", path));
            // Taken after both the refused opening and the shared check, so neither may have
            // written to the other program's lock file.
            const auto after = contentAndTime(dir.path() / lockName);
            EXPECT_EQ(after.first, before.first);
            EXPECT_TRUE(sameTime(after.second, before.second));
        }
        // copy_file would throw on a run.mdb left from this round, and a remaining lock file would
        // blur which spelling the next round tests.
        fs::remove(path);
        fs::remove(dir.path() / lockName);
    }
}

// Each directory is listed once for the lock files of all its databases;
// a lock file that appears later must still be seen.
TEST_F(RunDatabaseCopy, ALockFileThatAppearsAfterAnEarlierOpenIsSeen) {
    const std::string path = copy("normal-v2000.mdb", "run.mdb");
    // Both copies are made before the first opening, so the lock file is the only thing added to
    // the directory afterwards.
    const std::string other = copy("normal-v2000.mdb", "other.mdb");
    // The braces matter: with parentheses the statement would declare a variable called path
    // instead of opening the database.
    EXPECT_NO_THROW(RunDatabase{path});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_NO_THROW(RunDatabase{other}); // from the listing made for run.mdb
    dir.write("RUN.LDB", std::string(64, 'x'));
    HeldUserLock user(dir.dirWithSlash() + "RUN.LDB");
    ASSERT_TRUE(user.held());
    EXPECT_THROW(RunDatabase{path}, RuntimeFailure);
    // The lock file is matched by name, so other.mdb in the same directory stays free.
    EXPECT_NO_THROW(RunDatabase{other});
}

TEST_F(RunDatabaseCopy, AStaleLockFileIsIgnored) {
    const std::string path = copy("normal-v2000.mdb", "run.mdb");
    dir.write("run.ldb", std::string(64, 'x'));
    // A lock outside the user area does not mark a user.
    const int fd = open((dir.dirWithSlash() + "run.ldb").c_str(), O_RDWR | O_CLOEXEC);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // Three bytes below the one HeldUserLock takes. The lock is held until the close at the end,
    // so both the opening and the recognition happen beside it.
    lock.l_start = 0x10000000;
    lock.l_len = 1;
    ASSERT_EQ(fcntl(fd, F_OFD_SETLK, &lock), 0);
    RunDatabase database(path);
    EXPECT_TRUE(database.isRunDatabase());
    close(fd);
}

TEST_F(RunDatabaseCopy, NoLockFileIsCreated) {
    const std::string path = copy("normal-v2000.mdb", "run.mdb");
    {
        RunDatabase database(path);
        database.query(CriteriaA);
    }
    // The copy itself is the one entry allowed. It is counted after the database is closed, so
    // anything left behind by opening, querying or closing would show.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// Recognition and query read the files and nothing else: every byte and
// every modification time stays as it was.
TEST_F(RunDatabaseCopy, ReadingLeavesEveryFileUnchanged) {
    dir.copyFrom("rundb");
    std::map<fs::path, std::pair<std::string, timespec>> before;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        before[entry.path()] = contentAndTime(entry.path());
    // Guards against an empty or partial copy, with which the loops below would prove little.
    ASSERT_GT(before.size(), 10u);
    for (const auto& [path, unused] : before) {
        if (!MiscCheckDatabaseTable(failure, "File", path.string()))
            continue;
        // Some of the files are made to stop the recognition or the query. That is no failure
        // here: a file must stay unchanged on those paths too.
        try {
            RunDatabase database(path.string());
            if (database.isRunDatabase())
                database.query(CriteriaA);
        } catch (const RuntimeFailure&) {
        }
    }
    std::size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        ++entries;
        const auto after = contentAndTime(entry.path());
        // Checked first because operator[] on the map would quietly add an entry for an unknown
        // file.
        ASSERT_TRUE(before.contains(entry.path())) << entry.path();
        EXPECT_EQ(after.first, before[entry.path()].first) << entry.path();
        EXPECT_TRUE(sameTime(after.second, before[entry.path()].second)) << entry.path();
    }
    // The loop finds new and changed files; the equal count shows that none has disappeared.
    EXPECT_EQ(entries, before.size());
}

} // namespace
} // namespace varnex
