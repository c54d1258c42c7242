/*
 * Fills a path list by initializer, reservation and appending, then reads it back by index and by
 * iterator.
 */
#include "platform/PathList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnex {
namespace {

TEST(PathList, GivesBackEachPathAsItWasAdded) {
    PathList list{"/a/one.mdb", "", "/b/two.mdb"};
    // Reserving on a filled list must leave its three entries as they are.
    list.reserve(2, 30);
    list.push_back("/c/three.mdb");
    // A line break and a byte that is not UTF-8 must survive, as must the empty path above.
    list.push_back(std::string("/d/\n\xff.mdb"));
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0], "/a/one.mdb");
    EXPECT_EQ(list[1], "");
    EXPECT_EQ(list[4], "/d/\n\xff.mdb");
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()),
              (std::vector<std::string>{"/a/one.mdb", "", "/b/two.mdb", "/c/three.mdb",
                                        "/d/\n\xff.mdb"}));
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
}

} // namespace
} // namespace varnex
