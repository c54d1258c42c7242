// The index answers a search by picking its rows out of every standard's
// rows: for every search that finds anything in a database, and for some
// that only nearly do, the picked rows are the query's own, in its order.

#include "platform/Files.h"
#include "rundb/QueryConditions.h"
#include "rundb/RunDatabase.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace varnex::test {
namespace {

namespace fs = std::filesystem;

std::string number(const std::optional<double>& value) {
    return value ? std::to_string(std::bit_cast<std::uint64_t>(*value)) : "NULL";
}

// Every field, numbers by their bits.
std::string rowText(const RunQueryRow& r) {
    return r.Symbol + "|" + r.Xray + "|" + number(r.Motor) + "|" + r.Crystal + "|" +
           number(r.OnPeak) + "|" + number(r.Deadtime) + "|" + number(r.Types) + "|" +
           number(r.Kilovolts) + "|" + number(r.Numbers) + "|" + number(r.OnCount) + "|" +
           number(r.DateTime) + "|" + number(r.OnBeamCount) + "|" + number(r.RowOrder);
}

std::vector<std::string> texts(const std::vector<RunQueryRow>& rows) {
    std::vector<std::string> all;
    for (const RunQueryRow& row : rows)
        all.push_back(rowText(row));
    return all;
}

std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The searches a database's standards suggest: each sample and channel's own,
// as typed in other letter case and with blanks, and one step off in voltage.
std::vector<SearchCriteria> searchesOf(const StandardRows& standards) {
    std::vector<SearchCriteria> searches;
    std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
    for (const StandardRows::Row& row : standards.rows) {
        if (!seen.insert({row.sample, row.element}).second)
            continue;
        const StandardRows::Sample& s = standards.samples[row.sample];
        const StandardRows::Element& e = standards.elements[row.element];
        SearchCriteria c;
        c.ElementSymbol = e.symbol;
        c.XrayLine = e.xray;
        c.SpectrometerCrystal = e.crystal;
        c.MotorNumber = static_cast<std::int16_t>(e.motor);
        c.SampleType = static_cast<std::int16_t>(s.types);
        c.StandardNumber = static_cast<std::int16_t>(s.numbers);
        c.KeV = static_cast<float>(s.kilovolts);
        searches.push_back(c);
        SearchCriteria typed = c;
        typed.ElementSymbol = " " + upper(c.ElementSymbol) + " ";
        typed.XrayLine = upper(c.XrayLine);
        searches.push_back(typed);
        SearchCriteria off = c;
        off.KeV += 0.1F;
        searches.push_back(off);
    }
    return searches;
}

TEST(QueryConditions, PickedRowsAreTheQuerysOwn) {
    std::size_t compared = 0;
    for (const fs::path& dir :
         {fs::path(VARNEX_DEMO_DIR) / "UserData", fs::path(VARNEX_TEST_DATA_DIR) / "rundb"}) {
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file() ||
                !equalsCaseInsensitive(entry.path().extension().string(), ".mdb"))
                continue;
            StandardRows standards;
            try {
                RunDatabase database(entry.path().string());
                standards = database.queryEveryStandard();
            } catch (const std::exception&) {
                continue; // no run database the query runs on
            }
            for (const SearchCriteria& criteria : searchesOf(standards)) {
                RunDatabase database(entry.path().string());
                EXPECT_EQ(texts(queryRowsOf(standards, criteria)), texts(database.query(criteria)))
                    << entry.path() << " " << criteria.ElementSymbol << " " << criteria.KeV;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 100u);
}

} // namespace
} // namespace varnex::test
