// Base64 text: how the json format carries a path whose bytes are not UTF-8.

#include "cli/Base64.h"

#include "platform/EscapedText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace varnex::cli {
namespace {

TEST(Base64, EncodesAsRfc4648) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"caf\xe9", "Y2Fm6Q=="},
        {"\xff\xfe\xfd", "//79"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(base64(bytes), text) << escapedName(bytes);
}

} // namespace
} // namespace varnex::cli
