// The Windows and web checks run the suites tests/end_to_end_suites.txt
// names, through a gtest filter: a suite renamed or misspelt there would
// match nothing and drop out of those checks without a word.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace {

TEST(EndToEndSuites, EveryListedSuiteIsInTheTests) {
    std::set<std::string> suites;
    const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < tests.total_test_suite_count(); ++i) suites.insert(tests.GetTestSuite(i)->name());

    std::ifstream list(ROZOVURAR_SOURCE_DIR "/tests/end_to_end_suites.txt");
    ASSERT_TRUE(list) << "tests/end_to_end_suites.txt cannot be read";
    int listed = 0;
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line[0] == '#') continue;
        ++listed;
        EXPECT_EQ(suites.count(line), 1u) << "tests/end_to_end_suites.txt names " << line << ", no suite of the tests";
    }
    EXPECT_GT(listed, 0) << "tests/end_to_end_suites.txt names no suite";
}

}  // namespace
