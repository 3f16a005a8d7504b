/*
 * Tests the solunar effect calculations: the tidal range picked from the moon's description and
 * age, the texts for period lengths and the activity shift, the chart marks for sun times, and
 * ComputeSolunarEffect. RefreshSolunarInformation fills a SolunarState and returns the day's
 * SolunarDay. ComputeSolunarEffect then turns those, the day's EffectInput and the PeriodSettings
 * into period texts, bars, marks and a range. It may be called again with new settings on the same
 * refreshed state, and its periods must equal what SolunarPeriodsOfDay gives on a freshly
 * refreshed state.
 */
#include <gtest/gtest.h>

#include <string>

#include "astro/solunar_effect.h"
#include "astro/time_utils.h"

namespace quillmoor::astro {
namespace {

struct RangeCase {
  const char* description;
  int age;
  const char* expected;  // nullptr: no rule matches
  // gauge is checked only when expected is set.
  int gauge;
};

// Descriptions are trimmed but matched case-sensitively and as whole words, so full and Gibbous
// match nothing. The trailing comments give the age limits each rule clamps the age to.
TEST(TidalRange, EveryRuleWithItsAgeLimits) {
  const RangeCase cases[] = {
      {"New", 0, "Maximum Tidal Range", 7},
      {"Full", 14, "Maximum Tidal Range", 7},
      {"  Full  ", 15, "Maximum Tidal Range", 7},
      {"First Quarter", 7, "Minimum Tidal Range", 21},
      {"Last Quarter", 22, "Minimum Tidal Range", 21},
      {"Waxing Crescent", 3, "Decreasing Tidal Range", 13},
      {"Waxing Crescent", 9, "Decreasing Tidal Range", 19},  // at most 6
      {"Waxing Gibbous", 5, "Increasing Tidal Range", 23},   // at least 8
      {"Waxing Gibbous", 8, "Increasing Tidal Range", 23},
      {"Waxing Gibbous", 9, "Increasing Tidal Range", 25},
      {"Waxing Gibbous", 10, "Increasing Tidal Range", 27},
      {"Waxing Gibbous", 11, "Increasing Tidal Range", 1},
      {"Waxing Gibbous", 12, "Increasing Tidal Range", 3},
      {"Waxing Gibbous", 15, "Increasing Tidal Range", 5},  // at most 13
      {"Waning Gibbous", 12, "Decreasing Tidal Range", 9},  // at least 15
      {"Waning Gibbous", 17, "Decreasing Tidal Range", 13},
      {"Waning Gibbous", 22, "Decreasing Tidal Range", 19},  // at most 20
      {"Waning Crescent", 20, "Increasing Tidal Range", 23},  // at least 23
      {"Waning Crescent", 25, "Increasing Tidal Range", 27},
      {"Waning Crescent", 26, "Increasing Tidal Range", 3},
      {"Waning Crescent", 31, "Increasing Tidal Range", 7},  // at most 28
      {"", 10, nullptr, 0},
      {"Gibbous", 10, nullptr, 0},
      {"full", 14, nullptr, 0},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(std::string(c.description) + " " + std::to_string(c.age));
    const auto range = TidalRangeOf(c.description, c.age);
    if (c.expected == nullptr) {
      EXPECT_FALSE(range.has_value());
      continue;
    }
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(range->description, c.expected);
    EXPECT_EQ(range->gauge, c.gauge);
  }
}

// Each length step is a quarter hour, so 5 steps is 1.25 hours, written with one leading blank.
TEST(AdjustmentTexts, LengthsInHoursWithALeadingBlank) {
  const std::pair<int, const char*> cases[] = {
      {4, " 1"}, {5, " 1.25"}, {8, " 2"}, {9, " 2.25"}, {10, " 2.5"}, {23, " 5.75"}, {24, " 6"}};
  for (const auto& [steps, text] : cases) EXPECT_EQ(PeriodLengthText(steps), text) << steps;
}

// Each shift step is half an hour. Positive values get + and a blank, negatives only -, and the
// zero before the point is dropped, so -1 gives -.5.
TEST(AdjustmentTexts, ShiftInHoursWithoutLeadingZero) {
  const std::pair<int, const char*> cases[] = {{0, "0"},     {1, "+ .5"}, {2, "+ 1"},
                                               {4, "+ 2"},   {10, "+ 5"}, {-1, "-.5"},
                                               {-3, "-1.5"}, {-10, "-5"}};
  for (const auto& [steps, text] : cases) EXPECT_EQ(ActivityShiftText(steps), text) << steps;
}

TEST(SunMarks, TimesAreMarkedAndMarkersHidden) {
  // 420 + 420 * 2.27083333333333 = 1373.75, rounded to 1374.
  EXPECT_EQ(SunMarkOf("07:00").x, 1374);
  EXPECT_TRUE(SunMarkOf("07:00").visible);
  // Blanks around the time are ignored, and 00:00 still maps to 420 and shows. Any of the marker
  // texts below, or an empty text, hides the mark.
  EXPECT_EQ(SunMarkOf(" 16:54 ").x, TimeToChartX("16:54"));
  EXPECT_TRUE(SunMarkOf("00:00").visible);
  EXPECT_EQ(SunMarkOf("00:00").x, 420);
  for (const char* marker : {" ****", " ____", "----", ""}) {
    EXPECT_FALSE(SunMarkOf(marker).visible) << marker;
  }
}

// Sydney, June 2024, as the month view hands the days over.
SolunarInput SydneyDay(int day) {
  SolunarInput in;
  in.year = 2024;
  in.month = 6;
  in.day = day;
  // Day 7 is age 0, and days 1 to 6 get ages 24 to 29.
  in.moonAge = day >= 7 ? day - 7 : day + 23;
  in.phases = {{{"Last Quarter", 29}, {"New Moon", 6}, {"First Quarter", 14}, {"Full Moon", 22},
                {"Last Quarter > Month", 29}}};
  in.latitude = -33.8667;
  in.longitude = 151.2167;
  in.hemisphere = 'S';
  in.zoneHours = 10.0;
  in.hour = 12;
  return in;
}

// daylightHours is taken from SolunarInput's default, since SydneyDay sets none.
EffectInput EffectOf(const SolunarInput& in) {
  return EffectInput{in.year,     in.month,         in.day,        in.moonAge,
                     in.zoneHours, in.daylightHours, in.longitude, in.latitude};
}

// Compares only the four texts and each bar's visibility and ends.
bool SamePeriods(const SolunarPeriods& a, const SolunarPeriods& b) {
  const auto sameBar = [](const ChartBar& x, const ChartBar& y) {
    return x.visible == y.visible && x.x1 == y.x1 && x.x2 == y.x2;
  };
  return a.MajorText1 == b.MajorText1 && a.MajorText2 == b.MajorText2 &&
         a.MinorText1 == b.MinorText1 && a.MinorText2 == b.MinorText2 &&
         sameBar(a.MajorBar1, b.MajorBar1) && sameBar(a.MajorBar2, b.MajorBar2) &&
         sameBar(a.MinorBar1, b.MinorBar1) && sameBar(a.MinorBar2, b.MinorBar2);
}

// Adjusting a length or the shift re-runs the periods many times after one
// refresh of the day: each run must start from the transits the refresh
// found, not from what the previous run left.
TEST(ComputeSolunarEffect, EveryRunAfterOneRefreshGivesTheFreshPeriods) {
  // longer sets 12 major and 8 minor quarter-hour steps and a shift of -1 hour. Returning to
  // defaults afterwards shows whether the longer run left traces.
  const PeriodSettings defaults;
  PeriodSettings longer;
  longer.MajorPeriodSteps = 12;
  longer.MinorPeriodSteps = 8;
  longer.ActivityShiftSteps = -2;
  for (int day = 1; day <= 30; ++day) {
    SCOPED_TRACE(day);
    const SolunarInput in = SydneyDay(day);
    SolunarState refreshed;
    // The state is refreshed once per day and reused by every run below.
    const SolunarDay d = RefreshSolunarInformation(refreshed, in);
    SolunarEffect effect;
    for (const PeriodSettings& settings : {defaults, longer, defaults}) {
      ComputeSolunarEffect(effect, refreshed, d, EffectOf(in), settings);
      SolunarState fresh;
      // The expected periods come from a new state each time, with zone 10 and no daylight hours.
      RefreshSolunarInformation(fresh, in);
      const SolunarPeriods expected =
          SolunarPeriodsOfDay(fresh, settings, 2024, 6, day, 10.0, 0.0, in.longitude, in.latitude,
                              d.MoonTransitTxt);
      EXPECT_TRUE(SamePeriods(effect.periods, expected))
          << effect.periods.MajorText1 << " | " << effect.periods.MajorText2 << " vs "
          << expected.MajorText1 << " | " << expected.MajorText2;
    }
  }
}

// Honolulu, 12 August 2024: a second search on the transits the first one
// left loses the day's only major period.
TEST(ComputeSolunarEffect, AdjustingTwiceKeepsTheOnlyMajorPeriod) {
  SolunarInput in;
  in.year = 2024;
  in.month = 8;
  in.day = 12;
  in.latitude = 21.3;
  in.longitude = -157.85;
  in.zoneHours = -10.0;
  in.hour = 12;
  SolunarState refreshed;
  const SolunarDay d = RefreshSolunarInformation(refreshed, in);
  SolunarEffect effect;
  // Three runs on one refreshed state must all keep 17:45 - 19:45 and No Moon for the second slot.
  for (int run = 0; run < 3; ++run) {
    ComputeSolunarEffect(effect, refreshed, d, EffectOf(in), PeriodSettings{});
    EXPECT_EQ(effect.periods.MajorText1, "17:45 - 19:45") << run;
    EXPECT_EQ(effect.periods.MajorText2, "No Moon") << run;
    EXPECT_TRUE(effect.periods.MajorBar1.visible) << run;
  }
}

TEST(ComputeSolunarEffect, RangeFollowsThePhaseAndKeepsItWithoutARule) {
  const SolunarInput in = SydneyDay(22);
  SolunarState state;
  SolunarDay d = RefreshSolunarInformation(state, in);
  // Day 22 has age 15 and the description Full, which the range rule maps to Maximum Tidal Range
  // with gauge 7.
  ASSERT_EQ(d.MoonDescTxt, "Full");
  SolunarEffect effect;
  ComputeSolunarEffect(effect, state, d, EffectOf(in), PeriodSettings{});
  EXPECT_EQ(effect.TidalRangeDescription, "Maximum Tidal Range");
  EXPECT_EQ(effect.RangeGauge, 7);
  EXPECT_EQ(effect.periods.MajorText1, "11:00 - 13:00");
  EXPECT_EQ(effect.periods.MajorText2, "No Moon");
  EXPECT_TRUE(effect.sunRise.visible);
  EXPECT_EQ(effect.sunRise.x, TimeToChartX(d.SunRiseTxt));

  // With no description no rule matches, so the effect keeps the range from the previous call. The
  // sunrise marker set next hides the sunrise mark.
  d.MoonDescTxt = "";
  d.SunRiseTxt = " ****";
  ComputeSolunarEffect(effect, state, d, EffectOf(in), PeriodSettings{});
  EXPECT_EQ(effect.TidalRangeDescription, "Maximum Tidal Range");
  EXPECT_EQ(effect.RangeGauge, 7);
  EXPECT_FALSE(effect.sunRise.visible);
}

}  // namespace
}  // namespace quillmoor::astro
