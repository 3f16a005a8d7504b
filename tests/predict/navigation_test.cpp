/*
 * Checks the calendar helpers behind month navigation: month lengths under the Gregorian leap
 * rule, the grid cell where day one falls, conversion between civil dates and a day count, and how
 * the month and year scroll values move a NavigationState. A NavigationState holds a zero-based
 * month index and the year minus 2000, so {4, 26} is May 2026. The year scroll's values 1 to 100
 * cover 2001 to 2100. The inverse test advances its own expected date by hand, so it does not rely
 * on the functions it checks.
 */
#include "predict/navigation.h"

#include <gtest/gtest.h>

namespace quillmoor::predict {
namespace {

// The table covers each leap case: 2024 and 2004 are divisible by 4 and give 29, 2100 is divisible
// by 100 but not 400 and gives 28, and 2023 and 2001 give 28. The remaining rows pin every month
// of 2026.
TEST(DaysInMonth, MonthLengthsAndTheFebruaryRule) {
  struct Case {
    int monthIndex;
    int year;
    int days;
  };
  const Case cases[] = {{0, 2026, 31},  {1, 2024, 29}, {1, 2100, 28}, {1, 2023, 28}, {1, 2004, 29},
                        {1, 2001, 28},  {2, 2026, 31}, {3, 2026, 30}, {4, 2026, 31}, {5, 2026, 30},
                        {6, 2026, 31},  {7, 2026, 31}, {8, 2026, 30}, {9, 2026, 31}, {10, 2026, 30},
                        {11, 2026, 31}};
  for (const auto& c : cases) {
    // Streaming the month index and year names the failing row.
    EXPECT_EQ(DaysInMonth(c.monthIndex, c.year), c.days) << c.monthIndex << " " << c.year;
  }
  // The text form is the day count followed by " days".
  EXPECT_EQ(DaysInMonthText(1, 2024), "29 days");
  EXPECT_EQ(DaysInMonthText(3, 2026), "30 days");
}

// Cells run from 1 for Sunday to 7 for Saturday, so 1 December 2026, a Tuesday, is cell 3.
TEST(FirstCellOfMonth, IsTheWeekdayOfDayOneFromSunday) {
  struct Case {
    int monthIndex;
    int year;
    int cell;
  };
  const Case cases[] = {
      {11, 2026, 3},  // Tuesday
      {0, 2022, 7},   // Saturday
      {0, 2001, 2},   // Monday
      {1, 2024, 5},   // Thursday
      {2, 2100, 2},   // Monday, after the 28-day February of 2100
      {11, 2100, 4},  // Wednesday
      {7, 2032, 1},   // Sunday
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstCellOfMonth(c.monthIndex, c.year), c.cell) << c.monthIndex << " " << c.year;
  }
}

TEST(DaysFromCivil, CountsAcrossMonthsYearsAndLeapDays) {
  // Day 0 is 1 January 1970, and dates before it count negative.
  EXPECT_EQ(DaysFromCivil(1970, 1, 1), 0);
  // 2022 is not a leap year, so 31 January to 1 March is 1 + 28 = 29 days; in 2024 the 29th of
  // February makes 28 February to 1 March two days.
  EXPECT_EQ(DaysFromCivil(2022, 3, 1) - DaysFromCivil(2022, 1, 31), 29);
  EXPECT_EQ(DaysFromCivil(2024, 3, 1) - DaysFromCivil(2024, 2, 28), 2);
  // 2100 is not a leap year, so the year has 365 days.
  EXPECT_EQ(DaysFromCivil(2101, 1, 1) - DaysFromCivil(2100, 1, 1), 365);
  EXPECT_EQ(DaysFromCivil(2001, 1, 1) - DaysFromCivil(2000, 12, 31), 1);
}

TEST(CivilFromDays, IsTheInverseOfDaysFromCivilOverTheTable) {
  // Every day from 1998 to 2101, so every month end, year end and leap day
  // of the table is crossed.
  const long long first = DaysFromCivil(1998, 1, 1);
  const long long last = DaysFromCivil(2101, 12, 31);
  // The expected date starts on the first day and is stepped forward once per iteration.
  CivilDate expected{1998, 1, 1};
  for (long long n = first; n <= last; ++n) {
    const CivilDate date = CivilFromDays(n);
    ASSERT_EQ(date.year, expected.year) << n;
    ASSERT_EQ(date.month, expected.month) << n;
    ASSERT_EQ(date.day, expected.day) << n;
    // Feeding the result back must give the same count, so the two functions agree both ways.
    ASSERT_EQ(DaysFromCivil(date.year, date.month, date.day), n);
    // The leap rule is written out again here for February. Other months take their length from
    // 2001, a non-leap year, because only February varies.
    const bool leap = (expected.year % 4 == 0 && expected.year % 100 != 0) || expected.year % 400 == 0;
    const int length = expected.month == 2 ? (leap ? 29 : 28) : DaysInMonth(expected.month - 1, 2001);
    if (++expected.day > length) {
      expected.day = 1;
      if (++expected.month > 12) {
        expected.month = 1;
        ++expected.year;
      }
    }
  }
  // Day -1 falls before the epoch, on 31 December 1969.
  EXPECT_EQ(CivilFromDays(-1).year, 1969);
  EXPECT_EQ(CivilFromDays(-1).day, 31);
}

// The value is the new scroll position, so -1 and 12 are one step past either end. Such a step
// wraps into the neighbouring year, but a step below January 2001 or above December 2100 leaves
// the state unchanged.
TEST(MonthScrollChanged, WrapsIntoTheNeighbouringYearInsideTheRange) {
  struct Case {
    const char* what;
    NavigationState from;
    int value;
    NavigationState to;
  };
  const Case cases[] = {
      {"next month", {4, 26}, 5, {5, 26}},
      {"below January steps back a year", {0, 26}, -1, {11, 25}},
      {"above December steps on a year", {11, 26}, 12, {0, 27}},
      {"below January 2001 stays", {0, 1}, -1, {0, 1}},
      {"above December 2100 stays", {11, 100}, 12, {11, 100}},
      {"below January 2100 is allowed", {0, 100}, -1, {11, 99}},
      {"above December 2001 is allowed", {11, 1}, 12, {0, 2}},
  };
  for (const auto& c : cases) {
    const NavigationState to = MonthScrollChanged(c.from, c.value);
    EXPECT_EQ(to, c.to) << c.what;
  }
  // NavigationFor takes a month index and a full year, and year() adds 2000 back.
  const NavigationState dec2025 = MonthScrollChanged(NavigationFor(0, 2026), -1);
  EXPECT_EQ(dec2025.MONTH_INDEX(), 11);
  EXPECT_EQ(dec2025.year(), 2025);
}

// Scroll value n becomes year 2000 + n, so 24 gives 2024, and month index 7 is carried over
// unchanged.
TEST(YearScrollChanged, MapsOneToHundredOnto2001To2100AndKeepsTheMonth) {
  const NavigationState from{7, 26};
  EXPECT_EQ(YearScrollChanged(from, 1).year(), 2001);
  EXPECT_EQ(YearScrollChanged(from, 100).year(), 2100);
  EXPECT_EQ(YearScrollChanged(from, 24).year(), 2024);
  EXPECT_EQ(YearScrollChanged(from, 24).MONTH_INDEX(), 7);
  EXPECT_EQ(NavigationFor(3, 2030), (NavigationState{3, 30}));
}

}  // namespace
}  // namespace quillmoor::predict
