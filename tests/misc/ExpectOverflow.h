#pragma once
// Asserts that a conversion fails with the run-time failure "Overflow".

#include "failure/FailureReporter.h"

#include <gtest/gtest.h>

#include <string>

namespace varnex::test {

template <class Conversion> void expectOverflow(Conversion&& conversion, const std::string& what) {
    try {
        conversion();
        ADD_FAILURE() << what << " converted without a failure";
    } catch (const RuntimeFailure& failure) {
        EXPECT_STREQ(failure.what(), "Overflow") << what;
    }
}

} // namespace varnex::test
