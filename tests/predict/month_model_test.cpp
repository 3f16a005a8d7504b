/*
 * Checks the month model: the grey gradient by moon age, which category types switch gradient mode
 * on, how gradient bands are painted, the moon age from the previous New Moon, and
 * ComputeMonthModel. ComputeMonthModel combines the phase table, the gradient, the store and
 * ReadMonthInputs into calendar cells holding the day, age, band and today flag, together with the
 * day ratings. MonthModelTest holds one table, gradient and store. Each test saves settings and
 * then calls Compute, which reads the inputs again every time, so a save between two calls changes
 * only the second result.
 */
#include "predict/month_model.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "predict/gradient.h"
#include "predict/navigation.h"
#include "settings/catalogue.h"

namespace quillmoor::predict {
namespace {

namespace keys = settings::keys;

// Seconds per hour, since zone offsets are given in seconds.
constexpr std::int64_t kHour = 3600;

// The same record layout as in the day-rating tests, without a time or timing mark.
PhaseSlot Slot(int year, int month, char letter, int day, std::string name) {
  char record[16];
  std::snprintf(record, sizeof record, "%04d%02d%c%02d%02d%02d", year, month, letter, day, 12, 0);
  PhaseSlot slot;
  slot.record = record;
  slot.name = std::move(name);
  slot.day = slot.record.substr(7, 2);
  return slot;
}

std::string Letters(const MonthModel& m) {
  std::string s;
  for (int d = 1; d <= m.daysInMonth; ++d) s += m.ratings.letter(d) == '\0' ? 'P' : m.ratings.letter(d);
  return s;
}

class MonthModelTest : public ::testing::Test {
 protected:
  PhaseTable table;
  GradientTable gradient = InitializePhaseGradientArray();
  settings::MemoryStore store;

  // monthIndex counts from 0 (11 is December), and today is a day of the month.
  MonthModel Compute(int monthIndex, int year, int today = 0) {
    return ComputeMonthModel(table, gradient, store, ReadMonthInputs(store, monthIndex, year, today));
  }
};

TEST(GradientTable, GreysByAgeWithWhiteAtFourteen) {
  const GradientTable g = InitializePhaseGradientArray();
  // The listed points rise by 0x10 a day from 0x1F at age 1 to 0x8F at 8, then jump to 0xAF at 9.
  // They reach white at 14 and fall by 0x10 a day to 0x1F at 28. Ages 29 and 35 stay at 0x1F.
  const std::pair<int, Color> cases[] = {{0, 0x000000}, {1, 0x1F1F1F}, {8, 0x8F8F8F}, {9, 0xAFAFAF},
                                         {14, 0xFFFFFF}, {15, 0xEFEFEF}, {20, 0x9F9F9F}, {21, 0x8F8F8F},
                                         {28, 0x1F1F1F}, {29, 0x1F1F1F}, {35, 0x1F1F1F}};
  for (const auto& [age, grey] : cases) EXPECT_EQ(g.at(age), grey) << "age " << age;
}

TEST(GradientMode, SkyBrightnessTypesOnly) {
  const std::pair<const char*, bool> cases[] = {
      {"ILLUMINATION", true}, {" astronomy ", true}, {"Photography", true}, {"General", false},
      {"", false},            {"ILLUMINATIONS", false}, {"Fishing", false}};
  // The type is trimmed and compared without case, but only whole words match, so "ILLUMINATIONS"
  // is refused.
  for (const auto& [type, expected] : cases) EXPECT_EQ(GradientMode(type), expected) << type;
}

// With every age at 35, the age layer is 0x1F1F1F throughout, and each phase then repaints the
// days around it with the gradient of its own age. Where two windows overlap, the later slot wins:
// day 13 is Full Moon minus 5, age 9 or 0xAF, not First Quarter plus 3.
TEST(GradientBands, AgeGreysThenPhaseRepaintsWithLaterSlotsWinning) {
  MonthPhaseList phases;
  phases.slots = {Slot(2030, 4, 'N', 3, "New Moon"), Slot(2030, 4, 'F', 10, "First Quarter"),
                  Slot(2030, 4, 'M', 18, "Full Moon"), Slot(2030, 4, 'L', 25, "Last Quarter"),
                  Slot(2030, 5, 'N', 2, "New Moon > Month")};
  std::array<int, 31> ages{};
  ages.fill(35);
  const DayBands bands = GradientBands(InitializePhaseGradientArray(), ages, 30, phases);
  const std::pair<int, Color> cases[] = {
      {1, 0x2F2F2F},   // New Moon -2
      {2, 0x1F1F1F},   // New Moon -1; the next-month New Moon on "day 2" paints nothing
      {3, 0x000000},   // New Moon day black
      {13, 0xAFAFAF},  // Full Moon -5 over First Quarter +3
      {14, 0xBFBFBF},  // Full Moon -4 over First Quarter +4
      {18, 0xFFFFFF},  // Full Moon day white
      {20, 0xCFCFCF},  // Last Quarter -5 over Full Moon +2
      {21, 0xBFBFBF},  // Last Quarter -4 over Full Moon +3
      {25, 0x7F7F7F},  // Last Quarter day
      {29, 0x3F3F3F},  // Last Quarter +4
      {30, 0x1F1F1F},  // no repaint: age 35 as age 28
  };
  for (const auto& [day, colour] : cases) {
    EXPECT_EQ(bands[static_cast<std::size_t>(day - 1)], colour) << "day " << day;
  }
  // Index 30 is day 31, outside this 30-day month, so it keeps the empty-cell colour.
  EXPECT_EQ(bands[30], kLightGreen);
}

// Ages count whole local days from the previous month's last New Moon. At +10:00 that New Moon
// falls on 9 November, and 1 December is 21 remaining November days plus one, which is 22. When
// the previous month holds no New Moon locally, the March 2022 case reaches back to 31 January
// (age 29), while the March 2014 case gives 0.
TEST(DaysSinceLastNewMoon, CountsWholeDaysFromTheLocalDateOfThePreviousMonthsLastNewMoon) {
  const PhaseTable table;
  struct Case {
    const char* what;
    int monthIndex;
    int year;
    std::int64_t offset;
    int age;
  };
  const Case cases[] = {
      {"December 2026 at +10:00 (New Moon 9 November 17:01 local)", 11, 2026, 10 * kHour, 22},
      {"December 2026 at -8:00: New Moon 8 November 23:01 local", 11, 2026, -8 * kHour, 23},
      {"December 2026 at -8:00 with daylight saving: 9 November 00:01", 11, 2026, -7 * kHour, 22},
      {"March 2022 at -10:00: New Moon moved to 31 January", 2, 2022, -10 * kHour, 29},
      {"March 2022 at +10:00", 2, 2022, 10 * kHour, 28},
      {"January 2001 from December 2000", 0, 2001, 10 * kHour, 6},
      {"March 2014: February 2014 holds no New Moon", 2, 2014, 10 * kHour, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DaysSinceLastNewMoon(table, c.monthIndex, c.year, c.offset), c.age) << c.what;
  }
}

TEST_F(MonthModelTest, December2026AtPlusTenHours) {
  // December 2026 starts in cell 3, so day d sits in cell d + 2, and today's 15 is cell 17.
  const MonthModel m = Compute(11, 2026, 15);
  EXPECT_EQ(m.monthName, "December");
  EXPECT_EQ(m.daysInMonth, 31);
  EXPECT_EQ(m.firstCell, 3);
  for (int c = 1; c <= kCalendarCells; ++c) {
    const DayCell& cell = m.cell(c);
    if (c >= 3 && c <= 33) {
      EXPECT_EQ(cell.day, c - 2) << "cell " << c;
    } else {
      EXPECT_TRUE(cell.empty()) << "cell " << c;
      EXPECT_EQ(cell.band, kLightGreen) << "cell " << c;
    }
    EXPECT_EQ(cell.today, c == 17) << "cell " << c;
  }
  // The age climbs to 29 on day 8 and restarts at 0 on the New Moon of 9 December.
  const std::pair<int, int> ages[] = {{1, 22}, {2, 23}, {8, 29}, {9, 0}, {10, 1}, {31, 22}};
  for (const auto& [day, age] : ages) EXPECT_EQ(m.dayCell(day).moonAge, age) << "day " << day;

  EXPECT_EQ(Letters(m), "PPFFGGBBBGGFFPPPPPFFGGBBGGFFPPP");
  const CategoryColors colors;  // the defaults: Best black .. Poor white
  for (int d = 1; d <= 31; ++d) {
    EXPECT_EQ(m.dayCell(d).band, colors.of(m.ratings.category(d))) << "day " << d;
  }
  EXPECT_EQ(m.dayCell(7).band, 0x000000u);
  EXPECT_EQ(m.dayCell(1).band, 0xFFFFFFu);
  EXPECT_FALSE(m.gradientMode);
  EXPECT_EQ(m.categoryNames[0], "Highest");

  // Cell 11 is day 9; cells outside the month, such as 2 and 34, give no date.
  EXPECT_EQ(SelectedDateText(m, 11), "December 9 2026");
  EXPECT_EQ(SelectedDateText(m, 33), "December 31 2026");
  EXPECT_EQ(SelectedDateText(m, 2), std::nullopt);
  EXPECT_EQ(SelectedDateText(m, 34), std::nullopt);
}

TEST_F(MonthModelTest, December2026WithPhaseTimingAndStoredPatterns) {
  // "Y" switches phase timing on, which alters the letters from the plain December list.
  store.save(keys::kPhaseTiming, "Y");
  EXPECT_EQ(Letters(Compute(11, 2026)), "PPPFFGGBGGFFPPPPPPPFFGBGGFFPPPP");
  // Patterns are read on every computation.
  store.save(keys::kPatternNew, "4444444");
  const MonthModel m = Compute(11, 2026);
  // The seven letters from day 8 onwards all become Poor under the stored New Moon pattern.
  EXPECT_EQ(Letters(m).substr(7, 7), "PPPPPPP");
}

// Only the daylight-saving key in force moves the zone. At -8:00 the age on day 1 is 23, and with
// saving on, giving -7:00, it is 22, as in the DaysSinceLastNewMoon cases.
TEST_F(MonthModelTest, AgesFollowTheDaylightSavingInForceNotTheSetupKey) {
  store.save(keys::kTimeZoneHrs, "8");
  store.save(keys::kTimeZoneSgn, "-");
  store.save(keys::kSetupDayLightSaving, "0");
  EXPECT_EQ(Compute(11, 2026).dayCell(1).moonAge, 23);
  store.save(keys::kDayLightSaving, "1");
  const MonthModel m = Compute(11, 2026);
  EXPECT_EQ(m.dayCell(1).moonAge, 22);
  // The phase strip of the same month sees the New Moon on 8 December
  // 17:51 local; the ages restart there.
  EXPECT_EQ(m.dayCell(7).moonAge, 28);
  EXPECT_EQ(m.dayCell(8).moonAge, 0);
}

TEST_F(MonthModelTest, March2022AtMinusTenHoursNeverGoesNegative) {
  store.save(keys::kTimeZoneHrs, "10");
  store.save(keys::kTimeZoneSgn, "-");
  store.save(keys::kCategoryType, "Astronomy");
  // Astronomy switches gradient mode on, so the New Moon day on 2 March is black.
  const MonthModel m = Compute(2, 2022);
  EXPECT_EQ(m.dayCell(1).moonAge, 29);
  EXPECT_EQ(m.dayCell(2).moonAge, 0);  // New Moon 2 March 07:35 local
  EXPECT_EQ(m.dayCell(2).band, 0x000000u);
  // The local New Moon falls inside the month, so no day counts from a later New Moon and goes
  // below 0.
  for (int d = 1; d <= m.daysInMonth; ++d) EXPECT_GE(m.dayCell(d).moonAge, 0) << "day " << d;
}

// The stored colours are still read into the model, but in gradient mode the bands follow the
// moon: Full Moon white, New Moon black, Last Quarter 0x7F7F7F. Cells outside the month stay light
// green.
TEST_F(MonthModelTest, GradientModeIgnoresCategoryColours) {
  store.save(keys::kCategoryType, "Illumination");
  store.save(keys::kBestColor, "255");
  store.save(keys::kPoorColor, "65280");
  const MonthModel m = Compute(11, 2026);
  EXPECT_TRUE(m.gradientMode);
  EXPECT_EQ(m.colors.of(RatingCategory::Best), 255u);
  EXPECT_EQ(m.dayCell(24).band, 0xFFFFFFu);  // Full Moon
  EXPECT_EQ(m.dayCell(9).band, 0x000000u);   // New Moon
  EXPECT_EQ(m.dayCell(1).band, 0x7F7F7Fu);   // Last Quarter
  EXPECT_EQ(m.dayCell(31).band, 0x7F7F7Fu);  // Last Quarter
  EXPECT_EQ(m.cell(1).band, kLightGreen);
}

// With today set to 31, only a month of 31 days has a today cell. 2100 has 28 days under the
// century rule. A month of 31 days starting in cell 7 uses cells 7 to 37, the latest a month
// reaches here.
TEST_F(MonthModelTest, CellLayoutAndMonthLengths) {
  struct Case {
    int monthIndex;
    int year;
    int days;
    int firstCell;
  };
  const Case cases[] = {
      {0, 2022, 31, 7},   // 31 days from a Saturday: cells 7 to 37
      {1, 2024, 29, 5},
      {1, 2100, 28, 2},
      {11, 2100, 31, 4},  // no next-month entry after December 2100
      {0, 2001, 31, 2},
  };
  for (const auto& c : cases) {
    const MonthModel m = Compute(c.monthIndex, c.year, 31);
    EXPECT_EQ(m.daysInMonth, c.days) << c.year;
    EXPECT_EQ(m.firstCell, c.firstCell) << c.year;
    int lastUsed = 0;
    for (int cell = 1; cell <= kCalendarCells; ++cell) {
      const DayCell& dc = m.cell(cell);
      const bool inMonth = cell >= c.firstCell && cell < c.firstCell + c.days;
      EXPECT_EQ(dc.day, inMonth ? cell - c.firstCell + 1 : 0) << c.year << " cell " << cell;
      if (inMonth) {
        lastUsed = cell;
      } else {
        EXPECT_EQ(dc.band, kLightGreen) << c.year << " cell " << cell;
      }
      EXPECT_EQ(dc.today, inMonth && dc.day == 31) << c.year << " cell " << cell;
    }
    EXPECT_LE(lastUsed, 37);
  }
}

}  // namespace
}  // namespace quillmoor::predict
