/*
 * Builds small database files in memory and checks which pages CheckTablePages returns for a
 * table's usage map, or what damage it reports. The helpers supply a six-page file and the raw
 * bytes of a map in either of its two kinds. The fixture writes the file to disk, opens it and
 * passes the descriptor, the map and definition page 1 to the function under test.
 */
#include "rundb/TablePages.h"

#include "support/DatabaseBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace varnex {
namespace {

using test::JetPageSize;

// Six pages: the table's definition on page 1, its rows on pages 2 and 3, a
// map page naming them on page 4, another table's rows on page 5.
test::DatabaseBytes sixPages() {
    test::DatabaseBytes file{std::string(6 * JetPageSize, '\0')};
    auto dataPage = [&](std::size_t page, std::uint32_t table, char fill) {
        // The first byte is the page type (1 data, 2 definition, 5 map), and offset 4 of a data
        // page holds the definition page of its owner. The fill byte keeps pages 2 and 3 from
        // being identical, which would count as damage.
        file.bytes[page * JetPageSize] = 0x01;
        file.setInt32(page * JetPageSize + 4, table);
        file.bytes[page * JetPageSize + 100] = fill;
    };
    file.bytes[JetPageSize] = 0x02;
    dataPage(2, 1, 'a');
    dataPage(3, 1, 'b');
    dataPage(5, 9, 'c');
    file.bytes[4 * JetPageSize] = 0x05;
    file.bytes[4 * JetPageSize + 4] = 0b1100; // pages 2 and 3
    return file;
}

// Type 0, a four-byte first page with the low byte first, then the bitmap: bit n stands for page
// first + n, so (2, 0b1001) names pages 2 and 5. Only the low byte of first is stored, so it must
// stay below 256.
std::string inlineMap(std::uint32_t first, unsigned char bits) {
    return std::string{'\0', static_cast<char>(first), '\0', '\0', '\0', static_cast<char>(bits)};
}
// Type 1 holds no bits itself but the number of a map page, whose bitmap starts at its offset 4.
std::string mapPages(std::uint32_t page) {
    return std::string{'\1', static_cast<char>(page), '\0', '\0', '\0'};
}

class TablePagesTest : public ::testing::Test {
  protected:
    TablePages check(const std::string& map, const test::DatabaseBytes& file = sixPages()) {
        file.write(dir.dirWithSlash() + "pages.mdb");
        const int fd = open((dir.dirWithSlash() + "pages.mdb").c_str(), O_RDONLY | O_CLOEXEC);
        // An ASSERT cannot be used here, because it returns without a value.
        EXPECT_GE(fd, 0);
        TablePages pages =
            CheckTablePages(PageFile(fd, JetPageSize, file.bytes.size()),
                            reinterpret_cast<const unsigned char*>(map.data()), map.size(), 1);
        close(fd);
        return pages;
    }
    test::TempDir dir;
};

TEST_F(TablePagesTest, BothKindsOfMapNameTheTablesDataPages) {
    for (const std::string& map : {inlineMap(2, 0b11), inlineMap(0, 0b1100), mapPages(4)}) {
        const TablePages pages = check(map);
        EXPECT_EQ(pages.damage, "");
        EXPECT_EQ(pages.pages, (std::vector<std::uint32_t>{2, 3}));
    }
}

TEST_F(TablePagesTest, AMapThatDisagreesWithTheFileIsDamage) {
    test::DatabaseBytes copied = sixPages();
    // Makes pages 2 and 3 equal in every byte, owner included, so only the comparison of their
    // contents can object.
    copied.copyPage(2, 3);
    struct Case {
        std::string map;
        test::DatabaseBytes file;
        const char* damage;
    };
    const std::vector<Case> cases = {
        {inlineMap(2, 0b1001), sixPages(),
         "page 5, named by its usage map, is not one of its data pages"},
        {inlineMap(0, 0b1), sixPages(),
         "page 0, named by its usage map, is not one of its data pages"},
        {inlineMap(6, 0b1), sixPages(),
         "its usage map names page 6, beyond the end of the file (6 pages)"},
        {mapPages(70), sixPages(),
         "its usage map names page 70, beyond the end of the file (6 pages)"},
        {mapPages(2), sixPages(), "page 2 of its usage map is not a map page"},
        {std::string{'\7', '\0', '\0', '\0', '\0'}, sixPages(),
         "its usage map is of unknown type 7"},
        {std::string{'\0', '\2', '\0'}, sixPages(), "its usage map is cut short"},
        {inlineMap(2, 0b11), copied, "pages 2 and 3 hold the same rows"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check(c.map, c.file).damage, c.damage);
}

} // namespace
} // namespace varnex
