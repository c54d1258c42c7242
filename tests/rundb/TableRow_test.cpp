// A filter reads one fixed-size column of a row straight from the page; it
// must read what the library's row reader finds there, in every table.

#include "rundb/MdbFile.h"
#include "rundb/MdbTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace varnex {
namespace {

bool same(std::optional<double> a, std::optional<double> b) {
    return a.has_value() == b.has_value() && (!a || *a == *b || (std::isnan(*a) && std::isnan(*b)));
}

// Every numeric column of every row of every table, the quick read against
// the row reader's.
void expectQuickReadsAgree(const std::string& path) {
    MdbFile file(path, MdbOpenMode::Shared);
    for (const std::string& name : file.tableNames()) {
        const int columns = file.openTable(name)->columnCount();
        for (int column = 0; column < columns; ++column) {
            auto table = file.openTable(name);
            if (!table->isNumber(column))
                continue;
            for (int row = 0; table->next(); ++row) {
                const auto quick = table->quickNumber(column);
                ASSERT_TRUE(same(quick, table->number(column)))
                    << path << " " << name << " column " << column << " row " << row;
            }
        }
    }
}

TEST(QuickNumber, ReadsWhatTheRowReaderReadsInEveryTable) {
    std::vector<std::string> paths;
    for (const char* name : {"normal-v2000.mdb", "kv-variants.mdb", "null-oncount.mdb",
                             "orphans.mdb", "beam-edge.mdb", "type-variants.mdb"})
        paths.push_back(std::string(VARNEX_TEST_DATA_DIR) + "/rundb/" + name);
    // A sixth of the demo's runs, the standards database among them.
    std::vector<std::string> demo;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(VARNEX_DEMO_DIR) + "/UserData"))
        if (entry.path().extension() == ".mdb" || entry.path().extension() == ".MDB")
            demo.push_back(entry.path().string());
    std::sort(demo.begin(), demo.end());
    for (std::size_t i = 0; i < demo.size(); i += 6)
        paths.push_back(demo[i]);
    for (const std::string& path : paths)
        expectQuickReadsAgree(path);
}

} // namespace
} // namespace varnex
