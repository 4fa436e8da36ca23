#pragma once
// Readable names for the rows of a parameterised test, so that one row runs
// alone (--gtest_filter='*/tremosa_17_rows') and a failing row is named.
//
//     void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
//     INSTANTIATE_TEST_SUITE_P(Rows, Suite, ::testing::ValuesIn(kCases), testsupport::PrintedName());
//
// The row's PrintTo gives the text (also what gtest shows as GetParam());
// rows of ::testing::Combine are joined by "_".
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace testsupport {

// The text as a test name: accents dropped, letters and digits kept, every
// run of anything else one "_", none at either end.
std::string TestName(std::string_view text);

struct PrintedName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return TestName(::testing::PrintToString(info.param));
    }
};

}  // namespace testsupport
