/*
 * Checks how solunar periods are laid out. PlacePeriod turns a centre time and a kind into clipped
 * period texts and chart bars in a SolunarPeriods. ExtendPeriodText rewrites a clipped text to its
 * full length across midnight. SolunarPeriodsOfDay places a whole day's periods from the transit
 * text that RefreshSolunarInformation returns. Both day calls share one SolunarState, so the day
 * tests build a fresh state per case and also check that a reused state gives the same texts as a
 * fresh one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "astro/solunar_day.h"
#include "astro/solunar_periods.h"

namespace quillmoor::astro {
namespace {

// One call to PlacePeriod: a centre time as text and whether the period is major or minor.
struct Placement {
  const char* centre;
  PeriodKind kind;
};

// A table row for the text test: the periods are placed in order into one SolunarPeriods, then the
// four texts are compared. An unused slot reads as empty in the first text and No Moon in the
// second, as the cases show.
struct PlaceCase {
  const char* label;
  PeriodSettings settings;
  std::vector<Placement> placements;
  const char* major1;
  const char* major2;
  const char* minor1;
  const char* minor2;
};

// Places every period with the same settings and shift. The shift is the settings' step count
// times 30 minutes, so 2 steps move every centre 60 minutes later and -2 steps move it 60 minutes
// earlier.
SolunarPeriods PlaceAll(const PlaceCase& c) {
  SolunarPeriods periods;
  const double shift = c.settings.ActivityShiftSteps * 30.0;
  for (const Placement& p : c.placements) PlacePeriod(periods, c.settings, p.centre, p.kind, shift);
  return periods;
}

constexpr PeriodKind kMajor = PeriodKind::Major;
constexpr PeriodKind kMinor = PeriodKind::Minor;

TEST(PlacePeriod, TextsSlotsAndClipping) {
  // The settings braces go major steps, minor steps, shift steps, as the labels read, and default
  // settings give half widths of 60 and 30 minutes. A half width is steps times 7.5 minutes, and
  // the ends round half to even. With 9 major steps on 12:01 (minute 721), 721 - 67.5 = 653.5
  // rounds to 654 (10:54) and 721 + 67.5 = 788.5 rounds to 788 (13:08). Ends before midnight clip
  // to 00:01 and ends after it clip to 23:59.
  const PlaceCase cases[] = {
      {"centre noon", {}, {{"12:00", kMajor}}, "11:00 - 13:00", "No Moon", "", "No Moon"},
      {"start before midnight clipped", {}, {{"00:30", kMajor}}, "00:01 - 01:30", "No Moon", "", "No Moon"},
      {"minor late in the day", {}, {{"23:15", kMinor}}, "", "No Moon", "22:45 - 23:45", "No Moon"},
      {"end after midnight clipped", {}, {{"05:00", kMinor}, {"23:50", kMinor}}, "", "No Moon",
       "04:30 - 05:30", "23:20 - 23:59"},
      {"24:00 centre read as 23:59", {}, {{"24:00", kMinor}}, "", "No Moon", "23:29 - 23:59", "No Moon"},
      {"five minor steps: half width 38", {8, 5, 0}, {{"12:00", kMinor}}, "", "No Moon", "11:22 - 12:38",
       "No Moon"},
      {"nine major steps: half width 67.5, ends rounded to even", {9, 4, 0}, {{"12:01", kMajor}}, "10:54 - 13:08",
       "No Moon", "", "No Moon"},
      // 52.5 goes down to the even 52; rounding half up would give 53.
      {"seven minor steps: half width 52.5 rounds to 52", {8, 7, 0}, {{"12:00", kMinor}}, "", "No Moon",
       "11:08 - 12:52", "No Moon"},
      {"texts in hour order", {}, {{"23:30", kMajor}, {"11:15", kMajor}}, "10:15 - 12:15", "22:30 - 23:59", "",
       "No Moon"},
      // Order is by hour only: a second period starting earlier within the
      // same hour stays second.
      {"same start hour keeps placing order", {}, {{"13:55", kMinor}, {"13:45", kMinor}}, "", "No Moon",
       "13:25 - 14:25", "13:15 - 14:15"},
      {"same period twice kept once", {}, {{"06:00", kMinor}, {"06:00", kMinor}}, "", "No Moon", "05:30 - 06:30",
       "No Moon"},
      {"shift of two steps", {8, 4, 2}, {{"12:00", kMajor}}, "12:00 - 14:00", "No Moon", "", "No Moon"},
      {"shift back onto the previous evening", {8, 4, -2}, {{"00:30", kMinor}}, "", "No Moon", "23:00 - 23:59",
       "No Moon"},
  };
  for (const PlaceCase& c : cases) {
    // All cases share one test, so each failure is labelled with its case.
    SCOPED_TRACE(c.label);
    const SolunarPeriods p = PlaceAll(c);
    EXPECT_EQ(p.MajorText1, c.major1);
    EXPECT_EQ(p.MajorText2, c.major2);
    EXPECT_EQ(p.MinorText1, c.minor1);
    EXPECT_EQ(p.MinorText2, c.minor2);
  }
}

// The expected bar start is 420 plus 2.26736111 per minute of the clipped start, and the bar
// length is 2.09375 per minute of duration. So 11:00 (minute 660) to 13:00 starts at 1916.458 and
// is 120 x 2.09375 = 251.25 long.
TEST(PlacePeriod, ChartBars) {
  SolunarPeriods p;
  PlacePeriod(p, {}, "12:00", kMajor, 0.0);
  EXPECT_TRUE(p.MajorBar1.visible);
  EXPECT_FALSE(p.MajorBar2.visible);
  EXPECT_FALSE(p.MinorBar1.visible);
  EXPECT_NEAR(p.MajorBar1.x1, 420.0 + 2.26736111111111 * 660.0, 0.001);
  EXPECT_NEAR(p.MajorBar1.x2 - p.MajorBar1.x1, 251.25, 0.001);

  // A later period earlier in the day swaps the texts but not the bars.
  PlacePeriod(p, {}, "03:00", kMajor, 0.0);
  EXPECT_EQ(p.MajorText1, "02:00 - 04:00");
  EXPECT_TRUE(p.MajorBar2.visible);
  // Bar 1 keeps the noon period's 1916.458 while text 1 now holds 02:00 - 04:00, so the bars stay
  // in placing order; the second bar starts at minute 120.
  EXPECT_NEAR(p.MajorBar1.x1, 1916.458, 0.001);
  EXPECT_NEAR(p.MajorBar2.x1, 420.0 + 2.26736111111111 * 120.0, 0.001);

  // A clipped minor bar is as long as its clipped duration: 00:01 to 00:30.
  PlacePeriod(p, {}, "00:00", kMinor, 0.0);
  EXPECT_EQ(p.MinorText1, "00:01 - 00:30");
  // The clipped start 00:01 is minute 1, so the bar begins one per-minute step past 420.
  EXPECT_NEAR(p.MinorBar1.x1, 420.0 + 2.26736111111111, 0.001);
  EXPECT_NEAR(p.MinorBar1.x2 - p.MinorBar1.x1, 2.09375 * 29.0, 0.001);
}

// Prev moves the start back from the kept end by the full width, and Next moves the end forward
// from the kept start; the two times are joined by < or >. For example, 00:45 minus the 75 minutes
// of 5 minor steps gives 23:30, and 21:00 plus the 360 minutes of 24 major steps gives 03:00.
TEST(ExtendPeriodText, ShowsTheFullLengthAcrossMidnight) {
  struct Case {
    const char* text;
    PeriodSettings settings;
    PeriodKind kind;
    ExtendDirection direction;
    const char* expected;
  };
  const Case cases[] = {
      {"00:01 - 01:30", {}, kMajor, ExtendDirection::Prev, "23:30 < 01:30"},
      {"22:30 - 23:59", {}, kMajor, ExtendDirection::Next, "22:30 > 00:30"},
      {"23:20 - 23:59", {}, kMinor, ExtendDirection::Next, "23:20 > 00:20"},
      {"00:01 - 00:45", {8, 5, 0}, kMinor, ExtendDirection::Prev, "23:30 < 00:45"},
      {"21:00 - 23:59", {24, 4, 0}, kMajor, ExtendDirection::Next, "21:00 > 03:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ExtendPeriodText(c.text, c.settings, c.kind, c.direction), c.expected);
  }
}

// One place and date for a whole-day run; zoneHours goes both into the day input and into the
// periods call.
struct DayCase {
  const char* label;
  double latitude, longitude, zoneHours;
  int year, month, day;
  PeriodSettings settings;
  const char* major1;
  const char* major2;
  const char* minor1;
  const char* minor2;
};

// Builds the input for RefreshSolunarInformation at noon of the case's date, taking the hemisphere
// from the sign of the latitude.
SolunarInput InputFor(const DayCase& c) {
  SolunarInput in;
  in.year = c.year;
  in.month = c.month;
  in.day = c.day;
  in.latitude = c.latitude;
  in.longitude = c.longitude;
  in.zoneHours = c.zoneHours;
  in.hemisphere = c.latitude < 0.0 ? 'S' : 'N';
  in.hour = 12;
  return in;
}

// The day computation runs first because SolunarPeriodsOfDay takes that day's moon transit text,
// and both calls work on the same state.
SolunarPeriods PeriodsFor(SolunarState& state, const DayCase& c) {
  const SolunarDay day = RefreshSolunarInformation(state, InputFor(c));
  return SolunarPeriodsOfDay(state, c.settings, c.year, c.month, c.day, c.zoneHours, 0.0, c.longitude,
                             c.latitude, day.MoonTransitTxt);
}

TEST(SolunarPeriodsOfDay, WholeDays) {
  const DayCase cases[] = {
      // Upper transit 23:30 runs on past midnight; the lower passage near
      // 11:15 comes first; minors around the rise 15:50 and the set 06:08.
      {"Sydney 21 Jun 2024", -33.8667, 151.2167, 10.0, 2024, 6, 21, {}, "10:15 - 12:15", "22:30 > 00:30",
       "05:38 - 06:38", "15:20 - 16:20"},
      // The day's transit came from the south search (02:45) and still
      // centres a major period.
      {"London 25 Jun 2024", 51.5, -0.12, 0.0, 2024, 6, 25, {}, "01:45 - 03:45", "14:24 - 16:24",
       "06:47 - 07:47", "22:37 - 23:37"},
      // Six-hour minors clipped at both ends: only the first is extended.
      {"London 25 Jun 2025", 51.5, -0.12, 0.0, 2025, 6, 25, {8, 24, 0}, "11:15 - 13:15", "No Moon",
       "23:54 < 05:54", "18:16 - 23:59"},
      // Moon above all day: no minors, one major from the search without the
      // moon-up test.
      {"80 N 21 Jan 2024", 80.0, 0.0, 0.0, 2024, 1, 21, {}, "19:45 - 21:45", "No Moon", "", "No Moon"},
  };
  for (const DayCase& c : cases) {
    SCOPED_TRACE(c.label);
    SolunarState state;
    const SolunarPeriods p = PeriodsFor(state, c);
    EXPECT_EQ(p.MajorText1, c.major1);
    EXPECT_EQ(p.MajorText2, c.major2);
    EXPECT_EQ(p.MinorText1, c.minor1);
    EXPECT_EQ(p.MinorText2, c.minor2);
    // Every case must leave RequireMoonUp set in the state, including the 80 N day whose major
    // came from the search without the moon-up test.
    EXPECT_TRUE(state.RequireMoonUp);
  }
}

TEST(SolunarPeriodsOfDay, DayWithoutTransitSearchDoesNotInheritEarlierTransits) {
  // At 80 N the moon stays up 18 to 21 January 2024, so the day's transit
  // search does not run. The periods of the 21st must not depend on which
  // days were shown before it.
  const DayCase day21{"", 80.0, 0.0, 0.0, 2024, 1, 21, {}, "", "", "", ""};
  // Compares a fresh state with one that has already shown 18 to 20 January; any transit carried
  // over from those days would change the 21st's texts.
  SolunarState fresh;
  const SolunarPeriods alone = PeriodsFor(fresh, day21);

  SolunarState browsed;
  for (int d = 18; d <= 20; ++d) {
    DayCase earlier = day21;
    earlier.day = d;
    PeriodsFor(browsed, earlier);
  }
  const SolunarPeriods after = PeriodsFor(browsed, day21);
  EXPECT_EQ(alone.MajorText1, "19:45 - 21:45");
  EXPECT_EQ(after.MajorText1, alone.MajorText1);
  EXPECT_EQ(after.MajorText2, alone.MajorText2);
  EXPECT_EQ(after.MinorText1, alone.MinorText1);
}

// Two calls for the same day on one state must agree in texts and bar ends, so nothing the first
// call stores may feed back into the same day.
TEST(SolunarPeriodsOfDay, SameDayTwiceGivesTheSamePeriods) {
  const DayCase cases[] = {
      {"Sydney", -33.8667, 151.2167, 10.0, 2024, 6, 22, {}, "", "", "", ""},
      {"London", 51.5, -0.12, 0.0, 2024, 6, 7, {}, "", "", "", ""},
  };
  for (const DayCase& c : cases) {
    SCOPED_TRACE(c.label);
    SolunarState state;
    const SolunarPeriods first = PeriodsFor(state, c);
    const SolunarPeriods second = PeriodsFor(state, c);
    EXPECT_EQ(first.MajorText1, second.MajorText1);
    EXPECT_EQ(first.MajorText2, second.MajorText2);
    EXPECT_EQ(first.MinorText1, second.MinorText1);
    EXPECT_EQ(first.MinorText2, second.MinorText2);
    EXPECT_EQ(first.MajorBar1.x1, second.MajorBar1.x1);
    EXPECT_EQ(first.MajorBar2.x2, second.MajorBar2.x2);
  }
}

}  // namespace
}  // namespace quillmoor::astro
