#include "rundb/DatabaseDamage.h"
#include "rundb/RunDatabase.h"

#include "failure/FailureReporter.h"
#include "rundb/CheckDatabaseTable.h"
#include "support/DatabaseBytes.h"
#include "support/RecordingUserInterface.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace varnex {
namespace {

using test::DatabaseBytes;
using test::JetPageSize;
using test::MiscCheckDatabaseTable;

// Where normal-v2000.mdb keeps what these cases damage (67 pages): the
// definitions of File, Element and Count on pages 24, 39 and 44, their data
// on pages 27, 42 and 47 (Count: 84 rows; its usage map is on page 48);
// the catalog's rows on page 14,
// Setup's on page 65.
constexpr std::size_t FileDefinition = 24, ElementData = 42, CountDefinition = 44, CountData = 47,
                      CatalogData = 14, SetupData = 65;
// In a Jet 4 data page: the number of rows, then one offset per row (flags
// in the top bits); in a table definition: the number of rows it holds.
constexpr std::size_t RowCountAt = 12, RowOffsetsAt = 14, RecordedRowsAt = 16;
constexpr std::uint16_t DeletedRow = 0x4000;

std::size_t at(std::size_t page, std::size_t offset) {
    return page * JetPageSize + offset;
}

const SearchCriteria CriteriaA{"Si", "ka", "TAP", 1, 1, 14, 15.0f};

struct DamageCase {
    const char* what;
    std::function<void(DatabaseBytes&)> damage;
    const char* table;
    const char* description;
};

class DamagedDatabase : public ::testing::Test {
  protected:
    // A copy of normal-v2000.mdb with the damage done.
    std::string damagedCopy(const std::function<void(DatabaseBytes&)>& damage) {
        DatabaseBytes bytes = DatabaseBytes::read(test::testData("rundb/normal-v2000.mdb"));
        damage(bytes);
        const std::string path = dir.dirWithSlash() + "damaged.mdb";
        bytes.write(path);
        return path;
    }
    test::TempDir dir;
};

// The query reads whole tables and compares them with their definitions: each
// damage stops it with the table and what is wrong, never with fewer rows.
TEST_F(DamagedDatabase, TheQueryNamesTheTableAndWhatIsWrong) {
    const std::vector<DamageCase> cases = {
        {"a row marked deleted",
         [](DatabaseBytes& b) {
             const std::size_t offset = at(CountData, RowOffsetsAt);
             b.setInt16(offset, b.int16(offset) | DeletedRow);
         },
         "Count", "84 rows recorded, 83 readable"},
        {"a row placed outside its page",
         [](DatabaseBytes& b) { b.setInt16(at(CountData, RowOffsetsAt + 2 * 83), 0x1FFF); },
         "Count", "row 83 of page 47 cannot be found"},
        {"rows cut from a page",
         [](DatabaseBytes& b) { b.setInt16(at(CountData, RowCountAt), 60); }, "Count",
         "84 rows recorded, 60 readable"},
        {"more rows recorded than stored",
         [](DatabaseBytes& b) { b.setInt32(at(CountDefinition, RecordedRowsAt), 239); }, "Count",
         "239 rows recorded, 84 readable"},
        {"no rows recorded",
         [](DatabaseBytes& b) { b.setInt32(at(CountDefinition, RecordedRowsAt), 0); }, "Count",
         "0 rows recorded, 84 readable"},
        {"a data page zeroed", [](DatabaseBytes& b) { b.zeroPage(CountData); }, "Count",
         "page 47, named by its usage map, is not one of its data pages"},
        {"another table's page copied over it",
         [](DatabaseBytes& b) { b.copyPage(ElementData, CountData); }, "Count",
         "page 47, named by its usage map, is not one of its data pages"},
        {"the file cut at a page boundary", [](DatabaseBytes& b) { b.cutToPages(CountData); },
         "Count", "its usage map names page 48, beyond the end of the file (47 pages)"},
    };
    for (const DamageCase& c : cases) {
        const std::string path = damagedCopy(c.damage);
        RunDatabase database(path);
        ASSERT_TRUE(database.isRunDatabase()) << c.what;
        try {
            const auto rows = database.query(CriteriaA);
            ADD_FAILURE() << c.what << ": read as complete, " << rows.size() << " rows";
        } catch (const DatabaseDamage& damage) {
            EXPECT_EQ(damage.table(), c.table) << c.what;
            EXPECT_EQ(damage.description(), c.description) << c.what;
            EXPECT_EQ(damage.what(), path + " is damaged: table " + c.table + ": " + c.description);
        }
    }
}

// Recognition reads the whole File table and checks its definition: a
// damaged one is never taken for a database of another kind.
TEST_F(DamagedDatabase, RecognitionFindsDamageInTheFileTable) {
    // File's only column, Type, is described at offset 63 of its definition:
    // its type first, its place among the row's variable fields at 70.
    constexpr std::size_t FileColumn = FileDefinition * JetPageSize + 63;
    const std::vector<DamageCase> cases = {
        {"more rows recorded than stored",
         [](DatabaseBytes& b) { b.setInt32(at(FileDefinition, RecordedRowsAt), 2); }, "File",
         "2 rows recorded, 1 readable"},
        {"a type that does not exist", [](DatabaseBytes& b) { b.bytes[FileColumn] = 0x1A; }, "File",
         "its column 1 is of unknown type 26"},
        {"a field placed outside the row",
         [](DatabaseBytes& b) { b.bytes[FileColumn + 7] ^= 0x7F; }, "File",
         "its column 1 has no place of its own in the row"},
    };
    for (const DamageCase& c : cases) {
        const std::string path = damagedCopy(c.damage);
        try {
            RunDatabase database(path);
            database.isRunDatabase();
            ADD_FAILURE() << c.what << ": recognised";
        } catch (const DatabaseDamage& damage) {
            EXPECT_EQ(damage.what(), path + " is damaged: table " + c.table + ": " + c.description);
        }
    }
}

TEST_F(DamagedDatabase, ADamagedCatalogGivesTheCheckItsMessage) {
    const std::string path = damagedCopy([](DatabaseBytes& b) { b.zeroPage(CatalogData); });
    test::RecordingUserInterface ui;
    FailureReporter failure{ui};
    EXPECT_FALSE(MiscCheckDatabaseTable(failure, "File", path));
    EXPECT_TRUE(failure.ErrorFlag);
    EXPECT_EQ(ui.messages,
              (std::vector<test::RecordedMessage>{
                  {MessageIcon::Critical,
                   path + " is damaged: table MSysObjects: page 14, named by its usage map, is "
                          "not one of its data pages",
                   "MiscCheckDatabaseTable"}}));
}

// Damage in a table the search never reads does not stop it: the rows it
// reports are all there.
TEST_F(DamagedDatabase, DamageOutsideTheQueriedTablesLeavesTheResultWhole) {
    const std::string path = damagedCopy([](DatabaseBytes& b) { b.zeroPage(SetupData); });
    RunDatabase database(path);
    EXPECT_TRUE(database.isRunDatabase());
    EXPECT_EQ(database.query(CriteriaA).size(), 3u);
}

TEST(DatabaseDamageText, NamesTheFileAndTheTableWhenThereIsOne) {
    EXPECT_STREQ(DatabaseDamage("/runs/a.mdb", "Count", "239 rows recorded, 60 readable").what(),
                 "/runs/a.mdb is damaged: table Count: 239 rows recorded, 60 readable");
    EXPECT_STREQ(DatabaseDamage("/runs/a.mdb", "", "the database library cannot open it").what(),
                 "/runs/a.mdb is damaged: the database library cannot open it");
}

} // namespace
} // namespace varnex
