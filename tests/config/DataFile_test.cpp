/*
 * Tests DataFile, which reads and writes the suite's text files field by field. The first two
 * tables pair file contents with a sequence of reads and give either the expected values or the
 * failure text. The remaining tests cover the end of the file, opening, closing and writing.
 * Failures arrive as RuntimeFailure exceptions whose text the tests compare, and a file that could
 * not be opened must leave the object closed.
 */
#include "config/tables/DataFile.h"

#include "failure/FailureReporter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

namespace varnex {
namespace {

// One field read: its kind and what it must give.
struct Read {
    // The kind decides which reader is called, because the same characters can give different
    // values: "5" in quotes is the text 5 but the number 0.
    enum Kind { Text, Number, Single, Integer } kind;
    std::string text;
    double number = 0;
};
// This and the next three functions build one expected read each, which keeps the table below
// short enough to compare with the file text beside it.
Read T(std::string text) {
    return {Read::Text, std::move(text)};
}
Read N(double number) {
    return {Read::Number, {}, number};
}
Read S(double number) {
    return {Read::Single, {}, number};
}
Read I(double number) {
    return {Read::Integer, {}, number};
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique within its table.
struct FieldCase {
    const char* name;
    std::string content;
    std::vector<Read> reads;
};

// Each case is one file text with the complete list of its fields. Numbers end at a blank, a tab,
// a comma or a line end, whereas unquoted text runs on to the comma or line end and keeps its
// inner and trailing blanks.
class DataFileFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(DataFileFields, ReadsTheFieldsInOrder) {
    const FieldCase& c = GetParam();
    test::TempDir dir;
    dir.write("FIELDS.DAT", c.content);
    DataFile file;
    file.openForReading(dir.path().string() + "/FIELDS.DAT");
    for (std::size_t i = 0; i < c.reads.size(); ++i) {
        const Read& r = c.reads[i];
        // A field that ends in the wrong place shifts all the reads after it, so the first field
        // number reported is the one to look at.
        SCOPED_TRACE("field " + std::to_string(i + 1));
        switch (r.kind) {
        case Read::Text:
            EXPECT_EQ(file.readText(), r.text);
            break;
        case Read::Number:
            EXPECT_EQ(file.readNumber(), r.number);
            break;
        case Read::Single:
            // The expected value is narrowed in the same way as the one read. 0.1 as a double
            // would not equal 0.1 in single precision.
            EXPECT_EQ(file.readSingle(), static_cast<float>(r.number));
            break;
        case Read::Integer:
            EXPECT_EQ(file.readInteger(), static_cast<std::int16_t>(r.number));
            break;
        }
    }
    // The list of reads must use up the whole file, so a field left out of a case is noticed. One
    // read more has to throw and not return an empty text.
    EXPECT_TRUE(file.atEnd());
    EXPECT_THROW(file.readText(), RuntimeFailure);
}

// A separator is the blanks after a field and at most one comma. In "a"   ,,"b" the first comma
// ends the quoted text and the second ends an empty field, giving three fields. A comma before a
// line end leaves an empty field as well: ",,5," gives 0, an empty text, 5 and another empty text.
// Quoted text may run across a line end, and without a closing quote it takes the rest of the
// file. Integers round half to even, so 2.5 gives 2 and 3.5 gives 4.
INSTANTIATE_TEST_SUITE_P(
    Syntax, DataFileFields,
    ::testing::Values(
        FieldCase{"CommaSeparatedRecord",
                  "  1,  \"H\",  \"H\", \"ka\", \"LDEB\",    1.00794, 2, 1\r\n",
                  {N(1), T("H"), T("H"), T("ka"), T("LDEB"), N(1.00794), N(2), N(1)}},
        FieldCase{"QuotedTextsSeparatedByBlanksAlone",
                  "   \"Spec1\"   \"Spec2\"        \"Motor Labels\"\r\n",
                  {T("Spec1"), T("Spec2"), T("Motor Labels")}},
        FieldCase{"NumbersSeparatedByBlanksThenCaption",
                  "     14000     15000        \"Low Limits\"\r\n"
                  " 0.00008742 1        \"Units\"\r\n",
                  {N(14000), N(15000), T("Low Limits"), S(0.00008742), N(1), T("Units")}},
        FieldCase{"QuotedTextKeepsCommasAndBlanks",
                  "\"LiF (200), large area\", \"ka\"\r\n",
                  {T("LiF (200), large area"), T("ka")}},
        FieldCase{
            "QuotedTextThenBlanksAndOneComma", "\"a\"   ,,\"b\"\r\n", {T("a"), T(""), T("b")}},
        FieldCase{"QuotedEmptyText", "\"\"  \"\"  \"x\"\r\n", {T(""), T(""), T("x")}},
        FieldCase{"QuotedTextMayHoldBlanksAtItsEnds", "\" Si \",\"  \"\r\n", {T(" Si "), T("  ")}},
        FieldCase{"UnquotedTextRunsToCommaOrLineEnd",
                  "ab c ,d\r\n  e \"f\"\r\n",
                  {T("ab c "), T("d"), T("e \"f\"")}},
        FieldCase{"NumberEndsAtBlankCommaOrLineEnd",
                  "3 , 4,5\r\n6 7\r\n",
                  {N(3), N(4), N(5), N(6), N(7)}},
        FieldCase{"NonNumberReadsAsZero", "abc,12\r\nx 5\r\n", {N(0), N(12), N(0), N(5)}},
        FieldCase{"QuotedTextReadAsNumberIsNotANumber", "\"5\",6\r\n", {N(0), N(6)}},
        FieldCase{"EmptyFieldsBetweenCommas", ",,5,\r\n", {N(0), T(""), N(5), T("")}},
        FieldCase{"EmptyLineIsAnEmptyField", "1\r\n\r\n2\r\n", {N(1), T(""), N(2)}},
        FieldCase{"EmptyLineReadAsNumberIsZero", "\r\n  \r\n7", {N(0), N(0), N(7)}},
        FieldCase{
            "LineFeedAloneEndsALine", "1\n\"a\"\n\nb\n2", {N(1), T("a"), T(""), T("b"), N(2)}},
        FieldCase{"CarriageReturnAloneEndsALine", "1\r2\r", {N(1), N(2)}},
        FieldCase{
            "TabsAndBlanksBeforeAFieldAreSkipped", "\t 7,\t\"x\",\t y\r\n", {N(7), T("x"), T("y")}},
        FieldCase{"TabEndsANumber", "7\t8\r\n", {N(7), N(8)}},
        FieldCase{"RecordSpreadOverLines", "1,\r\n\"H\"\r\n", {N(1), T(""), T("H")}},
        FieldCase{"UnclosedQuoteRunsToTheEnd", "1,\"ab, c\r\nd", {N(1), T("ab, c\r\nd")}},
        FieldCase{"NoLineEndAtTheEnd", "1,\"x\"", {N(1), T("x")}},
        FieldCase{"SignsExponentsAndHexadecimal",
                  "-0.05,+2,1.5E+3,&H1F\r\n",
                  {N(-0.05), N(2), N(1500), N(31)}},
        FieldCase{"IntegersRoundHalfToEven",
                  "2.5, 3.5, -2.5, 0.4999, 32767\r\n",
                  {I(2), I(4), I(-2), I(0), I(32767)}},
        FieldCase{"SinglesAreRoundedToSinglePrecision", "0.1 0.00001\r\n", {S(0.1), S(0.00001)}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// One read that must fail, after a number of fields that are read without trouble. The message is
// compared in full.
struct FailureCase {
    const char* name;
    std::string content;
    int fieldsBefore; // texts read successfully before the failing read
    char failingRead; // 'T' text, 'N' number, 'I' integer, 'L' long, 'S' single
    std::string message;
};

class DataFileFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(DataFileFailures, ThrowsTheRunTimeFailureText) {
    const FailureCase& c = GetParam();
    test::TempDir dir;
    dir.write("F.DAT", c.content);
    DataFile file;
    file.openForReading(dir.path().string() + "/F.DAT");
    // The fields before the failure are read as text whatever they hold, which works for numbers
    // too and brings the file to the right place.
    for (int i = 0; i < c.fieldsBefore; ++i)
        file.readText();
    try {
        switch (c.failingRead) {
        case 'T':
            file.readText();
            break;
        case 'N':
            file.readNumber();
            break;
        case 'I':
            file.readInteger();
            break;
        case 'L':
            file.readLong();
            break;
        default:
            file.readSingle();
            break;
        }
        // Reached when the read did not throw. FAIL records the failure and returns from the test.
        FAIL() << "no failure";
    } catch (const RuntimeFailure& failure) {
        EXPECT_EQ(std::string(failure.what()), c.message);
    }
}

// The integer cases lie one step outside the signed 16-bit and 32-bit ranges, and 1E+39 is above
// the largest single, about 3.4E+38. Blanks after the last line end do not count as one more empty
// field, so reading there is a read past the end.
INSTANTIATE_TEST_SUITE_P(
    Reads, DataFileFailures,
    ::testing::Values(FailureCase{"EmptyFile", "", 0, 'T', "Input past end of file"},
                      FailureCase{"AfterLastField", "1,2", 2, 'N', "Input past end of file"},
                      FailureCase{"AfterFinalLineEnd", "1\r\n", 1, 'T', "Input past end of file"},
                      FailureCase{"OnlyBlanksLeft", "1\r\n   ", 1, 'I', "Input past end of file"},
                      FailureCase{"IntegerTooLarge", "32768", 0, 'I', "Overflow"},
                      FailureCase{"IntegerTooSmall", "-32769", 0, 'I', "Overflow"},
                      FailureCase{"LongTooLarge", "2147483648", 0, 'L', "Overflow"},
                      FailureCase{"SingleTooLarge", "1E+39", 0, 'S', "Overflow"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(DataFileEnd, AtEndIgnoresTrailingBlanksAndLineEnds) {
    test::TempDir dir;
    dir.write("E.DAT", "1,2\r\n\r\n  \n");
    DataFile file;
    file.openForReading(dir.path().string() + "/E.DAT");
    EXPECT_FALSE(file.atEnd());
    file.readNumber();
    // The 2 on the same line is still to come, so this is not yet the end.
    EXPECT_FALSE(file.atEnd());
    file.readNumber();
    // What remains is an empty line and a line of blanks. atEnd looks past both, although an empty
    // line followed by more data is read as a field.
    EXPECT_TRUE(file.atEnd());
}

TEST(DataFileOpen, MissingFileGivesTheFileNotFoundText) {
    test::TempDir dir;
    const std::string path = dir.path().string() + "/MOTORS.DAT";
    DataFile file;
    try {
        file.openForReading(path);
        FAIL() << "opened a missing file";
    } catch (const RuntimeFailure& failure) {
        // The message carries the path as it was asked for, which tells the user which file is
        // needed.
        EXPECT_EQ(std::string(failure.what()), "File not found: " + path);
    }
    // After a failed open the object holds no file and can be used for another one.
    EXPECT_FALSE(file.isOpen());
}

// The directory holds the name in lower case and it is asked for in upper case. Files copied from
// systems that ignore case are found this way.
TEST(DataFileOpen, ResolvesTheNameWithoutRegardToCase) {
    test::TempDir dir;
    dir.write("crystals.dat", "\"LIF\"\r\n");
    DataFile file;
    file.openForReading(dir.path().string() + "/CRYSTALS.DAT");
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(file.readText(), "LIF");
    file.close();
    EXPECT_FALSE(file.isOpen());
    file.close(); // harmless twice
}

// Without an open file, reading and writing both throw; neither returns an empty result or drops
// the line.
TEST(DataFileOpen, ReadingWithNothingOpenFails) {
    DataFile file;
    EXPECT_THROW(file.readText(), RuntimeFailure);
    EXPECT_THROW(file.writeLine("x"), RuntimeFailure);
}

TEST(DataFileWrite, LinesEndInCarriageReturnLineFeed) {
    test::TempDir dir;
    DataFile file;
    file.openForWriting(dir.path().string() + "/CHARGES.DAT");
    file.writeLine("       1     \"H\"       1");
    file.writeLine("");
    // The refused read must not harm the file being written: both lines are complete when it is
    // read back below.
    EXPECT_THROW(file.readText(), RuntimeFailure); // open for writing only
    file.close();
    EXPECT_EQ(dir.read("CHARGES.DAT"), "       1     \"H\"       1\r\n\r\n");

    // The same object can be opened again once it is closed, this time for reading.
    file.openForReading(dir.path().string() + "/CHARGES.DAT");
    EXPECT_EQ(file.readInteger(), 1);
    EXPECT_EQ(file.readText(), "H");
    EXPECT_EQ(file.readInteger(), 1);
    // The empty line that was written is still there to be read as an empty field, although atEnd
    // would look past it.
    EXPECT_EQ(file.readText(), "");
    EXPECT_TRUE(file.atEnd());
}

// Writing makes a new regular file or nothing: an entry of that name, whatever
// it is, is left as it was.
TEST(DataFileWrite, AnExistingEntryIsNeverWrittenThrough) {
    struct Case {
        const char* name;
        // Puts the entry in place before the file is opened. It gets the directory and the full
        // path, as some entries are made through the one and some through the other.
        std::function<void(test::TempDir&, const std::string&)> make;
    };
    // All three entries must give the same error. A plain open for writing would empty the regular
    // file, wait for a reader on the fifo and create the target of the link.
    const std::vector<Case> cases{
        {"regular file",
         [](test::TempDir& dir, const std::string&) { dir.write("CHARGES.DAT", "kept"); }},
        {"fifo",
         [](test::TempDir&, const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"dangling link",
         [](test::TempDir& dir, const std::string& path) {
             std::filesystem::create_symlink(dir.path() / "elsewhere", path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const std::string path = dir.path().string() + "/CHARGES.DAT";
        c.make(dir, path);
        DataFile file;
        try {
            file.openForWriting(path);
            // ADD_FAILURE lets the loop go on, so one entry that is opened by mistake does not
            // hide the result for the others.
            ADD_FAILURE() << "opened for writing";
        } catch (const RuntimeFailure& failure) {
            EXPECT_EQ(std::string(failure.what()), "Path/File access error: " + path);
        }
        EXPECT_FALSE(file.isOpen());
        // The link's target must not have come into being. In the other two cases nothing of that
        // name was ever made, so the check holds for them as well.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "elsewhere"));
    }
}

// A plain open of a fifo for reading waits until something opens it for writing. Nothing does so
// here, so without the refusal the test would hang. The entry exists, which is why the message
// speaks of access and not of a missing file.
TEST(DataFileOpen, AFifoIsRefusedForReadingWithoutWaiting) {
    test::TempDir dir;
    const std::string path = dir.path().string() + "/MOTORS.DAT";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    DataFile file;
    try {
        file.openForReading(path);
        FAIL() << "opened a FIFO";
    } catch (const RuntimeFailure& failure) {
        EXPECT_EQ(std::string(failure.what()), "Path/File access error: " + path);
    }
}

TEST(DataFileWrite, NewFileGetsTheGivenSpelling) {
    test::TempDir dir;
    DataFile file;
    // No file of this name exists in any case, so there is no spelling to take over and the name
    // is used as given.
    file.openForWriting(dir.path().string() + "/DETECTORS.DAT");
    file.writeLine("x");
    file.close();
    EXPECT_EQ(dir.read("DETECTORS.DAT"), "x\r\n");
}

// A disk that takes no more bytes, as a file size limit makes it.
TEST(DataFileWrite, ALineTheDiskRefusesIsARunTimeFailureAtOnce) {
    test::TempDir dir;
    DataFile file;
    // The file is opened before the limit is set, so that the failure comes from writing the line.
    file.openForWriting(dir.path().string() + "/CHARGES.DAT");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error that DataFile can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    tiny.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    // The line has 24 characters and only 4 bytes fit. The failure has to come from this call and
    // not from close, so a line must not wait in a buffer.
    EXPECT_THROW(file.writeLine("       1     \"H\"       1"), RuntimeFailure);
    // The limit and the signal handler belong to the whole process, so both are put back before
    // another test writes a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    // Closing after a failed write must not throw, as an exception here would fail the test.
    file.close();
}

} // namespace
} // namespace varnex
