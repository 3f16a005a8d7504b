#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "astro/moon_rise_set.h"
#include "astro/moon_transit.h"
#include "astro/time_text.h"

namespace quillmoor::astro {
namespace {

struct Place {
  double latitude;
  double longitude;
  double zoneHours;
};
constexpr Place kSydney{-33.8667, 151.2167, 10.0};
constexpr Place kLondon{51.5, -0.12, 0.0};

struct TransitCase {
  const char* label;
  Place place;
  int year, month, day;
  const char* rise;
  const char* set;
  const char* transit;
  const char* north;  // NorthTransitText left behind
  const char* south;  // SouthTransitText left behind
};

TimeText RunDay(SolunarState& state, const TransitCase& c) {
  MoonRiseSetTexts(state, c.day, c.month, c.year, c.place.zoneHours, 0.0, c.place.longitude,
                   c.place.latitude);
  return MoonTransitText(state, c.year, c.month, c.day, c.place.zoneHours, 0.0, c.place.longitude,
                         c.place.latitude);
}

TEST(MoonTransitText, WorkedDays) {
  const TransitCase cases[] = {
      // Southern sky: the north search finds the upper transit and stops.
      {"Sydney 21 Jun", kSydney, 2024, 6, 21, "15:50", "06:08", "23:30", "23:30", ""},
      {"Sydney 25 Jun", kSydney, 2024, 6, 25, "20:13", "09:44", "02:28", "02:28", ""},
      // The passage north falls just after the day: nothing is accepted.
      {"Sydney 22 Jun", kSydney, 2024, 6, 22, "16:47", "07:12", "- - - -", "00:00", "- - - -"},
      // Northern sky: the south search gives the first midpoint within 6
      // degrees of south.
      {"London 25 Jun", kLondon, 2024, 6, 25, "23:07", "07:17", "02:45", "- - - -", "02:45"},
      {"London 7 Jun", kLondon, 2024, 6, 7, "03:46", "22:07", "12:45", "00:00", "12:45"},
      // Moon near south at 00:00 with no crossing sampled: the midnight
      // answer is shown as the first minute.
      {"London 22 Jun", kLondon, 2024, 6, 22, "21:40", "03:15", "00:01", "- - - -", "00:01"},
  };
  for (const TransitCase& c : cases) {
    SCOPED_TRACE(c.label);
    SolunarState state;
    const TimeText transit = RunDay(state, c);
    EXPECT_EQ(state.MoonRiseText, c.rise);
    EXPECT_EQ(state.MoonSetText, c.set);
    EXPECT_EQ(transit, c.transit);
    EXPECT_EQ(state.NorthTransitText, c.north);
    EXPECT_EQ(state.SouthTransitText, c.south);
  }
}

TEST(MoonTransitText, EmptiesEarlierResultsAndRepeatsExactly) {
  SolunarState state;
  state.NorthTransitText = "11:11";
  state.SouthTransitText = "22:22";
  const TransitCase sydney{"", kSydney, 2024, 6, 21, "", "", "", "", ""};
  const TimeText first = RunDay(state, sydney);
  EXPECT_EQ(state.SouthTransitText, "");
  const TimeText second = RunDay(state, sydney);
  EXPECT_EQ(first, second);
  EXPECT_EQ(state.NorthTransitText, "23:30");

  // The day after, on the same state, gives what a fresh state gives.
  const TransitCase london{"", kLondon, 2024, 6, 25, "", "", "", "", ""};
  SolunarState fresh;
  EXPECT_EQ(RunDay(state, london), RunDay(fresh, london));
  EXPECT_EQ(state.NorthTransitText, fresh.NorthTransitText);
  EXPECT_EQ(state.SouthTransitText, fresh.SouthTransitText);
}

TEST(SouthTransitSearch, WithoutMoonUpTestFindsTheLowerPassage) {
  // Sydney 21 June: the moon is up 15:50 to 06:08 and culminates north at
  // 23:30; its passage south happens while it is down, near midday.
  SolunarState state;
  MoonRiseSetTexts(state, 21, 6, 2024, kSydney.zoneHours, 0.0, kSydney.longitude, kSydney.latitude);
  const TimeText up = SouthTransitSearch(state, 180.0, 2024, 6, 21, kSydney.zoneHours, 0.0,
                                         kSydney.longitude, kSydney.latitude);
  EXPECT_FALSE(MoonUpAtHour(state, up));

  state.RequireMoonUp = false;
  state.SeparateFromKnown = false;
  const TimeText any = SouthTransitSearch(state, 180.0, 2024, 6, 21, kSydney.zoneHours, 0.0,
                                          kSydney.longitude, kSydney.latitude);
  ASSERT_TRUE(HoldsTime(any));
  EXPECT_EQ(state.SouthTransitText, any);
  const int hour = std::stoi(any.substr(0, 2));
  EXPECT_GE(hour, 10);
  EXPECT_LE(hour, 12);
}

TEST(MoonUpAtHour, MoonUpJudgedOnWholeHours) {
  struct Case {
    const char* rise;
    const char* set;
    const char* candidate;
    bool expected;
  };
  const Case cases[] = {
      // Up 15:50 to 06:08, over midnight; the rise and set hours are out.
      {"15:50", "06:08", "23:30", true},
      {"15:50", "06:08", "05:59", true},
      {"15:50", "06:08", "16:00", true},
      {"15:50", "06:08", "15:59", false},
      {"15:50", "06:08", "06:01", false},
      {"15:50", "06:08", "10:00", false},
      // Up 03:46 to 22:07 within the day.
      {"03:46", "22:07", "12:45", true},
      {"03:46", "22:07", "22:30", false},
      {"03:46", "22:07", "02:00", false},
      // Never accepted.
      {"03:46", "22:07", "- - - -", false},
      {"****", "****", "00:00", false},
      // No rise: up from the start of the day until the set hour.
      {"- - - -", "09:44", "05:00", true},
      {"- - - -", "09:44", "00:30", false},
      {"- - - -", "09:44", "10:00", false},
      // No set: up after the rise hour until the end of the day.
      {"20:13", "- - - -", "23:10", true},
      {"20:13", "- - - -", "19:10", false},
      // A rise at 00:00 counts as hour 24: up from the start of the day
      // until the set, as if the moon had risen the evening before.
      {"00:00", "11:00", "05:00", true},
      {"00:00", "11:00", "12:00", false},
      // A set at 00:00 counts as hour 24: up until the end of the day.
      {"13:20", "00:00", "23:00", true},
      // Markers in both: any hour after the first.
      {"****", "****", "13:00", true},
      {"____", "____", "00:30", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rise) + " / " + c.set + " / " + c.candidate);
    SolunarState state;
    state.MoonRiseText = c.rise;
    state.MoonSetText = c.set;
    EXPECT_EQ(MoonUpAtHour(state, c.candidate), c.expected);
  }
}

TEST(MoonUpAtHour, WithoutMoonUpTestOnlyDistanceFromKnownCounts) {
  struct Case {
    bool separate;
    const char* known;
    const char* candidate;
    bool expected;
  };
  const Case cases[] = {
      {false, "12:00", "13:00", true},   // moon down then, but not asked
      {true, "12:00", "16:59", false},   // four hours: too near
      {true, "12:00", "08:00", false},
      {true, "12:00", "17:00", true},
      {true, "12:00", "07:59", true},
      {true, "23:30", "11:15", true},
      {true, "", "03:00", false},        // no known transit reads as hour 0
      {true, "12:00", "- - - -", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.known) + " / " + c.candidate);
    SolunarState state;
    state.MoonRiseText = "10:00";  // the moon-up test would reject 13:00
    state.MoonSetText = "11:00";
    state.RequireMoonUp = false;
    state.SeparateFromKnown = c.separate;
    state.KnownTransitText = c.known;
    EXPECT_EQ(MoonUpAtHour(state, c.candidate), c.expected);
  }
}

TEST(MoonTransitText, SeparateFromKnownSkipsTheKnownPassage) {
  // With the upper transit of Sydney 21 June (23:30) known, a search free of
  // the moon-up test must give a passage more than four hours away.
  SolunarState state;
  MoonRiseSetTexts(state, 21, 6, 2024, kSydney.zoneHours, 0.0, kSydney.longitude, kSydney.latitude);
  state.RequireMoonUp = false;
  state.SeparateFromKnown = true;
  state.KnownTransitText = "23:30";
  const TimeText other = MoonTransitText(state, 2024, 6, 21, kSydney.zoneHours, 0.0,
                                         kSydney.longitude, kSydney.latitude);
  ASSERT_TRUE(HoldsTime(other));
  EXPECT_GT(std::abs(std::stoi(other.substr(0, 2)) - 23), 4);
}

}  // namespace
}  // namespace quillmoor::astro
