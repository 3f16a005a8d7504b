// The rules behind the Phase Settings, Phase Categories and Report
// editors, without windows.
#include <gtest/gtest.h>

#include <string>

#include "settings/name_editors.h"
#include "settings/phase_patterns.h"

namespace quillmoor::settings {
namespace {

// Each of the seven rows takes the digit at its position when it is 1 to 4. Any other character, a
// 0 or 5, or a missing position gives 0, and characters past the seventh are ignored. Only an
// empty string yields no rows at all.
TEST(PhasePatterns, StoredPatternsShowTheirValidRows) {
  struct Case {
    const char* stored;
    PatternRows rows;
  };
  const Case cases[] = {
      {"1223344", {1, 2, 2, 3, 3, 4, 4}},
      {"4433221", {4, 4, 3, 3, 2, 2, 1}},
      // Hand-edited: short, foreign characters, too long, 0 and 5.
      {"122", {1, 2, 2, 0, 0, 0, 0}},
      {"1x2 3?4", {1, 0, 2, 0, 3, 0, 4}},
      {"123412341", {1, 2, 3, 4, 1, 2, 3}},
      {"0512345", {0, 0, 1, 2, 3, 4, 0}},
  };
  for (const Case& c : cases) {
    const auto rows = RowsOfStoredPattern(c.stored);
    ASSERT_TRUE(rows.has_value()) << c.stored;
    EXPECT_EQ(*rows, c.rows) << c.stored;
  }
  EXPECT_FALSE(RowsOfStoredPattern("").has_value());
}

// BuildPattern joins the digits only when no row is 0. Otherwise it leaves the pattern empty and
// sets emptyRow to the 1-based number of the first 0 row, so {1, 0, ...} reports row 2. An empty
// list reports row 1.
TEST(PhasePatterns, ValidateBuildsTheDigitsOrNamesTheFirstEmptyRow) {
  const BuiltPattern full = BuildPattern({1, 2, 2, 3, 3, 4, 4});
  EXPECT_TRUE(full.valid());
  EXPECT_EQ(full.pattern, "1223344");

  const BuiltPattern gaps = BuildPattern({1, 0, 2, 3, 0, 4, 4});
  EXPECT_FALSE(gaps.valid());
  EXPECT_EQ(gaps.emptyRow, 2);
  EXPECT_EQ(gaps.pattern, "");
  EXPECT_EQ(BuildPattern({}).emptyRow, 1);
  EXPECT_EQ(BuildPattern({1, 1, 1, 1, 1, 1, 0}).emptyRow, 7);
  EXPECT_EQ(EmptyRowMessage(3), "Select Phase Setting for Day 3");
}

// Checks stop at the first blank field, and a field of only whitespace counts as blank. The
// category type is checked before the four names. For a name, field is the 0-based index while the
// message counts from 1, so a blank second name gives field 1 and "Category2".
TEST(NameEditors, CategoryChecksRunInOrder) {
  const std::array<std::string, 4> names{"Best", "Good", "Fair", "Poor"};
  EXPECT_FALSE(CheckCategories("Snapper", names).has_value());

  auto problem = CheckCategories("  ", {"", "", "", ""});
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(problem->field, kCategoryTypeField);
  EXPECT_EQ(problem->message, "Enter text for CategoryType");

  problem = CheckCategories("Snapper", {"Best", " ", "", "Poor"});
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(problem->field, 1);
  EXPECT_EQ(problem->message, "Enter text for Category2");

  problem = CheckCategories("Snapper", {"Best", "Good", "Fair", "\t"});
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(problem->message, "Enter text for Category4");
}

// Heading 0, the title, may be empty. The first blank among headings 1 to 5 is reported with its
// index, here 3, and the later blank heading 5 is not.
TEST(NameEditors, HeadingChecksLetTheTitleBeEmpty) {
  std::array<std::string, 6> headings{"", "Location", "Specific Conditions", "Start", "Finish",
                                      "Results / Comments"};
  EXPECT_FALSE(CheckHeadings(headings).has_value());
  headings[3] = "   ";
  headings[5] = "";
  const auto problem = CheckHeadings(headings);
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(problem->field, 3);
  EXPECT_EQ(problem->message, "Enter text for Heading3");
}

// The category type is lowercased, its first letter is capitalised and " Prediction" is appended,
// so "mUD cRAB" becomes "Mud crab Prediction".
TEST(NameEditors, DefaultTitleFromTheCategoryType) {
  EXPECT_EQ(DefaultReportTitle("SNAPPER"), "Snapper Prediction");
  EXPECT_EQ(DefaultReportTitle("bream"), "Bream Prediction");
  EXPECT_EQ(DefaultReportTitle("mUD cRAB"), "Mud crab Prediction");

  // A non-empty title is kept and an empty one becomes DefaultReportTitle of the type. Headings 1
  // to 5 are set to their defaults whatever was typed, so "x" becomes "Specific Conditions".
  const std::array<std::string, 6> typed{"My Log", "", "x", "", "", ""};
  const auto kept = DefaultHeadings(typed, "SNAPPER");
  EXPECT_EQ(kept, (std::array<std::string, 6>{"My Log", "Location", "Specific Conditions",
                                              "Start", "Finish", "Results / Comments"}));
  const auto filled = DefaultHeadings({"", "a", "b", "c", "d", "e"}, "SNAPPER");
  EXPECT_EQ(filled[0], "Snapper Prediction");
  EXPECT_EQ(filled[5], "Results / Comments");
}

}  // namespace
}  // namespace quillmoor::settings
