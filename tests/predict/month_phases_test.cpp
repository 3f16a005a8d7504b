/*
 * Checks GetFullMoonDay, which builds a month's phase strip from the phase table for a zone offset
 * in seconds. Its options are today's day, timing marks, and a flag that picks the quarter
 * pictures. Parameterised cases pin whole strips for chosen months, and sweep tests search every
 * month of 2001 to 2100 for the situations a zone creates. Each sweep also requires at least one
 * hit, so it cannot pass on an empty search. The table entries read here hold the phase letter,
 * then day, hour and minute in two digits each. Smaller tests cover zoneOffsetSeconds,
 * MonthProcess and YearProcess.
 */
#include "predict/month_phases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillmoor::predict {
namespace {

struct ExpectedSlot {
  std::string name;
  std::string day;
  std::string time;
  std::string mark;
};

struct MonthCase {
  const char* label;
  int month;
  int year;
  std::int64_t offset;
  bool timing;
  // Filled slots are compared in order; any slot past this list must be empty.
  std::vector<ExpectedSlot> slots;  // the filled slots; the rest must be empty
};

class MonthPhaseCases : public ::testing::TestWithParam<MonthCase> {};

TEST_P(MonthPhaseCases, SlotsReadAsThePhaseStripShowsThem) {
  const MonthCase& c = GetParam();
  // month here counts from 1 (12 is December), unlike the month model's index.
  const MonthPhaseList list =
      GetFullMoonDay(PhaseTable{}, c.month, c.year, c.offset, {0, c.timing, false});
  for (std::size_t i = 0; i < list.slots.size(); ++i) {
    const PhaseSlot& slot = list.slots[i];
    SCOPED_TRACE("slot " + std::to_string(i + 1));
    if (i < c.slots.size()) {
      EXPECT_EQ(slot.name, c.slots[i].name);
      EXPECT_EQ(slot.day, c.slots[i].day);
      EXPECT_EQ(slot.time, c.slots[i].time);
      EXPECT_EQ(slot.timingMark, c.slots[i].mark);
      // A day is shown grey exactly when the slot is the next-month entry, whose name ends with "
      // > Month".
      EXPECT_EQ(slot.dayGrey, slot.name.ends_with(" > Month"));
    } else {
      EXPECT_TRUE(slot.empty());
      EXPECT_EQ(slot.name, "");
      EXPECT_EQ(slot.picture, PhasePicture::Blank);
    }
  }
}

// Zone offsets of +10:00 and -05:00 in seconds.
constexpr std::int64_t kPlus10 = 36000;
constexpr std::int64_t kMinus5 = -18000;

INSTANTIATE_TEST_SUITE_P(
    Months, MonthPhaseCases,
    ::testing::Values(
        // The Last Quarter of the 30th at 18:59 UT moves to the 31st; five
        // local phases leave no room for a next-month entry.
        MonthCase{"December2026Plus10Timing", 12, 2026, kPlus10, true,
                  {{"Last Quarter", "01", "16:09", ">"},
                   {"New Moon", "09", "10:51", "<"},
                   {"First Quarter", "17", "15:42", ">"},
                   {"Full Moon", "24", "11:28", "<"},
                   {"Last Quarter", "31", "04:59", "<"}}},
        MonthCase{"December2026Plus10NoTiming", 12, 2026, kPlus10, false,
                  {{"Last Quarter", "01", "16:09", ""},
                   {"New Moon", "09", "10:51", ""},
                   {"First Quarter", "17", "15:42", ""},
                   {"Full Moon", "24", "11:28", ""},
                   {"Last Quarter", "31", "04:59", ""}}},
        // Three phases of its own: the next month's first phase fills slot 4
        // and slot 5 stays empty.
        MonthCase{"February2012Utc", 2, 2012, 0, false,
                  {{"Full Moon", "07", "21:55", ""},
                   {"Last Quarter", "14", "17:04", ""},
                   {"New Moon", "21", "22:36", ""},
                   {"First Quarter > Month", "01", "01:22", ""}}},
        // A western zone pulls March's First Quarter (1st, 01:22 UT) back to
        // 29 February 20:22: it is a phase of February, not the next-month
        // entry, and there is no later record to list.
        MonthCase{"February2012Minus5", 2, 2012, kMinus5, true,
                  {{"Full Moon", "07", "16:55", ">"},
                   {"Last Quarter", "14", "12:04", ">"},
                   {"New Moon", "21", "17:36", ">"},
                   {"First Quarter", "29", "20:22", ">"}}},
        // December 2100 holds five phases; nothing after it is read.
        MonthCase{"December2100Utc", 12, 2100, 0, false,
                  {{"New Moon", "01", "13:00", ""},
                   {"First Quarter", "08", "12:07", ""},
                   {"Full Moon", "16", "17:00", ""},
                   {"Last Quarter", "24", "08:45", ""},
                   {"New Moon", "30", "23:56", ""}}}),
    [](const ::testing::TestParamInfo<MonthCase>& p) { return std::string(p.param.label); });

TEST(MonthPhases, ZoneOffsetFollowsSignHoursMinutesAndDaylightSaving) {
  // The offset is the signed hours and minutes plus one hour of daylight saving. For example 5, 0,
  // "-", 1 gives -18000 + 3600 = -14400, and 9:30 "+" with saving gives 34200 + 3600 = 37800.
  EXPECT_EQ(zoneOffsetSeconds(10, 0, "+", 0), 36000);
  EXPECT_EQ(zoneOffsetSeconds(5, 0, "-", 1), -14400);
  EXPECT_EQ(zoneOffsetSeconds(9, 30, "+", 1), 37800);
  EXPECT_EQ(zoneOffsetSeconds(3, 30, "-", 0), -12600);
  EXPECT_EQ(zoneOffsetSeconds(0, 0, "+", 0), 0);
}

// Every month of the table is searched for the situations a zone creates,
// so the cases do not depend on a hand-picked date.
int lastDayOf(int month, int year) {
  // month counts from 1, under the Gregorian leap rule, so 2100 has a 28-day February.
  static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kLengths[month - 1];
}

// Pads single digits to two, as the strip's times are written.
std::string twoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// A phase on the previous month's last day at 14:00 UT or later reaches the next day at +10:00. It
// therefore opens the shown month on day 1 at hour minus 14, with the same letter, and is not
// grey.
TEST(MonthPhases, EastZonesPullThePreviousMonthsLastPhaseIntoDayOne) {
  const PhaseTable table;
  int seen = 0;
  for (int year = 2001; year <= 2100; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const int pm = month == 1 ? 12 : month - 1;
      const int py = month == 1 ? year - 1 : year;
      // entryCount is the number of the month's entries; entries count from 1, so this is the last
      // one.
      const std::string last(table.entry(table.entryCount(pm, py), pm, py));
      const int hour = std::stoi(last.substr(3, 2));
      if (std::stoi(last.substr(1, 2)) != lastDayOf(pm, py) || hour < 14) continue;
      ++seen;
      const PhaseSlot first = GetFullMoonDay(table, month, year, kPlus10, {}).slots[0];
      EXPECT_EQ(first.letter(), last[0]) << month << "/" << year;
      EXPECT_EQ(first.day, "01");
      EXPECT_EQ(first.time, twoDigits(hour - 14) + ":" + last.substr(5, 2));
      EXPECT_FALSE(first.dayGrey);
    }
  }
  EXPECT_GT(seen, 0) << "no month of the table shows the case";
}

TEST(MonthPhases, APhaseMovedPastTheMonthEndBecomesTheNextMonthEntry) {
  const PhaseTable table;
  int seen = 0;
  for (int year = 2001; year <= 2100; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const MonthPhaseList utc = BuildMonthPhaseList(table, month, year, 0);
      const MonthPhaseList local = GetFullMoonDay(table, month, year, kPlus10, {});
      // A phase of the month in UT that is no longer in the month locally.
      int utcInMonth = 0;
      for (const auto& s : utc.slots) utcInMonth += (!s.empty() && s.localMonth() == month) ? 1 : 0;
      int localInMonth = 0;
      for (const auto& s : local.slots) localInMonth += (!s.empty() && s.localMonth() == month) ? 1 : 0;
      // Months are skipped unless a UT phase left the month locally. Past four of the month's own
      // phases, the entry would fall outside the five slots.
      if (localInMonth >= utcInMonth || localInMonth > 4) continue;
      // The slot after the month's own phases is the next-month entry, day 1
      // of the following month, grey, and named with " > Month".
      const PhaseSlot& entry = local.slots[static_cast<std::size_t>(localInMonth)];
      ++seen;
      EXPECT_EQ(entry.dayNumber(), 1) << month << "/" << year;
      EXPECT_TRUE(entry.dayGrey);
      EXPECT_TRUE(entry.name.ends_with(" > Month")) << entry.name;
    }
  }
  EXPECT_GT(seen, 0);
}

// The years stop before 2100 because the table has nothing after December 2100. At -05:00, a
// next-month phase on day 1 before 05:00 UT lands on the shown month's last day and is listed as
// the month's own phase.
TEST(MonthPhases, WestZonesListTheNextMonthsFirstPhaseInTheShownMonth) {
  const PhaseTable table;
  int seen = 0;
  for (int year = 2001; year < 2100; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const int nm = month == 12 ? 1 : month + 1;
      const int ny = month == 12 ? year + 1 : year;
      const std::string first(table.entry(1, nm, ny));
      if (first.substr(1, 2) != "01" || std::stoi(first.substr(3, 2)) >= 5) continue;
      const MonthPhaseList local = GetFullMoonDay(table, month, year, kMinus5, {});
      bool listed = false;
      for (const auto& s : local.slots) {
        if (!s.empty() && s.letter() == first[0] && s.localMonth() == month &&
            s.dayNumber() == lastDayOf(month, year)) {
          listed = true;
          EXPECT_FALSE(s.dayGrey);
          EXPECT_FALSE(s.name.ends_with(" > Month")) << month << "/" << year;
          // The local hour is hour minus 5 plus 24; for hours 0 to 4 that is 19 to 23, always two
          // digits. For example 01:22 UT becomes 20:22.
          EXPECT_EQ(s.time, std::to_string(std::stoi(first.substr(3, 2)) + 19) + ":" + first.substr(5, 2));
        }
      }
      EXPECT_TRUE(listed) << month << "/" << year;
      ++seen;
    }
  }
  EXPECT_GT(seen, 0);
}

TEST(MonthPhases, TimingMarksCompareTheLocalTimeWithNoon) {
  // The New Moon of 9 December 2026 is at 00:51 UT: shifting the zone puts
  // it just before, at and just after local noon.
  const struct {
    std::int64_t offset;
    const char* time;
    const char* mark;
  } cases[] = {{11 * 3600 + 8 * 60, "11:59", "<"},
               {11 * 3600 + 9 * 60, "12:00", ""},
               {11 * 3600 + 10 * 60, "12:01", ">"}};
  for (const auto& c : cases) {
    const MonthPhaseList list = GetFullMoonDay(PhaseTable{}, 12, 2026, c.offset, {0, true, false});
    const PhaseSlot& newMoon = list.slots[1];
    ASSERT_EQ(newMoon.name, "New Moon");
    EXPECT_EQ(newMoon.time, c.time);
    EXPECT_EQ(newMoon.timingMark, c.mark);
  }
}

TEST(MonthPhases, HemisphereSwapsOnlyTheQuarterPictures) {
  // Only the quarter pictures swap with the flag; names and days stay the same.
  const MonthPhaseList north = GetFullMoonDay(PhaseTable{}, 12, 2026, kPlus10, {0, false, true});
  const MonthPhaseList south = GetFullMoonDay(PhaseTable{}, 12, 2026, kPlus10, {0, false, false});
  const PhasePicture northPictures[] = {PhasePicture::QuarterB, PhasePicture::NewMoon,
                                        PhasePicture::QuarterA, PhasePicture::FullMoon,
                                        PhasePicture::QuarterB};
  const PhasePicture southPictures[] = {PhasePicture::QuarterA, PhasePicture::NewMoon,
                                        PhasePicture::QuarterB, PhasePicture::FullMoon,
                                        PhasePicture::QuarterA};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(north.slots[i].picture, northPictures[i]) << i;
    EXPECT_EQ(south.slots[i].picture, southPictures[i]) << i;
    EXPECT_EQ(north.slots[i].name, south.slots[i].name);
    EXPECT_EQ(north.slots[i].day, south.slots[i].day);
  }
}

TEST(MonthPhases, TodaysDayIsEmphasisedWhateverMonthIsShown) {
  // Today's day 17 is emphasised even though December 2026 need not be the current month.
  const MonthPhaseList list = GetFullMoonDay(PhaseTable{}, 12, 2026, kPlus10, {17, false, false});
  for (const auto& slot : list.slots) EXPECT_EQ(slot.dayEmphasised, slot.day == "17") << slot.day;
  // The grey next-month day is never emphasised.
  const MonthPhaseList feb = GetFullMoonDay(PhaseTable{}, 2, 2012, 0, {1, false, false});
  EXPECT_TRUE(feb.slots[3].dayGrey);
  // Day 1 is today here, yet the grey next-month day 01 is not emphasised.
  EXPECT_FALSE(feb.slots[3].dayEmphasised);
}

// Full English month names are accepted after trimming, in any case, and rewritten capitalised;
// the index counts from 0. Abbreviations, partial names, other languages and blank text are
// refused and leave the text unchanged.
TEST(MonthProcess, AcceptsEnglishMonthNamesInAnyCaseAndRewritesThem) {
  const struct {
    const char* text;
    int index;
    const char* rewritten;
  } cases[] = {{"january ", 0, "January"}, {"  DECEMBER", 11, "December"}, {"May", 4, "May"},
               {"sEpTeMbEr", 8, "September"}};
  for (const auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(MonthProcess(text), c.index) << c.text;
    EXPECT_EQ(text, c.rewritten);
  }
  for (const char* bad : {"Januar", "janvier", "", "   ", "Jan"}) {
    std::string text = bad;
    EXPECT_FALSE(MonthProcess(text).has_value()) << bad;
    EXPECT_EQ(text, bad) << "a refused text is left as it was";
  }
}

// A shown year maps to its distance from 2000, held between 1 and 100, so 1999 gives 1 and 3000
// gives 100.
TEST(YearProcess, MapsShownYearsToScrollValues) {
  const std::pair<const char*, int> cases[] = {{"2001", 1},  {"2026", 26}, {"2100", 100},
                                               {"2000", 1},  {"1999", 1},  {"2101", 100},
                                               {"3000", 100}};
  for (const auto& [text, value] : cases) EXPECT_EQ(YearProcess(text), value) << text;
}

}  // namespace
}  // namespace quillmoor::predict
